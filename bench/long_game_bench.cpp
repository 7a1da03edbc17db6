// The bundled game played 4,000 turns in one go (the player waits, the bots live and die): the
// time of a turn in the last 500 turns against turns 500 to 1,000, the heap each creature made
// after turn 1,000 takes, and what a dead creature's log holds. Then the cost of the date and
// time of an entry against a plain read of the calendar clock.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "DrovaCore.h"
#include "actions/log_entries.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"

namespace {

std::map<std::string, std::string> BundledFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DROVA_BUNDLED_CFG)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    // The bundled settings (their log limit included) with a seed, so every run plays one game.
    files["setup.cfg"] += "Seed=7\n";
    return files;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The turns of the two spans measured, each through a function of its own, so that a profile
// (valgrind --tool=callgrind, whose counts noise does not move) tells their costs apart; not
// folded into one, though their code is the same.
[[gnu::noinline, gnu::no_icf]] void PlayEarlyTurn() {
    ProcessTurn("WAIT");
}
[[gnu::noinline, gnu::no_icf]] void PlayLateTurn() {
    ProcessTurn("WAIT");
}

constexpr int kTurns = 4000;
constexpr int kEarlyFrom = 500;
constexpr int kEarlyTo = 1000;
constexpr int kLateFrom = kTurns - 500;

void BM_BundledGame4000Turns(benchmark::State& state) {
    for (auto _ : state) {
        GameFolder folder(BundledFiles());
        SetSetting(0, "Hewer");
        NewGame();
        double early = 0;
        double late = 0;
        std::size_t heapAtEarlyEnd = 0;
        std::size_t actorsAtEarlyEnd = 0;
        for (int turn = 1; turn <= kTurns; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            if (turn > kEarlyFrom && turn <= kEarlyTo) {
                PlayEarlyTurn();
            } else if (turn > kLateFrom) {
                PlayLateTurn();
            } else {
                ProcessTurn("WAIT");
            }
            const double took = Seconds(start);
            if (turn > kEarlyFrom && turn <= kEarlyTo) {
                early += took;
            }
            if (turn > kLateFrom) {
                late += took;
            }
            if (turn == kEarlyTo) {
                malloc_trim(0);
                heapAtEarlyEnd = HeapInUse();
                actorsAtEarlyEnd = theGame.actors.size();
            }
        }
        malloc_trim(0);
        const auto made = static_cast<double>(theGame.actors.size() - actorsAtEarlyEnd);
        std::size_t dead = 0;
        std::size_t deadLogBytes = 0;
        std::size_t deadLogEntries = 0;
        for (const auto& actor : theGame.actors) {
            if (actor->CurLifePoints() < 1) {
                ++dead;
                deadLogBytes += sizeof(EventLog) + actor->eventLog.HeapBytes();
                deadLogEntries += actor->eventLog.size();
            }
        }
        state.counters["ms_per_turn_500_1000"] = early * 1000 / (kEarlyTo - kEarlyFrom);
        state.counters["ms_per_turn_last_500"] = late * 1000 / (kTurns - kLateFrom);
        state.counters["late_over_early"] =
            (late / (kTurns - kLateFrom)) / (early / (kEarlyTo - kEarlyFrom));
        state.counters["heap_per_creature_after_1000"] =
            static_cast<double>(HeapInUse() - heapAtEarlyEnd) / made;
        state.counters["creatures"] = static_cast<double>(theGame.actors.size());
        state.counters["dead_log_bytes"] =
            static_cast<double>(deadLogBytes) / static_cast<double>(dead);
        state.counters["dead_log_entries"] =
            static_cast<double>(deadLogEntries) / static_cast<double>(dead);
        ResetGame();
    }
}
BENCHMARK(BM_BundledGame4000Turns)->Unit(benchmark::kSecond)->Iterations(1);

// The date and time of one entry inside a turn (the clock read once a turn), and outside one (a
// read of the clock each, the local time made once a second), against the floor of one plain
// read of the calendar clock.
void BM_EntryDateInTurn(benchmark::State& state) {
    event_log::SetClock({});
    theGame.logBook.dates.StartTurn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(event_log::CurrentDateTimeRef());
    }
    theGame.logBook.dates.PlayPassDone();
    theGame.logBook.dates.FinishTurn();
    theGame.logBook.dates.Clear();
}
BENCHMARK(BM_EntryDateInTurn);

void BM_EntryDateOutsideTurn(benchmark::State& state) {
    event_log::SetClock({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(event_log::CurrentDateTimeRef());
    }
    theGame.logBook.dates.Clear();
}
BENCHMARK(BM_EntryDateOutsideTurn);

void BM_EntryDateFloor(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::time(nullptr));
    }
}
BENCHMARK(BM_EntryDateFloor);

}  // namespace
