// What keeping the running game aside costs a load: LoadGame (the running game moved aside while
// the loaded one is built, and let go after) against the same load built in place (the running
// game let go first, which could not be put back if the build failed), over saves of 1,000 to
// 60,000 played creatures, loaded over the game of the same save or over a new game. Beside them
// what LoadGame did before: the running game's save text held while the game was rebuilt in
// place. Reported as ratios to the load in place, in one run: time, and the peak of the heap
// above what it held before the load. Beside them the peak of a load with no game running, as a
// ratio to the heap of the game it made.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "DrovaCore.h"
#include "game/main_game.h"
#include "game/save_file.h"
#include "generated_game.h"
#include "utils/list_inf.h"

namespace {

// The heap in use and its peak, counted by the allocation functions below.
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

void* Counted(void* block) {
    if (block != nullptr) {
        heapInUse += malloc_usable_size(block);
        heapPeak = std::max(heapPeak, heapInUse);
    }
    return block;
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        heapInUse -= malloc_usable_size(block);
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = Counted(std::malloc(size == 0 ? 1 : size))) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace {

using namespace bench;

// The reference: the file parsed and checked as LoadGame does, then the game rebuilt in place.
bool LoadInPlace(const std::string& path) {
    ListInf file(path.c_str());
    if (!file.IsLoaded() || !HoldsWorld(file) || !LeavesIdsToHandOut(file)) {
        return false;
    }
    theGame.Restore(file);
    return true;
}

// What LoadGame did before: the running game's save text made and held while the game was rebuilt
// in place, to be loaded back from it if the build failed.
bool LoadInPlaceHoldingSaveText(const std::string& path) {
    const std::string running = theGame.SaveText();
    benchmark::DoNotOptimize(running.data());
    return LoadInPlace(path);
}

struct Measured {
    double seconds = 0;
    std::size_t peak = 0;  // the most the heap held above what it held before the load
};

template <typename Load>
void Measure(Measured& sum, Load load) {
    const std::size_t before = heapInUse;
    heapPeak = before;
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = load();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(loaded);
    sum.seconds += took.count();
    sum.peak = std::max(sum.peak, heapPeak - before);
}

double Ratio(double part, double whole) {
    return whole > 0 ? part / whole : 0;
}

// The game a load replaces: the game of the same save (as large as the loaded one) or a new
// game (20 bots, as when a saved game is continued at the start).
enum Running { kSameSave = 0, kNewGame = 1 };

bool StartRunning(const std::string& path, Running running) {
    return running == kNewGame ? NewGame() == 0 : LoadGame(path.c_str()) == 0;
}

void BM_LoadKeepingTheRunningGameAside(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    const auto running = static_cast<Running>(state.range(1));
    const std::string& path = Folder().SaveOf(kPlayed, creatures);
    Measured inPlace;
    Measured aside;
    Measured saveText;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartRunning(path, running);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the running game did not start");
            break;
        }
        Measure(inPlace, [&path] { return LoadInPlace(path); });
        state.PauseTiming();
        StartRunning(path, running);
        state.ResumeTiming();
        Measure(aside, [&path] { return LoadGame(path.c_str()) == 0; });
        state.PauseTiming();
        StartRunning(path, running);
        state.ResumeTiming();
        Measure(saveText, [&path] { return LoadInPlaceHoldingSaveText(path); });
    }
    state.SetComplexityN(creatures);
    const auto inPlacePeak = static_cast<double>(inPlace.peak);
    state.counters["aside_time_ratio"] = Ratio(aside.seconds, inPlace.seconds);
    state.counters["aside_peak_ratio"] = Ratio(static_cast<double>(aside.peak), inPlacePeak);
    state.counters["save_text_time_ratio"] = Ratio(saveText.seconds, inPlace.seconds);
    state.counters["save_text_peak_ratio"] = Ratio(static_cast<double>(saveText.peak), inPlacePeak);
    state.counters["in_place_peak_MB"] = inPlacePeak / 1e6;
}

// The peak of the heap while a save is loaded with no game running, as a ratio to the heap the
// loaded game holds afterwards: what the load needs beside the game it makes (the file's text and
// what was found in it).
void BM_LoadPeakOverTheLoadedGame(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    const std::string& path = Folder().SaveOf(kPlayed, creatures);
    double peakRatio = 0;
    std::size_t game = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGame();
        const std::size_t before = heapInUse;
        heapPeak = before;
        state.ResumeTiming();
        if (LoadGame(path.c_str()) != 0) {
            state.SkipWithError("the save did not load");
            break;
        }
        game = heapInUse - before;
        peakRatio = std::max(
            peakRatio, Ratio(static_cast<double>(heapPeak - before), static_cast<double>(game)));
    }
    state.SetComplexityN(creatures);
    state.counters["peak_ratio"] = peakRatio;
    state.counters["game_MB"] = static_cast<double>(game) / 1e6;
}

}  // namespace

BENCHMARK(BM_LoadPeakOverTheLoadedGame)
    ->ArgName("creatures")
    ->Arg(1000)
    ->Arg(15000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(BM_LoadKeepingTheRunningGameAside)
    ->ArgNames({"creatures", "over_new_game"})
    ->ArgsProduct({{1000, 4000, 15000, 60000}, {kSameSave, kNewGame}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
