// NewGame through the export and the world's generation alone, at grid sizes 0 to 14, beside the
// floor model: one weighted draw and one byte per area (bench/floor). Time and heap per area.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "floor.h"
#include "game/main_game.h"
#include "game_folder.h"

namespace {

constexpr const char* kAreaConfig =
    "(Templates (Plain (Description \"Open\")) (Temple (Description \"Old\"))"
    " (Well (Description \"Deep\")))\n(SpecialPlaceTypes (Plain 1.0) (Temple 2.0) (Well 2.0))\n";
constexpr const char* kBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n(Templates (Plain (Description \"p\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 10) (Attack 1 (Dice 6)))\n";
constexpr const char* kPlayers =
    "(PlayerType (Hero))\n(Hero (Description \"The hero\") (LifePoints 100))\n";

std::string Settings(int gridSize) {
    return "[Settings]\nUserTemplate=Hero\nSeed=7\nGridSize=" + std::to_string(gridSize) + "\n";
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t AreasOf(int gridSize) {
    const std::size_t side = 20 * static_cast<std::size_t>(gridSize + 1);
    return side * side * 5 * static_cast<std::size_t>(gridSize + 1);
}

void Report(benchmark::State& state, std::size_t areas, std::size_t bytes) {
    state.SetComplexityN(static_cast<benchmark::IterationCount>(areas));
    state.counters["areas"] = static_cast<double>(areas);
    state.counters["bytes_per_area"] = static_cast<double>(bytes) / static_cast<double>(areas);
}

// The whole new game: the grid, the templates, the player and one bot per 100 areas.
void BM_NewGame(benchmark::State& state) {
    const int gridSize = static_cast<int>(state.range(0));
    GameFolder folder({{"setup.cfg", Settings(gridSize)},
                       {"Area.cfg", kAreaConfig},
                       {"bots.cfg", kBots},
                       {"player.cfg", kPlayers}});
    ResetGame();
    const std::size_t before = HeapInUse();
    NewGame();
    const std::size_t bytes = HeapInUse() - before;
    for (auto _ : state) {
        NewGame();
    }
    ResetGame();
    Report(state, AreasOf(gridSize), bytes);
}

// The grid alone: Drovanek::Build on a configured world.
void BM_WorldBuild(benchmark::State& state) {
    const int gridSize = static_cast<int>(state.range(0));
    GameFolder folder({{"setup.cfg", Settings(gridSize)}, {"Area.cfg", kAreaConfig}});
    Drovanek world;
    world.Configure();
    const std::size_t before = HeapInUse();
    world.Build();
    const std::size_t bytes = HeapInUse() - before;
    for (auto _ : state) {
        state.PauseTiming();
        world.Reset();
        world.Configure();
        state.ResumeTiming();
        world.Build();
    }
    Report(state, world.Areas().size(), bytes);
}

// The floor: one byte per area and one weighted draw among the same three types per area.
void BM_GridFloor(benchmark::State& state) {
    const std::size_t areas = AreasOf(static_cast<int>(state.range(0)));
    const double cumulative[] = {0.2, 0.6, 1.0};
    for (auto _ : state) {
        std::vector<std::uint8_t> cells(areas);
        FloorGrid(cells.data(), cells.size(), cumulative, 3, 7);
        benchmark::DoNotOptimize(cells.data());
    }
    Report(state, areas, areas);
}

}  // namespace

BENCHMARK(BM_NewGame)->Arg(0)->Arg(4)->Arg(9)->Arg(14)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorldBuild)
    ->Arg(0)
    ->Arg(4)
    ->Arg(9)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_GridFloor)
    ->Arg(0)
    ->Arg(4)
    ->Arg(9)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
