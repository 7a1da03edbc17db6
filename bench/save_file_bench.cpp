// LoadGame and SaveGame through the exports, in MB/s, over generated saves of 1,000 to 60,000
// creatures: played creatures (an item, experience, a bonus-malus object, log entries: about 800
// bytes each) and bare records (about 170 bytes). Beside them the records of a load read by the
// one-pass reader and by the reference reader, the scan of the text alone, the save made in memory
// only, and the floors of this machine: a plain read of the file, and writing it with fsync and
// rename. Each should be linear in the size of the game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "creatures/actor.h"
#include "creatures/records.h"
#include "game/main_game.h"
#include "generated_game.h"
#include "platform/files.h"
#include "utils/list_inf.h"

namespace {

using namespace bench;

int CreaturesOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}
const std::string& SaveOf(const benchmark::State& state, Kind kind) {
    return Folder().SaveOf(kind, CreaturesOf(state));
}

// Loads the game of the case; false, with the benchmark stopped, when it does not load.
bool LoadCase(benchmark::State& state, Kind kind) {
    if (LoadGame(SaveOf(state, kind).c_str()) != 0 ||
        theGame.actors.size() != static_cast<std::size_t>(CreaturesOf(state))) {
        state.SkipWithError("the generated save did not load");
        return false;
    }
    return true;
}

// MB/s of the save file, time and bytes per creature, and the game size for the complexity.
void Report(benchmark::State& state, Kind kind) {
    const auto creatures = static_cast<double>(CreaturesOf(state));
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(SaveOf(state, kind)));
    state.SetComplexityN(CreaturesOf(state));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["time_per_creature"] = benchmark::Counter(
        creatures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_creature"] = static_cast<double>(bytes) / creatures;
}

void BM_LoadGame(benchmark::State& state, Kind kind) {
    for (auto _ : state) {
        if (!LoadCase(state, kind)) {
            break;
        }
    }
    Report(state, kind);
}

// The bots' records of the case as the save file holds them, framed as its entries are.
std::vector<std::string> BotEntriesOf(benchmark::State& state, Kind kind) {
    std::vector<std::string> entries;
    if (!LoadCase(state, kind)) {
        return entries;
    }
    for (const auto& actor : theGame.actors) {
        if (actor.get() != theGame.player) {
            std::string record;
            actor->AppendRecord(record);
            entries.push_back("(" + record + "\t)");
        }
    }
    return entries;
}

// The records of a load, read by the one-pass reader, or by the reference reader (the one that
// takes what the one-pass reader refuses).
template <bool kReference>
void ReadRecords(benchmark::State& state, Kind kind) {
    const std::vector<std::string> entries = BotEntriesOf(state, kind);
    std::int64_t bytes = 0;
    for (const std::string& entry : entries) {
        bytes += static_cast<std::int64_t>(entry.size());
    }
    StoredEntry stored;  // one entry after another in the same room, as a load reads them
    for (auto _ : state) {
        for (const std::string& entry : entries) {
            if constexpr (kReference) {
                benchmark::DoNotOptimize(ReadStoredEntry(entry));
            } else {
                benchmark::DoNotOptimize(ReadWrittenEntryInto(entry, 0, stored));
            }
        }
    }
    state.SetComplexityN(CreaturesOf(state));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void BM_ReadRecords(benchmark::State& state, Kind kind) {
    ReadRecords<false>(state, kind);
}

void BM_ReadRecordsReference(benchmark::State& state, Kind kind) {
    ReadRecords<true>(state, kind);
}

void BM_SaveGame(benchmark::State& state, Kind kind) {
    if (!LoadCase(state, kind)) {
        return;
    }
    const std::string scratch = Folder().Scratch();
    for (auto _ : state) {
        if (SaveGame(scratch.c_str()) != 0) {
            state.SkipWithError("the game was not saved");
            break;
        }
    }
    Report(state, kind);
}

// The save text made in memory, without the file.
void BM_SaveText(benchmark::State& state, Kind kind) {
    if (!LoadCase(state, kind)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(theGame.SaveText());
    }
    Report(state, kind);
}

// The scan of a load alone: the save text, already in memory, parsed with its ID cards noted.
void BM_ScanSaveText(benchmark::State& state, Kind kind) {
    std::ifstream in(SaveOf(state, kind), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = text;
        ListInf file;
        file.MarkCards("ID");
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.LoadText(std::move(copy)));
    }
    Report(state, kind);
}

// The floor of loading: a plain read of the whole file into one buffer.
void BM_ReadFileFloor(benchmark::State& state, Kind kind) {
    const std::string& path = SaveOf(state, kind);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string text(size, '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, kind);
}

// The floor of saving: writing the file's bytes, with fsync and rename, as SaveGame does.
void BM_WriteFileFloor(benchmark::State& state, Kind kind) {
    std::ifstream in(SaveOf(state, kind), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string scratch = Folder().Scratch();
    for (auto _ : state) {
        if (!platform::ReplaceFile(scratch, text)) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
    Report(state, kind);
}

void GameSizes(benchmark::internal::Benchmark* benchmark) {
    for (const int creatures : {1000, 4000, 15000, 30000, 60000}) {
        benchmark->Arg(creatures);
    }
    // Wall-clock time: saving waits for the disk (fsync), which takes no CPU time.
    benchmark->ArgName("creatures")->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadGame, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_LoadGame, bare, kBare)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_ReadRecords, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_ReadRecordsReference, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_SaveGame, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_SaveGame, bare, kBare)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_SaveText, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_ScanSaveText, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_ReadFileFloor, played, kPlayed)->Apply(GameSizes);
BENCHMARK_CAPTURE(BM_WriteFileFloor, played, kPlayed)->Apply(GameSizes);
