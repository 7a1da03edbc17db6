// A turn with N creatures in a crowded 20 x 20 x 5 world (N from 1,000 to 50,000) and on a grid
// that grows with N at constant density, the reference turn that runs every pass on everyone,
// the floor model of the turn, the heap each bot takes after ten turns, and the sight search of
// all bots alone, through the cell index and over every actor (tests/support/reference).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "floor.h"
#include "game/main_game.h"
#include "reference/every_creature_turn.h"
#include "reference/sight.h"

namespace {

// Orcs that hardly ever die (damage 1 or 2 against regeneration 2 to 6), so every turn of a
// case meets the same crowd; logs bounded so that memory stays flat over the iterations.
std::string Settings(int gridSize) {
    return "[Settings]\nGridSize=" + std::to_string(gridSize) +
           "\nUserTemplate=Hero\nSeed=11\nEventLogLimit=20\n";
}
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
        Write("setup.cfg", Settings(0));
        Write("Area.cfg", kAreas);
        Write("player.cfg", kPlayers);
        Write("bots.cfg", kBots);
        basePath = folder.string() + "/";
    }
    ~BenchFolder() { std::filesystem::remove_all(folder); }

    void Write(const char* name, const std::string& text) {
        std::ofstream(folder / "data/cfg" / name) << text;
    }

private:
    std::filesystem::path folder;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// A new game on the grid of the grid size setting (0: 20 x 20 x 5, G: 20(G+1) x 20(G+1) x
// 5(G+1)), filled up with bots to n actors.
void BuildGame(std::size_t n, int gridSize = 0) {
    Folder().Write("setup.cfg", Settings(gridSize));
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

// The turn of n actors; the bots it adds are dropped again outside the timing.
void PlayTurns(benchmark::State& state, std::size_t n) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(theGame.RunTurn());
        state.PauseTiming();
        DropNewBots(n);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Turn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BuildGame(n);
    PlayTurns(state, n);
    theGame.Reset();
}

// The grid grows with the crowd: 1,000 bots per 2,000 cells, the density of the default grid
// at 1,000 bots. n is 1,000 (G + 1)^3.
void BM_TurnConstantDensity(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int gridSize =
        static_cast<int>(std::lround(std::cbrt(static_cast<double>(n) / 1000))) - 1;
    BuildGame(n, gridSize);
    PlayTurns(state, n);
    theGame.Reset();
}

// The same turn with every pass run on the dead: the turn that the settled creatures' open idle
// runs replace.
void BM_TurnReference(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BuildGame(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::RunTurnVisitingEveryone(theGame));
        state.PauseTiming();
        DropNewBots(n);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    theGame.Reset();
}

// The floor of the same turn: n bots over the 2,000 cells of the crowded world, each reading
// its state and its cell's list, rolling attack, dodge and damage and appending three 16-byte
// log entries (bench/floor).
void BM_TurnFloor(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    FloorTurnWorld* world = FloorTurnWorldMake(n, 20 * 20 * 5, 11);
    if (world == nullptr) {
        state.SkipWithError("no memory for the floor model");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloorTurn(world));
    }
    FloorTurnWorldFree(world);
    state.SetComplexityN(state.range(0));
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap a bot takes after ten turns: the game's whole heap over n, what of it the event logs
// hold, and the rest.
void BM_HeapAfterTenTurns(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    theGame.Reset();
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    BuildGame(n);
    for (auto _ : state) {
        for (int turn = 0; turn < 10; ++turn) {
            theGame.RunTurn();
            DropNewBots(n);
        }
    }
    std::size_t entries = 0;
    std::size_t logBytes = 0;
    for (const auto& actor : theGame.actors) {
        entries += actor->eventLog.size();
        logBytes += actor->eventLog.HeapBytes();
    }
    const auto bots = static_cast<double>(n);
    const auto heap = static_cast<double>(HeapInUse() - before);
    state.counters["heap_bytes_per_bot"] = heap / bots;
    state.counters["log_bytes_per_bot"] = static_cast<double>(logBytes) / bots;
    state.counters["beyond_logs_per_bot"] = (heap - static_cast<double>(logBytes)) / bots;
    state.counters["log_entries_per_bot"] = static_cast<double>(entries) / bots;
    theGame.Reset();
}

// What every bot's decision starts with: its sight map over all actors of the game, through the
// cell index or, as the reference, by looking at every actor.
template <bool kEveryone>
void SightSearch(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BuildGame(n);
    SightMap seen;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& actor : theGame.actors) {
            seen.clear();
            if constexpr (kEveryone) {
                reference::LookAroundEveryone(*actor, seen, false);
            } else {
                actor->LookAround(seen, false);
            }
            total += seen.size();
        }
        benchmark::DoNotOptimize(total);
        state.counters["seen_per_actor"] = static_cast<double>(total) / static_cast<double>(n);
    }
    state.SetComplexityN(state.range(0));
    theGame.Reset();
}

void BM_SightSearch(benchmark::State& state) {
    SightSearch<false>(state);
}

void BM_SightSearchReference(benchmark::State& state) {
    SightSearch<true>(state);
}

BENCHMARK(BM_Turn)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(4'000)
    ->Arg(8'000)
    ->Arg(16'000)
    ->Arg(32'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_TurnFloor)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(4'000)
    ->Arg(8'000)
    ->Arg(16'000)
    ->Arg(32'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_TurnConstantDensity)
    ->Arg(1'000)
    ->Arg(8'000)
    ->Arg(27'000)
    ->Arg(64'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_TurnReference)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapAfterTenTurns)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Arg(50'000)->Iterations(1);
BENCHMARK(BM_SightSearch)
    ->Arg(1'000)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SightSearchReference)->Arg(1'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

}  // namespace
