// Batch mode against a stand-in library: summary lines, meta commands, failures.
#include "frontend/terminal/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/core/fake_core.h"
#include "frontend/model/settings_file.h"
#include "temp_folder.h"

namespace {

class BatchTest : public testing::Test {
protected:
    BatchTest() { session.Start(); }

    // Runs the script; the status, and the output in output.
    int Run(const std::string& script) {
        // New streams each time, so the line numbers in the output start again at 1 and output
        // holds the last run alone, while turn, position and points go on from the run before.
        std::istringstream in(script);
        std::ostringstream out;
        const int status = RunBatch(session, settingsFile(), in, out);
        output = out.str();
        return status;
    }
    std::filesystem::path settingsFile() const { return core.folder / "data/cfg/setup.cfg"; }

    // The order of these members matters: the folder must exist before the library is given its
    // path, and the library before the session that refers to it. They are destroyed in reverse,
    // the session first.
    TempFolder game;
    FakeCore core{game.path};
    GameSession session{core};
    std::string output;
};

TEST_F(BatchTest, OneSummaryLinePerCommandWithoutDates) {
    EXPECT_EQ(Run("8\n\n# a comment\n  WAIT  \n:save \n"), kBatchDone);
    EXPECT_EQ(output,
              "1 8 -> 5 | turn 0 | at 5,6,0 | LP 10/10 | AP 5/6 | lv 1 | kills 0 | seen 0 | kinds "
              "0/5 | worth 0/850\n"
              "4 WAIT -> 1 | turn 1 | at 5,6,0 | LP 10/10 | AP 6/6 | lv 1 | kills 0 | seen 0 | "
              "kinds 0/5 | worth 0/850\n"
              "5 :save -> ok | turn 1 | at 5,6,0 | LP 10/10 | AP 6/6 | lv 1 | kills 0 | seen 0 | "
              "kinds 0/5 | worth 0/850\n");
    EXPECT_EQ(core.saves.count(""), 1u);
}

TEST_F(BatchTest, ACommandTheRulesRefuseCostsNothingAndSaysWhy) {
    core.cellmates = {3};
    // The AP show what each line costs: the refused +5 leaves 6, the step takes 1 and leaves 5,
    // the fight takes 4 and leaves 1. For the step and the fight the answer after the arrow is the
    // AP left.
    EXPECT_EQ(Run("+5\n8\nFIGHT 3\n"), kBatchDone);
    EXPECT_EQ(output,
              "1 +5 -> refused: This is the top level: there is no way up. | turn 0 | at 5,5,0 | "
              "LP 10/10 | AP 6/6 | lv 1 | kills 0 | seen 0 | kinds 0/5 | worth 0/850\n"
              "2 8 -> 5 | turn 0 | at 5,6,0 | LP 10/10 | AP 5/6 | lv 1 | kills 0 | seen 0 | kinds "
              "0/5 | worth 0/850\n"
              "3 FIGHT 3 -> 1 | turn 0 | at 5,6,0 | LP 10/10 | AP 1/6 | lv 1 | kills 0 | seen 0 | "
              "kinds 0/5 | worth 0/850\n");
}

// A text that is no command, or a FIGHT of nobody in the cell, would cost nothing and tell
// nothing: it is refused with its reason. The keypad's no-op steps and the player's own ID
// (which the library lets the player attack) go through as before.
TEST_F(BatchTest, NoCommandAndAFightOfNobodyHereAreRefused) {
    core.cellmates = {3};
    // One ending serves the whole table because none of its lines changes the game. A case that
    // cost a point or a turn would also break the cases after it.
    const std::string here =
        " | turn 0 | at 5,5,0 | LP 10/10 | AP 6/6 | lv 1 | kills 0 | seen 0"
        " | kinds 0/5 | worth 0/850";
    const std::string noCommand =
        "refused: The game knows no such command: a step 1-9 (+ or - before it for a level up or "
        "down), FIGHT ID or WAIT.";
    const std::pair<const char*, std::string> cases[] = {
        {"bogus", noCommand},
        {"X", noCommand},
        {"FIGHT 99999", "refused: There is no creature 99999 in your cell."},
        {"fight   -3", "refused: There is no creature -3 in your cell."},
        {"FIGHT", "refused: There is no creature 0 in your cell."},
        {"FIGHT 123456789012",
         "refused: No creature has that ID: FIGHT takes the ID of a "
         "creature in your cell."},
        {"5", "6"},
        {"0", "6"},
    };
    for (const auto& [command, answer] : cases) {
        EXPECT_EQ(Run(std::string(command) + "\n"), kBatchDone);
        EXPECT_EQ(output, "1 " + std::string(command) + " -> " + answer + here + "\n");
    }
    // Kept out of the table and run last, since this fight is carried out: its answer of 2 is the
    // 6 AP less the 4 of a fight.
    EXPECT_EQ(Run("FIGHT 1\n"), kBatchDone) << "the player's own ID";
    EXPECT_NE(output.find("FIGHT 1 -> 2 |"), std::string::npos) << output;
}

TEST_F(BatchTest, ADeadPlayerIsSaidSo) {
    // More than the 10 life points of the player, so one turn leaves 10 - 20 = -10. The summary
    // shows the negative number as it is, and the dead mark comes at its end.
    core.damagePerTurn = 20;
    EXPECT_EQ(Run("WAIT\n"), kBatchDone);
    EXPECT_EQ(output,
              "1 WAIT -> 0 | turn 1 | at 5,5,0 | LP -10/10 | AP 0/6 | lv 1 | kills 0 | seen 0 | "
              "kinds 0/5 | "
              "worth 0/850 | dead\n");
}

// Once dead the game is over: its commands and its save are refused (the run goes on), and a
// load gives a practice game, also of the autosave written before the death.
TEST_F(BatchTest, ADeadPlayerGoesNoFurtherAndALoadIsPractice) {
    // Saved while the player still lives, at turn 0, so that the :load after the death has a game
    // to go back to.
    EXPECT_EQ(Run(":save\n"), kBatchDone);
    core.damagePerTurn = 20;
    EXPECT_EQ(Run("WAIT\nWAIT\n8\n:save\n:load\n"), kBatchDone) << output;
    const std::string dead =
        " | turn 1 | at 5,5,0 | LP -10/10 | AP 0/6 | lv 1 | kills 0 | seen 0 | kinds 0/5 | "
        "worth 0/850 | dead\n";
    const std::string refused = "refused: You are dead: the game is over.";
    EXPECT_EQ(output.substr(0, output.find("5 :load")), "1 WAIT -> 0" + dead + "2 WAIT -> " +
                                                            refused + dead + "3 8 -> " + refused +
                                                            dead + "4 :save -> " + refused + dead);
    // The first WAIT alone ran a turn; the second was refused before it could reach the library's
    // turn.
    EXPECT_EQ(core.turnsRun, 1);
    EXPECT_NE(output.find("5 :load -> ok | turn 0 |"), std::string::npos) << output;
    EXPECT_TRUE(session.Practice());
}

TEST_F(BatchTest, NewLoadAndZoneMetaCommands) {
    const std::string save = (core.folder / "a.sav").string();
    // The step to 6,6 sets the saved game apart from a new one, which starts at 5,5. The position
    // after :load therefore shows that the save came back and not the game that :new began.
    EXPECT_EQ(Run("9\n:save " + save + "\n:new\n:load " + save + "\n:zone\n"), kBatchDone);
    std::istringstream lines(output);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[2],
              "3 :new -> ok | turn 0 | at 5,5,0 | LP 10/10 | AP 6/6 | lv 1 | kills 0 | seen 0 | "
              "kinds 0/5 | worth 0/850");
    EXPECT_EQ(all[3].substr(0, all[3].find(" | ")), "4 :load " + save + " -> ok");
    EXPECT_NE(all[3].find("at 6,6,0"), std::string::npos);
    // The zone document comes whole, before the line of its command.
    EXPECT_EQ(all[4], "<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
    EXPECT_EQ(all.back().substr(0, 13), "5 :zone -> ok");
}

TEST_F(BatchTest, AFailedMetaCommandStopsTheRunWithAFailure) {
    struct Case {
        std::string command;
        std::string reason;
    };
    // The seed 2147483648 is one more than the largest 32-bit signed integer, so it tests the
    // upper limit as -4 tests the lower one.
    const Case cases[] = {
        {":load /no/such.sav", "failed: the save /no/such.sav does not load"},
        {":seed abc", "failed: a seed is a whole number"},
        {":seed -4", "failed: a seed is a whole number"},
        {":seed 2147483648", "failed: a seed is a whole number"},
        {":player Nobody", "failed: no player type \"Nobody\" (the types are: Hero, Sage)"},
        {":jump", "failed: unknown meta command :jump"},
    };
    for (const Case& c : cases) {
        // Unlike a refused game command, a failed meta command ends the script and changes the
        // status. The WAIT after it is there to show that.
        EXPECT_EQ(Run(c.command + "\nWAIT\n"), kBatchFailed) << c.command;
        EXPECT_NE(output.find("1 " + c.command + " -> " + c.reason), std::string::npos) << output;
        EXPECT_EQ(output.find("WAIT"), std::string::npos) << "the run goes no further";
    }
}

TEST_F(BatchTest, SeedAndPlayerAreKeptInTheSettings) {
    WriteTextFile(settingsFile(), "[Settings]\nUserTemplate=\nGridSize=0\n");
    EXPECT_EQ(Run(":seed 99\n:player Sage\n"), kBatchDone) << output;
    EXPECT_EQ(ReadSeed(settingsFile()), 99);
    EXPECT_EQ(core.userTemplate, "Sage");
    // A seed of 0 takes back the 99 kept by the run before: reading the seed then gives no value,
    // not 0.
    EXPECT_EQ(Run(":seed 0\n"), kBatchDone);
    EXPECT_EQ(ReadSeed(settingsFile()), std::nullopt);
}

}  // namespace
