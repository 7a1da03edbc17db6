// Tests of the bots' decision: wander, idle, chase, fight, the training first, and the log.
#include <gtest/gtest.h>

#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game_fixture.h"
#include "utils/random.h"

namespace {

// The orc stands at (10, 10, 2) with vision 4 (X and Y 6 to 14, Z 1 to 4) and 6 action points.
class BotTest : public HandBuiltGame {
protected:
    void SetUp() override {
        HandBuiltGame::SetUp();
        orc = &AddBot(10, 10, 2);
        orc->vision = 4;
    }

    // One decision as the turn makes it, on the bot's own action points.
    void Decide() { EXPECT_FALSE(orc->Act(orc->actionPoints)); }

    static std::string Label(const Actor& actor) {
        return actor.templateName + " (" + std::to_string(actor.id) + ")";
    }

    Bot* orc = nullptr;
};

TEST_F(BotTest, ABotThatSeesNobodyTakesOneRandomStepLevelFirstThenYThenX) {
    orc->MoveTo(theGame, 10, 10, 1);
    AddPlayer(10, 10, 0);           // in sight, but the top level is neither chased nor attacked
    constexpr double kSeed = 18.0;  // three different offsets, so their order shows
    Random::Set(kSeed);
    Uniform source;
    RanGen gen(source);
    const int dz = static_cast<int>(gen.Next(3)) - 1;
    const int dy = static_cast<int>(gen.Next(3)) - 1;
    const int dx = static_cast<int>(gen.Next(3)) - 1;
    ASSERT_TRUE(dz != dy && dy != dx && dz != dx);
    Random::Set(kSeed);

    Decide();
    ExpectAt(*orc, 10 + dx, 10 + dy, 1 + dz);
    EXPECT_EQ(orc->actionPoints, 0);
    ASSERT_EQ(orc->eventLog.size(), 1U);
    EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "MOVEMENT", "wondered around"));
}

TEST_F(BotTest, ABotWithoutPointsForAStepGetsLazy) {
    orc->Movement = 7;
    Decide();
    ExpectAt(*orc, 10, 10, 2);
    EXPECT_EQ(orc->actionPoints, 0);
    ASSERT_EQ(orc->eventLog.size(), 1U);
    EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "NOTHING", "Just got lazy for a while"));

    // The same while chasing.
    orc->actionPoints = 6;
    AddBot(12, 10, 2);
    Decide();
    ExpectAt(*orc, 10, 10, 2);
    EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "NOTHING", "Just got lazy for a while"));
}

TEST_F(BotTest, ThePlayerIsChasedBeforeANearerBot) {
    AddBot(11, 10, 2);
    const Player& hero = AddPlayer(13, 10, 2);
    Decide();
    ExpectAt(*orc, 11, 10, 2);
    EXPECT_EQ(orc->actionPoints, 0);
    ASSERT_EQ(orc->eventLog.size(), 1U);
    EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "MOVE TO", "target " + Label(hero)));
}

TEST_F(BotTest, WithoutThePlayerInSightTheNearestIsChasedTiesByListOrder) {
    AddBot(14, 14, 2);
    const Bot& south = AddBot(10, 8, 2);
    AddBot(8, 10, 2);
    Decide();
    ExpectAt(*orc, 10, 9, 2);
    EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "MOVE TO", "target " + Label(south)));
}

TEST_F(BotTest, TheOtherListOrderChasesTheOtherOfTwoEqualTargets) {
    AddBot(8, 10, 2);
    AddBot(10, 8, 2);
    Decide();
    ExpectAt(*orc, 9, 10, 2);
}

TEST_F(BotTest, ATargetOnAnotherLevelOfTheSameColumnIsChasedVertically) {
    AddBot(10, 10, 4);
    Decide();
    ExpectAt(*orc, 10, 10, 3);
}

TEST_F(BotTest, ABotInThePlayersCellSaysSoAndAttacks) {
    const Player& hero = AddPlayer(10, 10, 2);
    orc->attack = 1;
    Decide();
    ExpectAt(*orc, 10, 10, 2);
    EXPECT_EQ(orc->actionPoints, 0);
    ASSERT_EQ(orc->eventLog.size(), 2U);
    EXPECT_EQ(orc->eventLog[1], Entry(*orc, "COMBAT", "Fight against " + Label(hero)));
    EXPECT_EQ(orc->eventLog[0], Entry(*orc, "ATTACK", Label(*orc) + " Damaged " + Label(hero)));
    EXPECT_EQ(hero.eventLog.size(), 1U);
}

TEST_F(BotTest, TrainingComesFirstAndMayLeaveTooLittleForAnAttack) {
    const Player& hero = AddPlayer(10, 10, 2);
    orc->attack = 1;
    orc->pxp = 5;
    orc->actionPoints = 5;
    Decide();
    EXPECT_EQ(orc->ip, 5);
    EXPECT_EQ(orc->pxp, 0);
    EXPECT_EQ(orc->actionPoints, 0);
    EXPECT_TRUE(orc->eventLog.empty());
    EXPECT_TRUE(hero.eventLog.empty());

    // With 6 points the training leaves 4, enough for the attack.
    orc->pxp = 5;
    orc->actionPoints = 6;
    Decide();
    EXPECT_EQ(orc->ip, 10);
    EXPECT_EQ(orc->eventLog.size(), 2U);
}

// With too few points to step or strike (as the dead, that have none, still training their
// practice) the decision trains and idles, whatever it sees, except that a target in its own cell
// makes it log nothing. No step is taken and no die is drawn.
TEST_F(BotTest, ABotWithTooFewPointsToStepOrStrikeTrainsAndIdlesUnlessItsTargetIsHere) {
    struct Case {
        const char* what;
        int x, y, z;
        int lifePoints;  // of the other, a bot
        bool lazy;
    };
    const Case cases[] = {
        {"nobody in sight", -1, -1, -1, 0, true},
        {"a living bot a cell away", 11, 10, 2, 5, true},
        {"a living bot in its cell", 10, 10, 2, 5, false},
        {"a dead bot in its cell", 10, 10, 2, 0, true},
        {"a living bot out of sight", 20, 10, 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.x >= 0) {
            Bot& other = AddBot(c.x, c.y, c.z, "Goblin");
            other.CurLP = c.lifePoints;
        }
        orc->Movement = 7;
        orc->pxp = 5;
        orc->actionPoints = 3;
        Random::Set(4.0);
        Uniform source;
        RanGen gen(source);
        const auto untouched = gen.Next(1000);
        Random::Set(4.0);

        Decide();
        ExpectAt(*orc, 10, 10, 2);
        EXPECT_EQ(orc->ip, 5);
        EXPECT_EQ(orc->actionPoints, 0);
        ASSERT_EQ(orc->eventLog.size(), c.lazy ? 1U : 0U);
        if (c.lazy) {
            EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "NOTHING", "Just got lazy for a while"));
        }
        EXPECT_EQ(sharedGen.Next(1000), untouched);
    }

    // A player in sight is its target before a bot in its cell.
    TearDown();
    SetUp();
    AddBot(10, 10, 2, "Goblin").CurLP = 5;
    AddPlayer(12, 10, 2);
    orc->Movement = 7;
    orc->actionPoints = 3;
    Decide();
    EXPECT_EQ(orc->eventLog.size(), 1U);
}

}  // namespace
