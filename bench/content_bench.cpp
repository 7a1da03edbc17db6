// Setup and NewGame over growing content files: N special-place types in Area.cfg, and a chain
// of N bot and player templates each naming the next. Both should grow linearly with N.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "DrovaCore.h"
#include "game_folder.h"
#include "reference/card_loops.h"
#include "utils/card_loops.h"

namespace {

// Builds config texts whose size is set by n, puts them in a game folder and times Setup or
// NewGame on it. Only one kind of content grows at a time: either Area.cfg, or bots.cfg and
// player.cfg together, while the rest stays small and fixed. A third benchmark needs no files: it
// resolves the same kind of chain from a map, through one of two loops chosen at compile time.
// Each benchmark reports its n to the library, which fits a growth curve to the times.
constexpr const char* kSettings = "[Settings]\nUserTemplate=Hero\nSeed=5\n";

// N place types, each with a card and a weight; the first one keeps most cells plain.
std::string AreaTypes(int n) {
    std::string templates = "(Templates\n";
    std::string weights = "(SpecialPlaceTypes\n";
    for (int i = 0; i < n; ++i) {
        const std::string id = "Place" + std::to_string(i);
        templates += " (" + id + " (Description \"The place " + std::to_string(i) + "\"))\n";
        // Place0 outweighs the others together even at the largest n: with 100,000 types they add
        // up to about 100 against its 1000, so it keeps some 91 percent of the total weight.
        weights += " (" + id + (i == 0 ? " 1000.0)\n" : " 0.001)\n");
    }
    return templates + ")\n" + weights + ")\n";
}

// The Templates list of a chain: template i holds a value and names template i + 1.
std::string Chain(int n) {
    std::string list = "(Templates\n";
    for (int i = 0; i < n; ++i) {
        // The last template names one the list does not define, and that ends the chain. With n =
        // 2, T0 names T1 and T1 names T2, which has no entry.
        list +=
            " (T" + std::to_string(i) + " (Armor 1) (Template T" + std::to_string(i + 1) + "))\n";
    }
    return list + ")\n";
}

constexpr const char* kPlainAreas =
    "(Templates (Plain (Description \"Open\")))\n(SpecialPlaceTypes (Plain 1.0))\n";
constexpr const char* kPlainBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates)\n(Templates (Plain (Description \"plain\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 10))\n";
constexpr const char* kPlainPlayers =
    "(PlayerType (Hero))\n(Templates (Plain (Description \"plain\")))\n"
    "(Hero (Description \"The hero\") (LifePoints 100))\n";

std::string ChainedBots(int n) {
    // The Orc card names the head of the chain, so its references lead through all n templates.
    return "(Bots (Orc 1.0))\n(SpecialTemplates)\n" + Chain(n) +
           "(Orc (Description \"An orc\") (LifePoints 10) (Template T0))\n";
}

std::string ChainedPlayers(int n) {
    return "(PlayerType (Hero))\n" + Chain(n) +
           "(Hero (Description \"The hero\") (LifePoints 100) (Template T0))\n";
}

enum class Content { kAreaTypes, kTemplateChain };

GameFolder Folder(Content content, int n) {
    const bool areas = content == Content::kAreaTypes;
    return GameFolder({{"setup.cfg", kSettings},
                       {"Area.cfg", areas ? AreaTypes(n) : kPlainAreas},
                       {"bots.cfg", areas ? kPlainBots : ChainedBots(n)},
                       {"player.cfg", areas ? kPlainPlayers : ChainedPlayers(n)}});
}

template <Content content>
void BM_Setup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // It has to be a named local: a temporary would be destroyed at the end of this statement,
    // before the loop runs.
    const GameFolder folder = Folder(content, n);
    for (auto _ : state) {
        Setup();
        // The clock stands still during ResetGame, so only Setup is timed, and each later Setup
        // starts after a reset.
        state.PauseTiming();
        ResetGame();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

template <Content content>
void BM_NewGame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const GameFolder folder = Folder(content, n);
    // Loading happens once, outside the timing. The loop has no reset, so whatever NewGame does
    // about the game before it counts towards its time.
    Setup();
    for (auto _ : state) {
        NewGame();
    }
    ResetGame();
    state.SetComplexityN(n);
}

// The resolution of a bot's chain of references alone, by the loop in use and by the
// straightforward loop that searches from the front at every step.
template <bool straightforward>
void BM_ResolveChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::map<std::string, std::string> templates;
    for (int i = 0; i < n; ++i) {
        std::string name = "T";
        name += std::to_string(i);
        std::string text = "(";
        text += name;
        text += " (Armor 1) (Template T";
        text += std::to_string(i + 1);
        text += "))";
        templates[name] = std::move(text);
    }
    const auto expand = [&templates](const std::string& name) {
        const auto found = templates.find(name);
        // The last template names T<n>, which is not in the map. The empty text returned for it
        // gives the loop no further reference to follow.
        return found == templates.end() ? std::string() : found->second;
    };
    for (auto _ : state) {
        // Made anew in each pass because the replacing changes text in place; a resolved text
        // would leave the next pass no chain to follow. Its small fixed cost is part of the time.
        std::string text = "(Orc (LifePoints 10) (Template T0))";
        if constexpr (straightforward) {
            reference::ReplaceEachCard(text, "Template", expand);
        } else {
            Scheme::ReplaceEachCard(text, "Template", expand);
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(n);
}

}  // namespace

// The sizes are 100, 1,000 and 10,000 for both loops, so their times can be compared size by size.
// Complexity without an argument lets the library choose the curve that fits best.
BENCHMARK_TEMPLATE(BM_ResolveChain, false)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_ResolveChain, true)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Setup, Content::kAreaTypes)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Setup, Content::kTemplateChain)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_NewGame, Content::kTemplateChain)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
