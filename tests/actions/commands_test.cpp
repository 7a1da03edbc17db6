// Tests of the player's commands: wait, fight, steps with their costs, and the line of credit.
#include "actions/no_case_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "creatures/actor.h"
#include "game_fixture.h"

namespace {

// The hero stands at (10, 10, 2) with 6 action points and Movement 1.
class CommandsTest : public HandBuiltGame {
protected:
    // The base class restores the grid first, because the hero needs a cell to be placed on.
    void SetUp() override {
        HandBuiltGame::SetUp();
        hero = &AddPlayer(10, 10, 2);
    }

    // Passes the text through the case-ignoring string type and hands back the result of
    // ExecuteCommand, which the tests read as the action points left.
    int Command(const std::string& text) {
        return hero->ExecuteCommand(NoCaseString(text.c_str()));
    }

    // Points at an actor of the game that AddPlayer appended. The fixture empties the game in
    // TearDown, so nothing is deleted here.
    Player* hero = nullptr;
};

// A command and the cell where the hero must stand after it, having started from (10, 10, 2).
struct StepCase {
    const char* command;
    int x;
    int y;
    int z;
};

class StepTest : public CommandsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, TheKeypadAndTheLevelSignChooseTheCellAndAMoveCostsMovement) {
    const StepCase& c = GetParam();
    // Only a real change of cell is charged. "8" leads to (10, 11, 2) and leaves 6 - 1 = 5 points,
    // while "5" keeps the hero in place and leaves all 6.
    const bool moves = c.x != 10 || c.y != 10 || c.z != 2;
    EXPECT_EQ(Command(c.command), moves ? 5 : 6);
    ExpectAt(*hero, c.x, c.y, c.z);
    EXPECT_TRUE(hero->eventLog.empty()) << "commands log nothing of their own";
}

// The signs run against the level number: "+5" goes from level 2 to 1 and "-5" to 3. A sign alone
// changes the level, yet a sign with 0 does not. Only the leading characters count, so "86" is the
// step of "8" and " 8" is no step.
INSTANTIATE_TEST_SUITE_P(Keypad, StepTest,
                         ::testing::Values(StepCase{"7", 9, 11, 2}, StepCase{"8", 10, 11, 2},
                                           StepCase{"9", 11, 11, 2}, StepCase{"4", 9, 10, 2},
                                           StepCase{"5", 10, 10, 2}, StepCase{"6", 11, 10, 2},
                                           StepCase{"1", 9, 9, 2}, StepCase{"2", 10, 9, 2},
                                           StepCase{"3", 11, 9, 2}, StepCase{"0", 10, 10, 2},
                                           StepCase{"X", 10, 10, 2}, StepCase{"+5", 10, 10, 1},
                                           StepCase{"-5", 10, 10, 3}, StepCase{"+9", 11, 11, 1},
                                           StepCase{"-1", 9, 9, 3}, StepCase{"+", 10, 10, 1},
                                           StepCase{"+0", 10, 10, 2}, StepCase{"-0", 10, 10, 2},
                                           StepCase{"86", 10, 11, 2}, StepCase{" 8", 10, 10, 2}));

// A step the hero cannot afford is refused without charge: Movement 2 against 1 point leaves the
// point. A step that can be paid for is charged even when the grid has no cell there.
TEST_F(CommandsTest, AStepNeedsMovementPointsAndAStepOffTheGridIsStillPaid) {
    hero->Movement = 2;
    hero->actionPoints = 1;
    EXPECT_EQ(Command("8"), 1);
    ExpectAt(*hero, 10, 10, 2);

    hero->Movement = 1;
    // From this corner "1" leads to (-1, -1, 0), so the hero stays and the single point is still
    // spent.
    hero->MoveTo(theGame, 0, 0, 0);
    EXPECT_EQ(Command("1"), 0);
    EXPECT_EQ(hero->actionPoints, 0);
    ExpectAt(*hero, 0, 0, 0);
}

// WAIT is found inside longer words too, as in AWAITING, and it wins over a FIGHT in the same
// text, wherever either stands. The orc's empty log at the end shows that no attack took place.
TEST_F(CommandsTest, WaitAnywhereInTheTextEndsThePlayersPart) {
    Bot& orc = AddBot(10, 10, 2);
    const std::string texts[] = {"WAIT",
                                 "wait",
                                 "Wait",
                                 "I WAIT",
                                 "AWAITING",
                                 "WAIT FIGHT 3",
                                 "FIGHT " + std::to_string(orc.id) + " wait"};
    for (const std::string& text : texts) {
        // Each text starts from full credit. Without this the 0 left by the text before would
        // satisfy the check by itself.
        hero->actionPoints = 6;
        EXPECT_EQ(Command(text), 0) << text;
        ExpectAt(*hero, 10, 10, 2);
    }
    EXPECT_TRUE(orc.eventLog.empty());
}

// An attack costs 4 points, so 6 become 2. The ID may follow the word directly or after blanks or
// a tab, may carry a plus sign, and may have more text behind it.
TEST_F(CommandsTest, FightAttacksTheActorOfThatIdInThePlayersCell) {
    Bot& orc = AddBot(10, 10, 2);
    hero->attack = 1;
    const std::string id = std::to_string(orc.id);
    for (const std::string& text :
         {"fight " + id, "FIGHT" + id, "FIGHT   " + id, "Fight +" + id + " now", "xFiGhT\t" + id}) {
        hero->actionPoints = 6;
        // The log is emptied for each spelling so that exactly one entry can be expected of each
        // attack.
        orc.eventLog.clear();
        EXPECT_EQ(Command(text), 2) << text;
        EXPECT_EQ(orc.eventLog.size(), 1U) << text;
    }
}

TEST_F(CommandsTest, FightWithoutAReachableActorDoesNothing) {
    Bot& elsewhere = AddBot(11, 10, 2);
    Bot unplaced("Ghost", "(LifePoints 5)", -1);
    // The block ends the life of a bot that stood in the hero's cell, which leaves an ID that once
    // named a reachable actor and now names none.
    int destroyedId = 0;
    {
        Bot gone("Orc", "(LifePoints 5)", -1);
        gone.MoveTo(theGame, 10, 10, 2);
        destroyedId = gone.id;
    }
    Bot& beside = AddBot(10, 10, 2);
    // An ID that would name beside if it were cut to 32 bits, and numbers beyond any range.
    const std::string wrapped = std::to_string((std::int64_t{1} << 32) + beside.id);
    const std::string texts[] = {"FIGHT",
                                 "FIGHT " + std::to_string(elsewhere.id),
                                 "FIGHT " + std::to_string(unplaced.id),
                                 "FIGHT " + std::to_string(destroyedId),
                                 "FIGHT " + std::to_string(beside.bm.id),
                                 "FIGHT 99999",
                                 "FIGHT -" + std::to_string(beside.id),
                                 "FIGHT " + wrapped,
                                 "FIGHT 99999999999999999999999999999999",
                                 "FIGHT -99999999999999999999999999999999",
                                 "FIGHT x" + std::to_string(beside.id)};
    // The points are not refilled between texts, so a charge for one of them would also show in
    // the results after it.
    for (const std::string& text : texts) {
        EXPECT_EQ(Command(text), 6) << text;
    }
    // This bot shares the hero's cell, so its empty log shows that a FIGHT with an unusable number
    // does not fall back on whoever stands nearby.
    EXPECT_TRUE(beside.eventLog.empty());
    EXPECT_TRUE(elsewhere.eventLog.empty());
    EXPECT_TRUE(hero->eventLog.empty());
}

// With 3 points the attack at 4 is refused whole: the credit stays and the target logs nothing.
TEST_F(CommandsTest, FightWithTooLittleCreditDoesNothing) {
    Bot& orc = AddBot(10, 10, 2);
    hero->actionPoints = 3;
    EXPECT_EQ(Command("FIGHT " + std::to_string(orc.id)), 3);
    EXPECT_TRUE(orc.eventLog.empty());
}

// Attacker and defender are one actor here, so both entries of the attack land in the same log.
// The attacker's is in front, which means the defender's was logged before it.
TEST_F(CommandsTest, ThePlayerMayFightItself) {
    hero->attack = 2;
    EXPECT_EQ(Command("FIGHT " + std::to_string(hero->id)), 2);
    ASSERT_EQ(hero->eventLog.size(), 2U);
    const std::string label = "Hero (" + std::to_string(hero->id) + ")";
    EXPECT_EQ(hero->eventLog.front(), Entry(*hero, "ATTACK", label + " Damaged " + label));
}

TEST(NoCaseStringTest, SearchesAndComparisonsIgnoreCase) {
    const NoCaseString text("Go aWaY");
    EXPECT_EQ(text.find("AWAY"), 3U);
    EXPECT_EQ(text.find("way"), 4U);
    EXPECT_EQ(text, NoCaseString("GO AWAY"));
    // The third letters decide, c before d. A comparison by character code would put the capital A
    // first and turn the order round.
    EXPECT_LT(NoCaseString("abc"), NoCaseString("ABD"));
    // The text shares only "WA" with the word sought and goes on with Y, so a partial match is not
    // reported.
    EXPECT_EQ(text.find("WAIT"), NoCaseString::npos);
}

}  // namespace
