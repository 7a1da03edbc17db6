// The crowded turn timed through the exports: content, save and timing.
#include "turn_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace scenario {

namespace {

// The content of the native turn benchmark: one bot type that fights and never dies.
constexpr const char* kAreas =
    "(Templates (Plain (Description \"Open\")))\n"
    "(SpecialPlaceTypes (Plain 1.0))\n";
// The name Hero ties three texts together: this type, UserTemplate in the setup.cfg that TimeTurns
// writes, and the player's IDStr in CrowdedSave. Rename it in all of them or in none.
constexpr const char* kPlayers =
    "(PlayerType (Hero))\n"
    "(Hero (Description \"The hero\") (LifePoints 1000))\n";
constexpr const char* kBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n"
    "(Templates (Plain (Description \"plain\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 1000) (Vision 2) (Attack 1 (Dice 6))"
    " (Damage 1 (Dice 2)) (Dodging 1 (Dice 6)) (Regenate 2 (Dice 3)))\n";

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the LF line ends on Windows too, and the temporary stream is closed at the
    // end of the statement, before any export is called.
    std::ofstream(file, std::ios::binary) << text;
}

// The bots stand where new bots would: X and Y from 1 to 19, Z from 2 to 3, drawn by a fixed
// sequence so that every platform plays the same game.
std::string CrowdedSave(int bots) {
    std::string save =
        "(Workarea\n\t(20 20 5)\n)\n(Player\n\t(IDStr \"Hero\") (ID 1)"
        " (Position 10 10 0)\n)\n(Bots\n";
    std::uint32_t state = 12345;
    const auto next = [&state](int n) {
        // Unsigned arithmetic wraps modulo 2^32, the same on every platform. The result comes from
        // the upper 16 bits, as the low bits of such a sequence repeat quickly. The first call
        // gives 54236 % 19 = 10, so the first x is 11.
        state = state * 1103515245U + 12345U;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int bot = 0; bot < bots; ++bot) {
        // Separate statements fix the order of the draws; inside one expression the compiler could
        // choose it.
        const int x = 1 + next(19);
        const int y = 1 + next(19);
        const int z = 2 + next(2);
        // IDs start at 2 because the player holds 1. With 19 * 19 * 2 = 722 cells, 2000 bots must
        // share cells.
        save += "\t((IDStr \"Orc\") (ID " + std::to_string(bot + 2) + ") (Position " +
                std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "))\n";
    }
    return save + ")\n";
}

}  // namespace

bool TimeTurns(const Exports& exports, const std::filesystem::path& gameDir, int bots, int turns,
               std::ostream& out) {
    const std::filesystem::path cfg = gameDir / "data" / "cfg";
    Write(cfg / "Area.cfg", kAreas);
    Write(cfg / "player.cfg", kPlayers);
    Write(cfg / "bots.cfg", kBots);
    Write(cfg / "setup.cfg",
          "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=" + std::to_string(kSeed) + "\n");
    const std::string save = (gameDir / "crowded.sav").string();
    Write(save, CrowdedSave(bots));
    if (exports.Setup() != 0) {
        return false;
    }
    std::vector<double> times;
    for (int turn = 0; turn < turns; ++turn) {
        // Loading before each turn keeps one turn's changes out of the next measurement, and it
        // stays outside the clock.
        if (exports.LoadGame(save.c_str()) != 0) {
            out << "the crowded save did not load\n";
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t result = exports.ProcessTurn("");
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (result < 0) {
            out << "the turn failed\n";
            return false;
        }
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    // With 41 turns this is index 20, the true middle; an even count gives the upper of the two
    // middle times. turns must be at least 1, or there is no element to read.
    out << "turn of " << bots << " bots: " << times[times.size() / 2] << " ms (median of " << turns
        << ", fastest " << times.front() << " ms)\n";
    return true;
}

}  // namespace scenario
