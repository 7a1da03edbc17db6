// Tests of the game object: a new game, reset, the turn, the seed and the position dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_fixture.h"
#include "platform/fuzz_seam.h"
#include "world/area.h"

namespace {

using MainGameTest = GameFixture;

// Each actor's name and cell, in turn order.
std::vector<std::tuple<std::string, int, int, int>> Layout() {
    std::vector<std::tuple<std::string, int, int, int>> layout;
    for (const auto& actor : theGame.actors) {
        const TArea* cell = actor->location;
        // The cell is dereferenced unchecked, so every actor must stand on an area when this runs.
        // IDs are left out because they keep counting from game to game and would make two equal
        // games differ.
        layout.emplace_back(actor->GetIDStr(), cell->X, cell->Y, cell->Z);
    }
    return layout;
}

// The search starts from 0, so an empty game, or one holding only negative IDs, gives 0. Only the
// actors themselves are looked at, not the parts they own.
int HighestId() {
    int highest = 0;
    for (const auto& actor : theGame.actors) {
        highest = std::max(highest, actor->id);
    }
    return highest;
}

TEST_F(MainGameTest, NewGamePutsThePlayerFirstOnTopAndOneBotPerHundredAreasBelow) {
    NewGame();
    ASSERT_TRUE(theGame.HasGame());
    ASSERT_EQ(theGame.Areas().size(), 2000U);
    // The player plus 2000 / 100 = 20 bots.
    ASSERT_EQ(theGame.actors.size(), 21U);
    EXPECT_EQ(theGame.actors[0].get(), theGame.player);
    EXPECT_EQ(theGame.player->templateName, "Hero") << "the UserTemplate setting";
    EXPECT_EQ(theGame.dieX->sides, 19);
    EXPECT_EQ(theGame.dieY->sides, 19);
    EXPECT_EQ(theGame.dieZ->sides, 2);

    for (std::size_t i = 0; i < theGame.actors.size(); ++i) {
        const Actor& actor = *theGame.actors[i];
        SCOPED_TRACE("actor " + std::to_string(i));
        ASSERT_NE(actor.location, nullptr);
        EXPECT_GE(actor.location->X, 1);
        EXPECT_LE(actor.location->X, 19);
        EXPECT_GE(actor.location->Y, 1);
        EXPECT_LE(actor.location->Y, 19);
        if (i == 0) {
            EXPECT_EQ(actor.location->Z, 0);
        } else {
            EXPECT_EQ(actor.GetType(), 1);
            EXPECT_GE(actor.location->Z, 2);
            EXPECT_LE(actor.location->Z, 3);
        }
    }
}

// The fuzz targets' shortcut: the same generation on 8 x 8 areas a level, so 3 bots; off again,
// the next game has its full size.
TEST_F(MainGameTest, TheFuzzShortcutsMakeNewGamesSmallUntilTurnedOff) {
    platform::UseFuzzShortcuts(true);
    NewGame();
    // The switch is global and outlasts the game, so it goes off before the checks; the game
    // already built keeps its small grid.
    platform::UseFuzzShortcuts(false);
    EXPECT_EQ(theGame.SizeX(), 8);
    EXPECT_EQ(theGame.SizeY(), 8);
    EXPECT_EQ(theGame.SizeZ(), 5);
    // 8 * 8 * 5 = 320 areas, and 320 / 100 rounds down to 3 bots; the player makes 4.
    EXPECT_EQ(theGame.actors.size(), 4U);
    NewGame();
    EXPECT_EQ(theGame.Areas().size(), 2000U);
}

TEST_F(MainGameTest, IdsOfTheNextGameContinueAfterThoseOfTheLast) {
    NewGame();
    const int highest = HighestId();
    NewGame();
    EXPECT_GT(theGame.player->id, highest);
    // The registry has to give the new player, not an object of the game that was just replaced.
    EXPECT_EQ(objectRegistry.Find(theGame.player->id), theGame.player);
}

TEST_F(MainGameTest, ResetEmptiesTheGameAndKeepsTheTemplates) {
    NewGame();
    theGame.Reset();
    EXPECT_FALSE(theGame.HasGame());
    EXPECT_TRUE(theGame.actors.empty());
    EXPECT_EQ(theGame.dieX, nullptr);
    EXPECT_EQ(theGame.dieY, nullptr);
    EXPECT_EQ(theGame.dieZ, nullptr);
    EXPECT_EQ(theGame.SizeX(), 0);
    EXPECT_EQ(objectRegistry.Size(), 0U);
    EXPECT_EQ(theGame.botTypes.size(), 2U);
    // Both calls must cope with an emptied game: SpawnBot gives null, RunTurn gives false, and
    // neither may leave an actor behind.
    EXPECT_EQ(theGame.SpawnBot(), nullptr) << "no dice, no place for a bot";
    EXPECT_FALSE(theGame.RunTurn());
    EXPECT_TRUE(theGame.actors.empty());
}

TEST_F(MainGameTest, ATurnKeepsTheDeadAndAddsOneToTenBots) {
    NewGame();
    Actor& deadBot = *theGame.actors[1];
    Kill(deadBot);
    // Counted after the kill, so the dead bot is included in both bounds below.
    std::size_t before = theGame.actors.size();
    EXPECT_TRUE(theGame.RunTurn());
    EXPECT_GE(theGame.actors.size(), before + 1);
    EXPECT_LE(theGame.actors.size(), before + 10);
    // The reference stays valid while the list grows, because the vector holds owning pointers and
    // moves those, not the actors.
    EXPECT_EQ(theGame.actors[1].get(), &deadBot);
    EXPECT_EQ(deadBot.actionPoints, 0);
    EXPECT_EQ(theGame.player->actionPoints, 8) << "the Hero's ActionCredit";

    Kill(*theGame.player);
    EXPECT_FALSE(theGame.RunTurn());
    EXPECT_FALSE(theGame.RunTurn()) << "nothing brings this player back";
    EXPECT_EQ(theGame.actors[0].get(), theGame.player);
}

TEST_F(MainGameTest, TheSeedSettingGivesTheSameGame) {
    NewGame();
    theGame.RunTurn();
    const auto first = Layout();
    NewGame();
    theGame.RunTurn();
    // Configure seeds again from Seed=42 in each NewGame, so world, bots and one turn of draws
    // must repeat exactly.
    EXPECT_EQ(Layout(), first);
}

// A load sets the running game aside in another game object and, when it fails, empties the game
// object and swaps the running game back: the logs read as before, their dates and the labels
// they name included, and keep to the same limit.
TEST_F(MainGameTest, AGameSetAsideAndBackKeepsWhatItsLogsName) {
    WriteSettings("Hero", 42, "EventLogLimit=7\n");
    NewGame();
    for (int turn = 0; turn < 12; ++turn) {
        theGame.RunTurn();
    }
    std::string logs;
    for (const auto& actor : theGame.actors) {
        logs += actor->EventLogText();
    }
    // Without this check, two empty log texts would compare equal and the test would prove
    // nothing.
    ASSERT_NE(logs.find("<Date>"), std::string::npos);

    MainGame aside;
    // The new object holds no game, so the swap leaves theGame empty and the Reset that follows
    // must not touch what was set aside.
    aside.SwapGame(theGame);
    theGame.Reset();
    theGame.SwapGame(aside);
    std::string back;
    for (const auto& actor : theGame.actors) {
        back += actor->EventLogText();
    }
    EXPECT_EQ(back, logs);
    EXPECT_EQ(theGame.logBook.kept, 7);
}

TEST_F(MainGameTest, ConfigureReadsTheEventLogLimit) {
    WriteSettings("Hero", 42, "EventLogLimit=5\n");
    theGame.Configure();
    EXPECT_EQ(theGame.logBook.kept, 5);
    WriteSettings("Hero", 42);
    theGame.Configure();
    // The rewritten file has no EventLogLimit line, so the limit must fall back to 0 and not stay
    // at the earlier 5.
    EXPECT_EQ(theGame.logBook.kept, 0);
}

TEST_F(MainGameTest, GridsTooSmallForTheirDiceGetDiceOfOneSide) {
    theGame.Parameters::Build();
    LoadText("(Workarea (1 1 1))\n(Player (IDStr \"Hero\") (ID 3) (Position 4 4 4))\n");
    // Elsewhere an X size of 4 gives a die of 3 sides; a size of 1 would give 0 sides by that
    // rule, so the count is held at 1.
    EXPECT_EQ(theGame.dieX->sides, 1);
    EXPECT_EQ(theGame.dieY->sides, 1);
    EXPECT_EQ(theGame.dieZ->sides, 1);
    Actor* bot = theGame.SpawnBot();
    ASSERT_NE(bot, nullptr);
    // The only cell is (0, 0, 0), while a die of one side can only roll 1, so the bot's position
    // has to be pulled back into the grid.
    EXPECT_EQ(bot->location, theGame.AreaAt(0, 0, 0)) << "clamped into the grid";
    EXPECT_EQ(theGame.player->location, theGame.AreaAt(0, 0, 0));
}

}  // namespace
