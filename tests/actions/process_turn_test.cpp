// Tests of the export ProcessTurn on a game configured from files of a temporary game folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"

namespace {

// A 20 x 20 x 5 world without special places, a hero of 30 life points and orcs that see two
// cells around them.
constexpr const char* kSettings = "[Settings]\nGridSize=0\nUserTemplate=Hero\nSeed=5\n";
// Plain is the only place type that can be drawn.
constexpr const char* kAreas =
    "(Templates (Plain (Description \"Open\")))\n"
    "(SpecialPlaceTypes (Plain 1.0))\n";
// The hero has life points but no attack, damage or dodging of its own in this file.
constexpr const char* kPlayers =
    "(PlayerType (Hero))\n"
    "(Hero (Description \"The hero\") (LifePoints 30))\n";
// One kind of bot with one template, so the bots of these tests differ in neither kind nor
// template.
constexpr const char* kBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n"
    "(Templates (Plain (Description \"plain\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 5) (Vision 2))\n";

// The folder is a member and is therefore set up before SetUp runs, so its files are in place when
// Configure needs them.
class ProcessTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        theGame.Reset();
        theGame.Configure();
        theGame.Build();
        ASSERT_TRUE(theGame.HasGame());
    }

    void TearDown() override {
        theGame.Reset();
        // The game object is global, so the log limit is put back to unbounded for the tests that
        // follow.
        theGame.logBook.kept = 0;
    }

    Player& Hero() const { return *theGame.player; }
    std::size_t ActorCount() const { return theGame.actors.size(); }

    // The game directory SetUp configures the game from.
    GameFolder folder{{{"setup.cfg", kSettings},
                       {"Area.cfg", kAreas},
                       {"player.cfg", kPlayers},
                       {"bots.cfg", kBots}}};
};

// The answer is -1 for every kind of command, and the unchanged ID counter shows that no object
// was created on the way.
TEST_F(ProcessTurnTest, WithoutAGameNothingHappens) {
    theGame.Reset();
    const int idsBefore = lastObjectId;
    for (const char* command : {static_cast<const char*>(nullptr), "", "WAIT", "8"}) {
        EXPECT_EQ(ProcessTurn(command), -1);
    }
    EXPECT_TRUE(theGame.actors.empty());
    EXPECT_EQ(lastObjectId, idsBefore);
}

// A null and an empty command both skip the player's part and run the turn, which adds between 1
// and 10 bots.
TEST_F(ProcessTurnTest, NoCommandRunsATurnAtOnce) {
    for (const char* command : {static_cast<const char*>(nullptr), ""}) {
        const std::size_t before = ActorCount();
        EXPECT_EQ(ProcessTurn(command), 1);
        EXPECT_GE(ActorCount(), before + 1);
        EXPECT_LE(ActorCount(), before + 10);
        // Every bot of the turn decided once and spent its points.
        for (std::size_t i = 1; i < before; ++i) {
            EXPECT_EQ(theGame.actors[i]->actionPoints, 0);
            EXPECT_FALSE(theGame.actors[i]->eventLog.empty());
        }
        // The turn ends by refilling the player's credit.
        EXPECT_EQ(Hero().actionPoints, 6);
    }
}

// While points remain the answer is that number: 6 - 1 = 5, then 4 - 1 = 3, and a fight with
// nobody leaves the 3. No bot joins or logs anything meanwhile.
TEST_F(ProcessTurnTest, CreditLeftIsReturnedAndNothingElseMoves) {
    const std::size_t before = ActorCount();
    EXPECT_EQ(ProcessTurn("8"), 5);
    Hero().actionPoints = 4;
    EXPECT_EQ(ProcessTurn("-8"), 3);
    EXPECT_EQ(ProcessTurn("FIGHT 99999999999999999999"), 3);
    EXPECT_EQ(ActorCount(), before);
    for (const auto& actor : theGame.actors) {
        EXPECT_TRUE(actor->eventLog.empty());
    }
}

// The step takes the last point, so the bots act before the call returns, and the answer is 1 for
// a living player instead of the 0 points left.
TEST_F(ProcessTurnTest, SpendingTheLastPointRunsTheTurnInTheSameCall) {
    const std::size_t before = ActorCount();
    Hero().actionPoints = 1;
    EXPECT_EQ(ProcessTurn("-8"), 1);
    EXPECT_GT(ActorCount(), before);
    EXPECT_EQ(Hero().actionPoints, 6);

    const std::size_t afterFirst = ActorCount();
    EXPECT_EQ(ProcessTurn("wait"), 1);
    EXPECT_GT(ActorCount(), afterFirst);
}

// Having no life points does not stop the turn from running; it only changes the answer from 1 to
// 0, which differs from the -1 given when there is no game.
TEST_F(ProcessTurnTest, ATurnThatLeavesThePlayerDeadAnswersZero) {
    Hero().CurLP = 0;
    EXPECT_EQ(ProcessTurn("WAIT"), 0);
    EXPECT_EQ(ProcessTurn(""), 0) << "a dead player has no credit: every call runs a turn";
}

}  // namespace
