// World generation and the Workarea record round trip, over grid sizes 0 to 4.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "game_folder.h"
#include "world/drovanek.h"

namespace {

// Plain cells and two kinds of special place, so that most draws ask for a place.
constexpr const char* kAreaConfig = R"((Templates
    (Plain (Description "Open ground"))
    (Temple (Description "An old temple"))
    (Well (Description "A deep well")))
(SpecialPlaceTypes (Plain 1.0) (Temple 2.0) (Well 2.0))
)";

// A game folder of its own for the benchmarks, with the grid size of the case at hand.
// The bench's game folder (tests/support), with the area configuration.
class BenchFolder : public GameFolder {
public:
    BenchFolder() : GameFolder(std::map<std::string, std::string>{{"Area.cfg", kAreaConfig}}) {}

    void SetGridSize(int gridSize) {
        WriteConfig("setup.cfg",
                    "[Settings]\nGridSize=" + std::to_string(gridSize) + "\nSeed=4242\n");
    }
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// The straightforward generation, with the used keys in an ordered set: the reference that
// Drovanek::Build is measured against.
class SetKeyedWorld : public Drovanek {
public:
    void Build() override {
        const int gridSize = GetSetting(nullptr);
        const int n = 20 * (gridSize + 1);
        const int m = 5 * (gridSize + 1);
        std::set<int> usedKeys;
        ReserveGrid(n, n, m);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                for (int z = 0; z < m; ++z) {
                    const int type = placeTypeDist.Next();
                    const int key = (x + y) * n + z;
                    if (type != 0 && z > 2 && usedKeys.insert(key).second) {
                        PlaceSpecialArea(type, x, y, z);
                    } else {
                        PlaceArea(x, y, z);
                    }
                }
            }
        }
    }
};

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small chunks and mmapped blocks
}

std::string Saved(Drovanek& world) {
    std::ostringstream out;
    world.Save(out);
    return out.str();
}

// A configured world of the grid size of the case.
template <typename World>
void Prepare(World& world, benchmark::State& state) {
    Folder().SetGridSize(static_cast<int>(state.range(0)));
    world.Configure();
}

void ReportPerArea(benchmark::State& state, std::size_t areas, std::size_t bytes) {
    state.SetComplexityN(static_cast<benchmark::IterationCount>(areas));
    state.counters["areas"] = static_cast<double>(areas);
    state.counters["bytes_per_area"] = static_cast<double>(bytes) / static_cast<double>(areas);
    state.counters["time_per_area"] = benchmark::Counter(
        static_cast<double>(areas),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename World>
void BM_Build(benchmark::State& state) {
    World world;
    Prepare(world, state);
    const std::size_t before = HeapInUse();
    world.Build();
    const std::size_t bytes = HeapInUse() - before;
    const std::size_t areas = world.Areas().size();
    world.Reset();
    for (auto _ : state) {
        world.Build();
        state.PauseTiming();
        world.Reset();
        state.ResumeTiming();
    }
    ReportPerArea(state, areas, bytes);
}

// Both generations must make the same world from the same seed to be compared at all.
void BM_SameWorldCheck(benchmark::State& state) {
    Drovanek fast;
    SetKeyedWorld reference;
    for (auto _ : state) {
        Prepare(fast, state);
        fast.Build();
        Prepare(reference, state);
        reference.Build();
        if (Saved(fast) != Saved(reference)) {
            state.SkipWithError("the two generations differ");
        }
        fast.Reset();
        reference.Reset();
    }
}

void BM_SaveRestore(benchmark::State& state) {
    Drovanek world;
    Prepare(world, state);
    world.Build();
    const std::string record = Saved(world);
    for (auto _ : state) {
        ListInf file;
        file.LoadText(Saved(world));
        Drovanek restored;
        restored.Restore(file);
        if (restored.Areas().size() != world.Areas().size()) {
            state.SkipWithError("the record did not read back");
        }
    }
    state.counters["record_bytes"] = static_cast<double>(record.size());
    ReportPerArea(state, world.Areas().size(), 0);
    state.counters.erase("bytes_per_area");
}

}  // namespace

BENCHMARK(BM_SameWorldCheck)->DenseRange(0, 4)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Build, Drovanek)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK_TEMPLATE(BM_Build, SetKeyedWorld)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SaveRestore)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
