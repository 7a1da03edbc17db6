// Generated games for the benchmarks: small content, and save files of any number of creatures
// in the writer's layout, played (about 800 bytes a creature) or bare (about 170), written once
// into a game folder of the benchmark program's own.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "DrovaCore.h"
#include "core/lifetime.h"

namespace bench {

inline constexpr const char* kSettings =
    "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=4242\nEventLogLimit=20\n";
inline constexpr const char* kPlayer =
    "(PlayerType (Hero))\n"
    "(Templates (Body (Vision 3) (Attack 2 (Dice 6)) (Damage 1 (Dice 6)) (Dodging 1 (Dice 6))"
    " (Regenate 1 (Dice 3)) (LifePoints 30)))\n"
    "(Hero (Description \"A hero\") (Template Body))\n";
inline constexpr const char* kBots =
    "(Bots (Rat 3) (Bat 1))\n"
    "(SpecialTemplates (Common 3) (Big 1))\n"
    "(Templates (Common (LifePoints 2)) (Big (Qualifier \"Big\") (LifePoints 4) (Damage 1)))\n"
    "(Rat (Description \"A rat\") (Vision 2) (Attack 1 (Dice 4)) (Damage 1 (Dice 3))"
    " (Dodging 1 (Dice 4)) (LifePoints 5))\n"
    "(Bat (Description \"A bat\") (Vision 3) (Attack 1 (Dice 6)) (Damage 1 (Dice 4))"
    " (Dodging 2 (Dice 6)) (Regenate 1 (Dice 3)) (LifePoints 4))\n";

enum Kind { kPlayed = 0, kBare = 1 };

// The record of one creature as the writer lays it out. A played one holds a special item,
// experience, a bonus-malus object and four log entries; a bare one only its life points.
inline void WriteCreature(std::ostream& out, Kind kind, int id, const char* name, int x, int y,
                          int z) {
    out << "(IDStr \"" << name << "\") (ID " << id << ")(Position " << x << ' ' << y << ' ' << z
        << ")\t\t\n";
    if (kind == kBare) {
        out << "(Profile (CurLP 5))\n"
            << "\t\t(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))\n"
            << "\t\t(bm )\n\t\t(venom )\n\t\t(LogEvent\n\t\t)";
        return;
    }
    out << "(Profile (CurLP 5)\n\t\t\t((Profile (CurLP 2)(maxLP 2))))\n"
        << "\t\t(Experience (xp 3) (pxp 4) (ip 15) (levelPoints 0) (nrKill 1))\n"
        << "\t\t(bm (Profile (CurLP 0)(maxLP 1)\n\t\t\t((Profile (CurLP 1)(dodge 1)))))\n"
        << "\t\t(venom (Profile (CurLP 0)(maxLP 1)))\n\t\t(LogEvent";
    for (int entry = 0; entry < 4; ++entry) {
        out << "\n\t\t\t\"<Event><ID>" << id
            << "</ID><Date>01/02/26 10:11:12</Date><Action>COMBAT</Action>"
               "<Description>Fight against Rat (7)</Description></Event>\"";
    }
    out << "\n\t\t)";
}

// A save file of a 20 x 20 x 5 world with the player and creatures - 1 bots spread over it.
inline std::string GeneratedSave(Kind kind, int creatures) {
    std::ostringstream out;
    out << "(Workarea\t(20 20 5)\n)\n(Player\n\t";
    WriteCreature(out, kind, 1, "Hero", 10, 10, 0);
    out << ")\n(Bots\n";
    std::uint32_t spread = 12345;
    for (int id = 2; id <= creatures; ++id) {
        spread = spread * 1103515245u + 12345u;
        const int x = 1 + static_cast<int>((spread >> 8) % 19);
        const int y = 1 + static_cast<int>((spread >> 16) % 19);
        const int z = 2 + static_cast<int>((spread >> 24) % 2);
        out << "\t(";
        WriteCreature(out, kind, id, id % 4 == 0 ? "BigBat" : "Rat", x, y, z);
        out << "\t)\n";
    }
    out << ")\n--- qrv oxt ---\n";
    return out.str();
}

// A game folder of its own with the templates loaded, and one generated save per game.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drova_bench_XXXXXX").string();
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

    // The generated save of the game, written once.
    const std::string& SaveOf(Kind kind, int creatures) {
        auto [entry, made] = saves.try_emplace({kind, creatures});
        if (made) {
            entry->second = (folder / ("data/Games/bench-" + std::to_string(kind) + "-" +
                                       std::to_string(creatures) + ".sav"))
                                .string();
            std::ofstream(entry->second, std::ios::binary) << GeneratedSave(kind, creatures);
        }
        return entry->second;
    }

    std::string Scratch() const { return (folder / "data/Games/scratch.sav").string(); }

private:
    std::filesystem::path folder;
    std::map<std::pair<int, int>, std::string> saves;
};

inline BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

}  // namespace bench
