// The rules of IDs, action points and bonus-malus objects as they are described, driven through
// the exports: stored IDs taken as they stand, a shared ID, steps that cost nothing or less, a
// signed credit, and every Movement and ActionCredit of the 32-bit range ending its turn.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "library_fixture.h"

namespace {

constexpr const char* kAreas =
    "(Templates (Plain (Description \"Open\")))\n"
    "(SpecialPlaceTypes (Plain 1.0))\n";

// A player and orcs that share one Movement and ActionCredit list; the player is strong enough to
// live through the orcs' attacks.
std::string Players(const std::string& points) {
    return "(PlayerType (Hero))\n"
           "(Hero (Description \"The hero\") (LifePoints 1000) (Attack 2 (Dice 6))"
           " (Damage 1 (Dice 6)) (Dodging 1 (Dice 6)) (Vision 3) " +
           points + ")\n";
}

std::string Bots(const std::string& points) {
    return "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n"
           "(Templates (Plain (Description \"plain\")))\n"
           "(Orc (Description \"An orc\") (LifePoints 50) (Vision 6) (Attack 1 (Dice 6))"
           " (Damage 1 (Dice 4)) (Dodging 1 (Dice 6)) " +
           points + ")\n";
}

class DescribedRulesApi : public LibraryFixture {
protected:
    // A game directory whose player and orc templates carry points (Movement and ActionCredit
    // lists), and a game started in it.
    void StartGame(const std::string& points = "") {
        Start({.configFiles = {{"setup.cfg", "[Settings]\nGridSize=0\nUserTemplate=Hero\nSeed=5\n"},
                               {"Area.cfg", kAreas},
                               {"player.cfg", Players(points)},
                               {"bots.cfg", Bots(points)}}});
        ASSERT_EQ(Symbol<DrovaSetupFn>("Setup")(), 0);
    }

    std::int32_t ProcessTurn(const char* command) const {
        return Symbol<DrovaProcessTurnFn>("ProcessTurn")(command);
    }
    // Loads the save text through a file of the game directory.
    std::int32_t LoadSave(const std::string& text) const {
        const std::string file = GameFile("data/Games/crafted.sav").string();
        WriteTextFile(file, text);
        return Symbol<DrovaLoadGameFn>("LoadGame")(file.c_str());
    }
    std::string SaveText() const {
        const std::string file = (Root() / "game.sav").string();
        EXPECT_EQ(Symbol<DrovaSaveGameFn>("SaveGame")(file.c_str()), 0);
        return ReadTextFile(file);
    }
    std::string ZoneDocument() const {
        EXPECT_EQ(Symbol<DrovaGenZoneInfoFn>("GenZoneInfo")(), 0);
        return ReadTextFile(GameFile(DROVACORE_ZONE_INFO_FILE));
    }

    // The record of the creature stored with this ID in a save: from its IDStr to the next.
    static std::string RecordOf(const std::string& save, int id) {
        const std::size_t at = save.find(") (ID " + std::to_string(id) + ")");
        if (at == std::string::npos) {
            return "";
        }
        return save.substr(at, save.find("(IDStr", at) - at);
    }
};

// The player and orcs of a crafted save in a 6 x 6 x 5 world: the player and two orcs ready to
// train share the cell (2, 2, 2), a third orc stands far off.
constexpr const char* kCrowdedCell =
    "(Workarea (6 6 5))\n"
    "(Player (IDStr \"Hero\") (ID 1) (Position 2 2 2))\n"
    "(Bots ((IDStr \"Orc\") (ID 2) (Position 2 2 2) (Experience (pxp 20)))\n"
    "      ((IDStr \"Orc\") (ID 3) (Position 2 2 2) (Experience (xp 9)))\n"
    "      ((IDStr \"Orc\") (ID 4) (Position 5 5 4)))\n";

TEST_F(DescribedRulesApi, APlayerStoredWithoutIdOrWithoutPlayerHasIdZeroAndFightAloneReachesIt) {
    StartGame();
    for (const std::string save : {"(Workarea (4 4 5))\n(Bots)\n",
                                   "(Workarea (4 4 5))\n(Player (IDStr \"Hero\"))\n(Bots)\n"}) {
        SCOPED_TRACE(save);
        ASSERT_EQ(LoadSave(save), 0);
        EXPECT_NE(SaveText().find("(Player\n\t(IDStr \"Hero\") (ID 0)(Position 0 0 0)"),
                  std::string::npos);
        const std::int32_t left = ProcessTurn("FIGHT");
        EXPECT_TRUE(left == 2 || left == 4) << "a hit costs 4, a dodged attack 2: " << left;
        EXPECT_NE(SaveText().find("Hero (0)"), std::string::npos) << "it attacked itself";
    }
}

TEST_F(DescribedRulesApi, StoredIdsOfZeroAndBelowAreKept) {
    StartGame();
    ASSERT_EQ(LoadSave("(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID -3))\n"
                       "(Bots ((IDStr \"Orc\") (ID 0)) ((IDStr \"Orc\") (ID -2147483648)))\n"),
              0);
    const std::string save = SaveText();
    for (const char* id : {"(ID -3)", "(ID 0)", "(ID -2147483648)"}) {
        EXPECT_NE(save.find(id), std::string::npos) << id;
    }
    EXPECT_NE(ZoneDocument().find("<ID>-3</ID>"), std::string::npos);
}

// The registry keeps the first creature of an ID: "FIGHT 7" reaches it, never the second.
TEST_F(DescribedRulesApi, ASaveOfTwoCreaturesOfOneIdLoadsAndTheFirstIsTheOneFound) {
    StartGame();
    ASSERT_EQ(LoadSave("(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID 5) (Position 1 1 2))\n"
                       "(Bots ((IDStr \"Orc\") (ID 7) (Position 1 1 2) (LogEvent \"first\"))\n"
                       "      ((IDStr \"Orc\") (ID 7) (Position 1 1 2) (LogEvent \"second\")))\n"),
              0);
    ASSERT_NE(ProcessTurn("FIGHT 7"), 6) << "the attack was made";
    const std::string save = SaveText();
    // A bot's record up to the oldest entry of its log, which the save file gave it.
    const auto recordUpTo = [&save](const std::string& oldest) {
        const std::size_t end = save.find(oldest);
        const std::size_t begin = save.rfind("(IDStr", end);
        return end == std::string::npos ? std::string() : save.substr(begin, end - begin);
    };
    EXPECT_NE(recordUpTo("\"first\"").find("<Action>COMBAT</Action>"), std::string::npos)
        << "the first orc of ID 7 tried to dodge";
    EXPECT_EQ(recordUpTo("\"second\"").find("<Event>"), std::string::npos)
        << "the second was not attacked";
}

// A restored bonus-malus object has maxLP 1; bm is never counted down, so it stays as it is.
TEST_F(DescribedRulesApi, ABonusMalusObjectComesBackFromASaveWithMaxLpOneAndStays) {
    StartGame();
    ASSERT_EQ(LoadSave("(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID 1) (Position 0 0 0)\n"
                       "  (bm (Profile (CurLP 0)(maxLP 1)\n"
                       "\t\t\t((Profile (CurLP 1)(dodge 1))))))\n(Bots)\n"),
              0);
    const std::string restored = "((Profile (CurLP 1)(maxLP 1)(dodge 1)))";
    EXPECT_NE(RecordOf(SaveText(), 1).find(restored), std::string::npos);
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_EQ(ProcessTurn("WAIT"), 1);
    }
    EXPECT_NE(RecordOf(SaveText(), 1).find(restored), std::string::npos);
}

TEST_F(DescribedRulesApi, AMovementListWithoutANumberMakesStepsCostNothing) {
    StartGame("(Movement)");
    const std::string before = ZoneDocument();
    EXPECT_EQ(ProcessTurn("8"), 6);
    EXPECT_EQ(ProcessTurn("6"), 6);
    EXPECT_NE(ZoneDocument(), before) << "the player moved";
    EXPECT_NE(ZoneDocument().find("<AP>6 / 6 Action Points</AP>"), std::string::npos);
}

TEST_F(DescribedRulesApi, ANegativeCreditIsReturnedAtOnceAndOnlyWaitRunsATurn) {
    StartGame("(ActionCredit -2)");
    ASSERT_EQ(ProcessTurn("WAIT"), 1);
    EXPECT_NE(ZoneDocument().find("<AP>-2 / -2 Action Points</AP>"), std::string::npos);
    const std::string before = SaveText();
    EXPECT_EQ(ProcessTurn("8"), -2);
    EXPECT_EQ(ProcessTurn("FIGHT 1"), -2);
    EXPECT_EQ(SaveText(), before) << "no turn ran";
    EXPECT_EQ(ProcessTurn("WAIT"), 1);
    EXPECT_NE(SaveText(), before);
}

struct PointsCase {
    const char* name;
    int movement;
    int credit;
    int firstStep;   // what ProcessTurn("8") answers after the first turn
    int secondStep;  // and the next "8"
};

void PrintTo(const PointsCase& c, std::ostream* out) {
    *out << c.name;
}

class ActionPointsRange : public DescribedRulesApi,
                          public ::testing::WithParamInterface<PointsCase> {};

// Every step, training and attack of the player and the orcs takes its points off without
// overflow (the asan build stops at any signed overflow), and every turn ends. The one loop over
// action points is PlayTurn's, which asks Act until it answers false: a bot answers false after
// its one decision, whatever its points, so no bound is needed even when steps cost nothing.
TEST_P(ActionPointsRange, StepsAndTurnsEndWithTheDescribedResults) {
    const PointsCase& c = GetParam();
    StartGame("(Movement " + std::to_string(c.movement) + ") (ActionCredit " +
              std::to_string(c.credit) + ")");
    ASSERT_EQ(LoadSave(kCrowdedCell), 0);
    ASSERT_EQ(ProcessTurn("WAIT"), 1) << "a restored player has 6 points: WAIT runs the turn";
    EXPECT_EQ(ProcessTurn("8"), c.firstStep);
    EXPECT_EQ(ProcessTurn("8"), c.secondStep);
    EXPECT_EQ(ProcessTurn("WAIT"), 1);
    for (int turn = 0; turn < 5; ++turn) {
        EXPECT_EQ(ProcessTurn(""), 1);
    }
}

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

INSTANTIATE_TEST_SUITE_P(
    Table, ActionPointsRange,
    ::testing::Values(PointsCase{"MovementMinus5", -5, 6, 11, 16},
                      PointsCase{"Movement0", 0, 6, 6, 6},
                      PointsCase{"MovementHuge", kMax, 6, 6, 6},
                      PointsCase{"MovementSmallest", kMin, 6, kMax, kMax},
                      PointsCase{"CreditMinus2", 1, -2, -2, -2},
                      // -1 is also what ProcessTurn answers without a game.
                      PointsCase{"CreditMinus1", 1, -1, -1, -1},
                      // A refused step leaves 0: the same call runs the turn.
                      PointsCase{"Credit0", 1, 0, 1, 1},
                      PointsCase{"CreditLargest", 1, kMax, kMax - 1, kMax - 2},
                      PointsCase{"CreditSmallest", 1, kMin, kMin, kMin},
                      PointsCase{"NegativeStepsOnTheLargestCredit", -5, kMax, kMax, kMax},
                      PointsCase{"SmallestStepOnTheLargestCredit", kMin, kMax, kMax, kMax},
                      PointsCase{"HugeStepOnTheSmallestCredit", kMax, kMin, kMin, kMin},
                      // Paid exactly: nothing is left and the turn runs.
                      PointsCase{"SmallestStepOnTheSmallestCredit", kMin, kMin, 1, 1},
                      PointsCase{"StepOfMinus1OnACreditOfMinus1", -1, -1, 1, 1}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return info.param.name; });

}  // namespace
