// The soak: a whole seeded game through the exports, mixed commands, the zone document every
// turn, the fixpoint rule of saves every 100 turns, the last save loaded again when the player
// dies; every report interval one line of the creature count, the memory in use (RSS) and the
// memory per creature, and the time a turn takes.
// Usage: drova_soak TURNS [CONTENT_FOLDER [REPORT_EVERY [SAVE_EVERY]]]
// A SAVE_EVERY of 0 plays one session: no save, no load, and the game goes on after the player
// died, so the dead creatures stay in the game to its end.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "checks/check_folder.h"
#include "checks/xml_check.h"
#include "choices.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace {

constexpr int kDefaultSaveEvery = 100;
constexpr const char* kSettings =
    "[Settings]\nUserTemplate=Hewer\nGridSize=0\nSeed=20240601\nEventLogLimit=200\n";

// The soak's own sequence, so every run plays the same game.
constexpr std::uint64_t kChoicesSeed = 10'000;

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The IDs the zone document offers to fight.
std::vector<std::string> FightTargets(const std::string& document) {
    std::vector<std::string> ids;
    const std::string open = "<TargetID>";
    for (std::size_t at = document.find(open); at != std::string::npos;
         at = document.find(open, at + 1)) {
        const std::size_t begin = at + open.size();
        ids.push_back(document.substr(begin, document.find('<', begin) - begin));
    }
    return ids;
}

// One command: steps on the keypad with level signs, waits and fights.
std::string Command(Choices& choices, const std::vector<std::string>& targets) {
    const int kind = choices.Next(10);
    if (kind < 3 && !targets.empty()) {
        return "FIGHT " +
               targets[static_cast<std::size_t>(choices.Next(static_cast<int>(targets.size())))];
    }
    if (kind == 3) {
        return "WAIT";
    }
    const char* levels[] = {"", "", "", "+", "-"};
    return std::string(levels[choices.Next(5)]) + static_cast<char>('1' + choices.Next(9));
}

void Fail(const std::string& what, int turn) {
    std::fprintf(stderr, "soak: turn %d: %s\n", turn, what.c_str());
    std::exit(1);
}

// Commands until the turn runs: every turn brings new bots, and a command that leaves action
// points gives their number, which can be 1 as well. After a few commands the turn is ended.
void PlayOneTurn(Choices& choices, const std::string& document, int turn) {
    constexpr int kMostCommands = 4;
    const std::size_t before = theGame.actors.size();
    const std::vector<std::string> targets = FightTargets(document);
    for (int count = 0; count < kMostCommands && theGame.actors.size() == before; ++count) {
        if (ProcessTurn(Command(choices, targets).c_str()) < 0) {
            Fail("ProcessTurn failed", turn);
        }
    }
    if (theGame.actors.size() == before && ProcessTurn("") < 0) {
        Fail("ProcessTurn failed", turn);
    }
}

// The save the game comes back to when the player dies, then the fixpoint rule: from the second
// save on, save, load and save give the same text, and the games loaded play on the same. The
// game goes on from the last of them.
void SaveAndLoad(CheckFolder& folder, int turn) {
    if (SaveGame("") != 0) {
        Fail("SaveGame failed", turn);
    }
    if (const std::string problem = FixpointProblem(folder); !problem.empty()) {
        Fail(problem, turn);
    }
}

// A dead player plays no more commands: the game goes on from the last save (the creatures it
// held), or, when the player died before it, from a new game.
void ComeBack(int turn) {
    if (LoadGame("") == 0 && theGame.player->CurLifePoints() > 0) {
        return;
    }
    if (NewGame() != 0 || !theGame.HasGame()) {
        Fail("no new game after the player died", turn);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TURNS [CONTENT_FOLDER [REPORT_EVERY [SAVE_EVERY]]]\n",
                     argv[0]);
        return 2;
    }
    const int turns = std::atoi(argv[1]);
    const int reportEvery = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int saveEvery = argc > 4 ? std::atoi(argv[4]) : kDefaultSaveEvery;
    CheckFolder folder("soak");
    if (argc > 2) {
        for (const char* file : {"player.cfg", "bots.cfg", "Area.cfg"}) {
            folder.Write(std::string("data/cfg/") + file,
                         ReadFile(std::string(argv[2]) + "/" + file));
        }
    }
    folder.Write("data/cfg/setup.cfg", kSettings);
    folder.Setup();
    Choices choices(kChoicesSeed);
    int revivals = 0;
    std::printf("%6s %9s %9s %9s %9s %10s %11s %11s\n", "turn", "creatures", "living", "settled",
                "RSS KiB", "KiB/creat.", "ms per turn", "CPU ms/turn");
    auto intervalStart = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    for (int turn = 1; turn <= turns; ++turn) {
        PlayOneTurn(choices, folder.Read(DROVACORE_ZONE_INFO_FILE), turn);
        if (GenZoneInfo() != 0) {
            Fail("GenZoneInfo failed", turn);
        }
        if (const std::string problem = XmlProblem(folder.Read(DROVACORE_ZONE_INFO_FILE));
            !problem.empty()) {
            Fail("the zone document is not well-formed: " + problem, turn);
        }
        if (saveEvery > 0 && turn % saveEvery == 0) {
            SaveAndLoad(folder, turn);
        }
        if (saveEvery > 0 && theGame.player->CurLifePoints() <= 0) {
            ++revivals;
            ComeBack(turn);
        }
        if (turn % reportEvery == 0 || turn == turns) {
            const auto now = std::chrono::steady_clock::now();
            const double ms =
                std::chrono::duration<double, std::milli>(now - intervalStart).count();
            const int inInterval = turn % reportEvery == 0 ? reportEvery : turn % reportEvery;
            std::size_t living = 0;
            std::size_t settled = 0;
            for (const auto& actor : theGame.actors) {
                living += actor->CurLifePoints() > 0 ? 1 : 0;
                settled += actor->Settled() ? 1 : 0;
            }
            const long rss = ResidentKilobytes();
            const double cpuMs =
                1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / inInterval;
            std::printf("%6d %9zu %9zu %9zu %9ld %10.2f %11.2f %11.2f\n", turn,
                        theGame.actors.size(), living, settled, rss,
                        static_cast<double>(rss) / static_cast<double>(theGame.actors.size()),
                        ms / inInterval, cpuMs);
            std::fflush(stdout);
            intervalStart = std::chrono::steady_clock::now();
            cpuStart = std::clock();
        }
    }
    std::printf("soak: %d turns played, the player came back %d times\n", turns, revivals);
    return 0;
}
