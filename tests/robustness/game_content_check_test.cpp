// The game content check puts each input into the file it chooses and the small content into the
// others, whichever file the input before it chose: a Setup in its folder after an input finds
// them so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/check_folder.h"
#include "checks/checks.h"
#include "core/lifetime.h"
#include "game/main_game.h"
#include "platform/fuzz_seam.h"

namespace {

class GameContentCheck : public ::testing::Test {
protected:
    void SetUp() override { platform::UseFuzzShortcuts(true); }
    void TearDown() override { platform::UseFuzzShortcuts(false); }
};

TEST_F(GameContentCheck, AnInputFindsTheSmallContentInTheFilesItDoesNotChoose) {
    const std::string trolls = "\x01(Bots (Troll 1))\n(Troll (LifePoints 3))\n";
    const std::string rockPlayers =
        std::string(1, '\0') + "(PlayerType (Rock))\n(Rock (LifePoints 9))\n";
    const std::vector<std::string> smallBots = {"Orc", "Goblin"};
    const std::vector<std::string> smallPlayers = {"Hero", "Mage"};

    ASSERT_EQ(CheckGameContent(trolls, Depth::kSampled), "");
    GameContentFolder().Setup();
    EXPECT_EQ(theGame.botTypes, std::vector<std::string>{"Troll"});
    EXPECT_EQ(theGame.playerTypes, smallPlayers);

    ASSERT_EQ(CheckGameContent(rockPlayers, Depth::kSampled), "");
    GameContentFolder().Setup();
    EXPECT_EQ(theGame.botTypes, smallBots) << "the bots of the input before are gone";
    EXPECT_EQ(theGame.playerTypes, std::vector<std::string>{"Rock"});

    ASSERT_EQ(CheckGameContent(rockPlayers, Depth::kWhole), "");
    GameContentFolder().Setup();
    EXPECT_EQ(theGame.playerTypes, std::vector<std::string>{"Rock"}) << "the same file again";
}

}  // namespace
