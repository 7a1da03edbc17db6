// A turn of games of 1,000 to 50,000 creatures, each game made by loading a generated save file:
// the time per creature should not grow with the game. Saving and loading: save_file_bench.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "game/main_game.h"

namespace {

constexpr const char* kSettings =
    "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=4242\nEventLogLimit=20\n";
constexpr const char* kPlayer =
    "(PlayerType (Hero))\n"
    "(Templates (Body (Vision 3) (Attack 2 (Dice 6)) (Damage 1 (Dice 6)) (Dodging 1 (Dice 6))"
    " (Regenate 1 (Dice 3)) (LifePoints 30)))\n"
    "(Hero (Description \"A hero\") (Template Body))\n";
constexpr const char* kBots =
    "(Bots (Rat 3) (Bat 1))\n"
    "(SpecialTemplates (Common 3) (Big 1))\n"
    "(Templates (Common (LifePoints 2)) (Big (Qualifier \"Big\") (LifePoints 4) (Damage 1)))\n"
    "(Rat (Description \"A rat\") (Vision 2) (Attack 1 (Dice 4)) (Damage 1 (Dice 3))"
    " (Dodging 1 (Dice 4)) (LifePoints 5))\n"
    "(Bat (Description \"A bat\") (Vision 3) (Attack 1 (Dice 6)) (Damage 1 (Dice 4))"
    " (Dodging 2 (Dice 6)) (Regenate 1 (Dice 3)) (LifePoints 4))\n";

// The record of one creature as a played game holds it: a special item, experience, a
// bonus-malus object and a few log entries.
void WriteCreature(std::ostream& out, int id, const char* name, int x, int y, int z) {
    out << "(IDStr \"" << name << "\") (ID " << id << ")(Position " << x << ' ' << y << ' ' << z
        << ")\t\t\n(Profile (CurLP 5)\n\t\t\t((Profile (CurLP 2)(maxLP 2))))\n"
        << "\t\t(Experience (xp 3) (pxp 4) (ip 15) (levelPoints 0) (nrKill 1))\n"
        << "\t\t(bm (Profile (CurLP 0)(maxLP 1)\n\t\t\t((Profile (CurLP 1)(dodge 1)))))\n"
        << "\t\t(venom )\n\t\t(LogEvent";
    for (int entry = 0; entry < 4; ++entry) {
        out << "\n\t\t\t\"<Event><ID>" << id
            << "</ID><Date>01/02/26 10:11:12</Date><Action>COMBAT</Action>"
               "<Description>Fight against Rat (7)</Description></Event>\"";
    }
    out << "\n\t\t)";
}

// A save file of a 20 x 20 x 5 world with the player and creatures - 1 bots spread over it.
std::string GeneratedSave(int creatures) {
    std::ostringstream out;
    out << "(Workarea\t(20 20 5)\n)\n(Player\n\t";
    WriteCreature(out, 1, "Hero", 10, 10, 0);
    out << ")\n(Bots\n";
    std::uint32_t spread = 12345;
    for (int id = 2; id <= creatures; ++id) {
        spread = spread * 1103515245u + 12345u;
        const int x = 1 + static_cast<int>((spread >> 8) % 19);
        const int y = 1 + static_cast<int>((spread >> 16) % 19);
        const int z = 2 + static_cast<int>((spread >> 24) % 2);
        out << "\t(";
        WriteCreature(out, id, id % 4 == 0 ? "BigBat" : "Rat", x, y, z);
        out << "\t)\n";
    }
    out << ")\n--- qrv oxt ---\n";
    return out.str();
}

// A game folder of its own with the templates loaded, and one generated save per game size.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drova_game_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        std::filesystem::create_directories(folder / "data" / "cfg");
        std::filesystem::create_directories(folder / "data" / "Games");
        std::ofstream(folder / "data/cfg/setup.cfg") << kSettings;
        std::ofstream(folder / "data/cfg/player.cfg") << kPlayer;
        std::ofstream(folder / "data/cfg/bots.cfg") << kBots;
        basePath = folder.string() + "/";
        Setup();  // loads the templates that the creatures of a save are made from
    }
    ~BenchFolder() {
        ResetGame();
        std::filesystem::remove_all(folder);
    }

    // The generated save of a game of this many creatures, written once.
    const std::string& SaveOf(int creatures) {
        auto [entry, made] = saves.try_emplace(creatures);
        if (made) {
            entry->second =
                (folder / ("data/Games/bench-" + std::to_string(creatures) + ".sav")).string();
            std::ofstream(entry->second, std::ios::binary) << GeneratedSave(creatures);
        }
        return entry->second;
    }

    std::string Scratch() const { return (folder / "data/Games/scratch.sav").string(); }

private:
    std::filesystem::path folder;
    std::map<int, std::string> saves;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// Loads the game of the case; false, with the benchmark stopped, when it does not load.
bool LoadCase(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    if (LoadGame(Folder().SaveOf(creatures).c_str()) != 0 ||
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
    const auto bytes = std::filesystem::file_size(Folder().SaveOf(state.range(0)));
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
