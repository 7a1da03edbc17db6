// A refused LoadGame changes nothing: a game that was refused a load, for any cause, plays on
// draw for draw and ID for ID as its twin that was never asked, driven through the exports.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "zone_game.h"

namespace {

constexpr int kSeed = 17;
constexpr int kTurnsBefore = 3;
constexpr int kTurnsAfter = 30;

struct Refusal {
    const char* name;
    // The file LoadGame is given; none: a file that does not exist.
    std::optional<std::string> text;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedLoad : public ZoneGame, public ::testing::WithParamInterface<Refusal> {
protected:
    // A fresh library (IDs from 1 again) and the seeded game of a few turns.
    void StartTwin() {
        Unload();
        Load();
        ASSERT_EQ(Setup(), 0);
        Play(kTurnsBefore);
    }

    void Play(int turns) const {
        const char* const commands[] = {"8", "6", "WAIT", "-3", "2"};
        for (int turn = 0; turn < turns; ++turn) {
            for (const char* command : commands) {
                ProcessTurn(command);
            }
            ProcessTurn("");
        }
    }

    // The save of the running game, its event log dates masked: two runs differ in them only.
    std::string Saved() const {
        const std::string file = GameFile("data/Games/twin.sav").string();
        EXPECT_EQ(SaveGame(file), 0);
        return MaskDates(ReadWhole(file));
    }

    std::int32_t Refuse(const Refusal& refusal) const {
        const std::string file = GameFile("data/Games/refused.sav").string();
        std::filesystem::remove(file);
        if (refusal.text) {
            WriteTextFile(file, *refusal.text);
        }
        return LoadGame(file);
    }

    // The save of the twin that was never asked, after the turns.
    std::string NeverAsked() {
        StartTwin();
        Play(kTurnsAfter);
        return Saved();
    }
};

TEST_P(RefusedLoad, TheGamePlaysOnAsItsTwinThatWasNeverAsked) {
    Start(SmallGameLayout(kSeed));
    const std::string twin = NeverAsked();

    StartTwin();
    const std::string before = Saved();
    EXPECT_EQ(Refuse(GetParam()), 1);
    EXPECT_EQ(Saved(), before) << "the next save is the one before the call";
    Play(kTurnsAfter);
    EXPECT_EQ(Saved(), twin);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RefusedLoad,
    ::testing::Values(
        Refusal{"MissingFile", std::nullopt},
        Refusal{"DamagedFile", "(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID 1)\n"},
        Refusal{"IdAboveOneBillion",
                "(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID 1))\n"
                "(Bots ((IDStr \"Rat\") (ID 1000000001)))\n"},
        Refusal{"GridCap", "(Workarea (2000 2000 3))\n(Player (IDStr \"Hero\") (ID 1))\n"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The sanitizer's shadow memory needs more address space than any limit would leave.
#ifndef __SANITIZE_ADDRESS__
// The address space the process holds now, in bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

using RefusedLoadForMemory = RefusedLoad;

// Runs in a forked child: with 48 MiB of address space to spare, the new game of an allowed
// grid of 8,000,000 cells (12 bytes each) cannot be built; then the limit goes and the game
// plays on.
TEST_F(RefusedLoadForMemory, TheGamePlaysOnAsItsTwinThatWasNeverAsked) {
    Start(SmallGameLayout(kSeed));
    const std::string twin = NeverAsked();
    const std::string file = GameFile("data/Games/big.sav").string();
    WriteTextFile(file, "(Workarea\t(2000 2000 2)\n)\n(Player\n)\n(Bots\n)\n");

    StartTwin();
    const std::string before = Saved();
    const auto refusedForMemory = [&] {
        rlimit limit{AddressSpaceInUse() + (rlim_t{48} << 20), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        const std::int32_t result = LoadGame(file);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_AS, &limit);
        if (result != 1) {
            _exit(2);
        }
        if (Saved() != before) {
            _exit(3);
        }
        Play(kTurnsAfter);
        _exit(Saved() == twin ? 0 : 4);
    };
    EXPECT_EXIT(refusedForMemory(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
