// A turn of games of 1,000 to 50,000 creatures, each game made by loading a generated save file:
// the time per creature should not grow with the game. Saving and loading: save_file_bench.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DrovaCore.h"
#include "game/main_game.h"
#include "generated_game.h"

namespace {

using namespace bench;

// Loads the game of the case; false, with the benchmark stopped, when it does not load.
bool LoadCase(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    if (LoadGame(Folder().SaveOf(kPlayed, creatures).c_str()) != 0 ||
        theGame.actors.size() != static_cast<std::size_t>(creatures)) {
        state.SkipWithError("the generated save did not load");
        return false;
    }
    return true;
}

void ReportPerCreature(benchmark::State& state) {
    const auto creatures = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["time_per_creature"] = benchmark::Counter(
        creatures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    const auto bytes =
        std::filesystem::file_size(Folder().SaveOf(kPlayed, static_cast<int>(state.range(0))));
    state.counters["bytes_per_creature"] = static_cast<double>(bytes) / creatures;
}

void BM_RunTurn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = LoadCase(state);
        state.ResumeTiming();
        if (!loaded) {
            break;
        }
        benchmark::DoNotOptimize(theGame.RunTurn());
    }
    ReportPerCreature(state);
}

}  // namespace

BENCHMARK(BM_RunTurn)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
