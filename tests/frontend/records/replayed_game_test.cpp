// ReplayedGame: the recorded games of tests/replays played back turn by turn through the built
// library: the turns counted as the recorder counted them, a load going on from its save, the
// ending told, and a difference stopping the replay.
#include "frontend/records/replayed_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontend/core/core_library.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CoreApi> OpenLibrary(const fs::path& file, std::string& error) {
    return CoreLibrary::Open(file, error);
}

std::string RecordedText(const std::string& name) {
    std::ifstream in(fs::path(DROVA_SOURCE_TREE) / "tests/replays" / (name + ".drovarec"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Played {
    std::vector<int> turns;  // the turn after every NextTurn
    std::vector<std::string> ending;
    int matched = 0;
    std::string problem;
    Ending end = Ending::None;
};

class ReplayedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            game.LayOut(DROVA_BUILT_LIBRARY, fs::path(DROVA_SOURCE_TREE) / "data/cfg", error))
            << error;
    }

    std::unique_ptr<ReplayedGame> Open(const std::string& text) {
        RecordingProblem problem;
        bool complete = false;
        std::optional<Recording> recording = ReadRecording(text, problem, complete);
        EXPECT_TRUE(recording) << DescribeProblem(problem);
        recorded = *recording;
        auto replay = std::make_unique<ReplayedGame>(*recording, complete, game, OpenLibrary);
        std::string error;
        EXPECT_TRUE(replay->Start(error)) << error;
        return replay;
    }

    Played PlayToTheEnd(ReplayedGame& replay) {
        Played played;
        while (!replay.Finished()) {
            replay.NextTurn();
            played.turns.push_back(replay.Turn());
        }
        played.ending = replay.Ending();
        played.matched = replay.Matched();
        played.problem = replay.Problem();
        played.end = replay.GameProgress().End();
        return played;
    }

    int Compared() const {
        int count = 0;
        for (const RecordingEntry& entry : recorded.entries) {
            count += entry.kind != RecordingEntry::Kind::Command &&
                     entry.kind != RecordingEntry::Kind::Load;
        }
        return count;
    }

    ScratchGame game{"replayed-game-test"};
    Recording recorded;
};

struct RecordedGame {
    const char* label;
    const char* name;
    int lastTurn;  // of the recording's last end line
    Ending end;
    const char* firstEndingLine;
};

class EveryRecordedGame : public ReplayedGameTest,
                          public ::testing::WithParamInterface<RecordedGame> {};

// A turn per step, counted as the recorder counted them (its end line and every checkpoint
// agree, or the replay would stop), every save and checkpoint matched, and the ending told.
TEST_P(EveryRecordedGame, PlaysATurnPerStepToItsEnding) {
    const RecordedGame& expected = GetParam();
    std::unique_ptr<ReplayedGame> replay = Open(RecordedText(expected.name));
    EXPECT_TRUE(replay->Ending().empty());
    const Played played = PlayToTheEnd(*replay);
    EXPECT_EQ(played.problem, "");
    EXPECT_EQ(played.matched, Compared());
    ASSERT_FALSE(played.turns.empty());
    EXPECT_EQ(played.turns.front(), 1);
    EXPECT_EQ(played.turns.back(), expected.lastTurn);
    EXPECT_EQ(played.end, expected.end);
    ASSERT_FALSE(played.ending.empty());
    EXPECT_EQ(played.ending.front(), expected.firstEndingLine);
}

INSTANTIATE_TEST_SUITE_P(Recordings, EveryRecordedGame,
                         ::testing::Values(RecordedGame{"HunterDeath", "hunter-death", 323,
                                                        Ending::Died, "You have died."},
                                           RecordedGame{"Continued", "continued", 368, Ending::Died,
                                                        "You have died."}),
                         [](const auto& info) { return std::string(info.param.label); });

// A load goes back to the turn of its save, with the goal's progress it held.
TEST_F(ReplayedGameTest, ALoadGoesOnFromTheTurnAndProgressOfItsSave) {
    std::unique_ptr<ReplayedGame> replay = Open(RecordedText("save-and-load"));
    struct Seen {
        int turn, places, kills;
    };
    std::vector<Seen> seen;
    while (!replay->Finished()) {
        replay->NextTurn();
        const Progress& progress = replay->GameProgress();
        seen.push_back({replay->Turn(), progress.PlacesVisited(), progress.Kills()});
    }
    EXPECT_EQ(replay->Problem(), "");
    EXPECT_EQ(seen.back().turn, 355);
    const auto loaded = std::adjacent_find(seen.begin(), seen.end(),
                                           [](Seen a, Seen b) { return b.turn < a.turn; }) +
                        1;
    ASSERT_LT(loaded, seen.end());
    EXPECT_EQ((loaded - 1)->turn, 237);
    EXPECT_EQ(loaded->turn, 178);
    const auto saved = std::find_if(seen.begin(), loaded, [](Seen s) { return s.turn == 178; });
    ASSERT_LT(saved, loaded);
    // A load counts what its save held and what the loaded log tells (as a session's load does).
    EXPECT_GE(loaded->places, saved->places);
    EXPECT_GE(loaded->kills, saved->kills);
}

// A recording that goes on with a practice game after a load: the practice part is marked from
// its first view on, and the ending tells how the scored game ended before the practice one's.
TEST_F(ReplayedGameTest, APracticeGameAfterALoadIsMarkedAndTheScoredGameEndingTold) {
    std::string text = RecordedText("save-and-load");
    const std::string load = ":load data/Games/middle.sav\n";
    ASSERT_NE(text.find(load), std::string::npos);
    text.insert(text.find(load) + load.size(), ":practice\n");
    std::unique_ptr<ReplayedGame> replay = Open(text);
    int turn = 0;
    while (!replay->Finished() && !(replay->Turn() < turn)) {
        turn = replay->Turn();
        EXPECT_FALSE(replay->Practice());
        EXPECT_EQ(replay->ScoredEnding(), "");
        replay->NextTurn();
    }
    EXPECT_EQ(replay->Turn(), 178) << "the load's own view";
    EXPECT_TRUE(replay->Practice());
    EXPECT_EQ(replay->ScoredEnding(), "Died on turn 237 to Duskwarden (543, ancient)");
    const Played played = PlayToTheEnd(*replay);
    EXPECT_EQ(played.problem, "");
    ASSERT_GE(played.ending.size(), 3u);
    EXPECT_EQ(played.ending[0], "The scored game: Died on turn 237 to Duskwarden (543, ancient).");
    EXPECT_EQ(played.ending[1], "Practice games followed (never scored); the last one:");
    EXPECT_EQ(played.ending[2], "You have died.");
    EXPECT_EQ(replay->Endings(),
              (std::vector<std::string>{"Died on turn 237 to Duskwarden (543, ancient)",
                                        "Died on turn 355 to Sapwight (391)"}));
}

// A recording of two practice games after the scored one: its endings name every game in turn,
// the last what the screen shows.
TEST_F(ReplayedGameTest, EveryGameOfARecordingHasItsEnding) {
    std::string text = RecordedText("save-and-load");
    const std::string load = ":load data/Games/middle.sav\n";
    text.insert(text.find(load) + load.size(), ":practice\n");
    text += load + ":practice\n";
    std::unique_ptr<ReplayedGame> replay = Open(text);
    PlayToTheEnd(*replay);
    EXPECT_EQ(replay->Endings(),
              (std::vector<std::string>{"Died on turn 237 to Duskwarden (543, ancient)",
                                        "Died on turn 355 to Sapwight (391)", "Quit on turn 178"}));
}

// A checkpoint that the game no longer reaches stops the replay there, and the ending says so.
TEST_F(ReplayedGameTest, ADifferentCheckpointStopsTheReplay) {
    std::string text = RecordedText("hunter-death");
    const std::string check = ":check 100 ";
    text.replace(text.find(check) + check.size(), 16, "0123456789abcdef");
    std::unique_ptr<ReplayedGame> replay = Open(text);
    const Played played = PlayToTheEnd(*replay);
    EXPECT_EQ(played.turns.back(), 100);
    EXPECT_EQ(played.matched, 1);  // the checkpoint of turn 50
    ASSERT_FALSE(played.ending.empty());
    EXPECT_EQ(played.ending.front().rfind("The replay stopped at turn 100: turn 100 differs", 0),
              0u)
        << played.ending.front();
}

// The recording of a game still being played (no end line) plays to its last command.
TEST_F(ReplayedGameTest, ARecordingWithoutItsEndLineEndsWhereItStops) {
    const std::string text = RecordedText("hunter-death");
    std::size_t cut = 0;
    for (int line = 0; line < 307; ++line) {
        cut = text.find('\n', cut) + 1;  // up to the checkpoint of turn 100
    }
    std::unique_ptr<ReplayedGame> replay = Open(text.substr(0, cut));
    const Played played = PlayToTheEnd(*replay);
    EXPECT_EQ(played.problem, "");
    EXPECT_EQ(played.turns.back(), 100);
    EXPECT_EQ(played.end, Ending::None);
    EXPECT_EQ(played.ending,
              std::vector<std::string>{"The recording stops at turn 100 without its "
                                       "end line: its game was still being played."});
}

}  // namespace
