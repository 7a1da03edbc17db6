// A turn with N creatures in a crowded 20 x 20 x 5 world, and the sight search of all its bots
// alone, over N from 1,000 to 50,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace {

// Orcs that hardly ever die (damage 1 or 2 against regeneration 2 to 6), so every turn of a
// case meets the same crowd; logs bounded so that memory stays flat over the iterations.
constexpr const char* kSettings =
    "[Settings]\nGridSize=0\nUserTemplate=Hero\nSeed=11\n"
    "EventLogLimit=20\n";
constexpr const char* kAreas =
    "(Templates (Plain (Description \"Open\")))\n"
    "(SpecialPlaceTypes (Plain 1.0))\n";
constexpr const char* kPlayers =
    "(PlayerType (Hero))\n"
    "(Hero (Description \"The hero\") (LifePoints 1000))\n";
constexpr const char* kBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n"
    "(Templates (Plain (Description \"plain\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 1000) (Vision 2) (Attack 1 (Dice 6))"
    " (Damage 1 (Dice 2)) (Dodging 1 (Dice 6)) (Regenate 2 (Dice 3)))\n";

// The game folder of the benchmarks, removed at exit.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drova_actions_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        std::filesystem::create_directories(folder / "data/cfg");
        Write("setup.cfg", kSettings);
        Write("Area.cfg", kAreas);
        Write("player.cfg", kPlayers);
        Write("bots.cfg", kBots);
        basePath = folder.string() + "/";
    }
    ~BenchFolder() { std::filesystem::remove_all(folder); }

private:
    void Write(const char* name, const char* text) {
        std::ofstream(folder / "data/cfg" / name) << text;
    }

    std::filesystem::path folder;
};

// A new game on the 20 x 20 x 5 grid (the player and 20 bots), filled up with bots to n actors.
void BuildGame(std::size_t n) {
    static BenchFolder folder;
    theGame.Reset();
    theGame.Configure();
    theGame.Build();
    while (theGame.actors.size() < n) {
        theGame.SpawnBot();
    }
}

// The bots a turn added, so that every turn of a case has n actors.
void DropNewBots(std::size_t n) {
    while (theGame.actors.size() > n) {
        theGame.actors.pop_back();
    }
}

void BM_Turn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BuildGame(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(theGame.RunTurn());
        state.PauseTiming();
        DropNewBots(n);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    theGame.Reset();
}

// What every bot's decision starts with: its sight map over all actors of the game.
void BM_SightSearch(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BuildGame(n);
    SightMap seen;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& actor : theGame.actors) {
            seen.clear();
            actor->LookAround(seen, false);
            total += seen.size();
        }
        benchmark::DoNotOptimize(total);
        state.counters["seen_per_actor"] = static_cast<double>(total) / static_cast<double>(n);
    }
    state.SetComplexityN(state.range(0));
    theGame.Reset();
}

BENCHMARK(BM_Turn)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SightSearch)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
