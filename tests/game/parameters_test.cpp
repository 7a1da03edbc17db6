// Tests of Parameters: reading bots.cfg and player.cfg, the weighted type draws, GetTemplate.
#include "game/parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "game/main_game.h"
#include "game_folder.h"

namespace {

namespace fs = std::filesystem;

// The entries cover the special cases: Orc is listed twice with different weights, Goblin and
// Plain have no weight, and Sword is defined twice with different attacks.
const char* const kBots =
    "; bot types with their weights\n"
    "(Bots (Orc 0) (Goblin) (Orc 3.5))\n"
    "(SpecialTemplates (Plain) (Poisoned 2))\n"
    "(Templates (Sword (Attack 2 (Dice 6)))\n"
    "           (Shield (LifePoints 3))\n"
    "           (Sword (Attack 9)))\n"
    "(Orc (Description \"An orc\") (Template Sword))\n";
// Hero has two templates, of which the first must win, and Mage is a type with no template at all.
const char* const kPlayer =
    "(PlayerType (Hero) (Mage))\n"
    "(Templates (Hero (LifePoints 20)) (Hero (LifePoints 1)))\n";

// A game directory of its own with data/cfg written by the test; basePath points at it.
class ParametersTest : public ::testing::Test {
protected:
    void WriteConfig(const char* bots, const char* player) const {
        folder.WriteConfig("bots.cfg", bots);
        folder.WriteConfig("player.cfg", player);
    }

    // Draws that can only come out one way: every other weight is 0.
    static std::vector<int> Draws(RanDiscrete& draw) {
        std::vector<int> indices;
        // Twenty draws make a wrong weight show: if another entry had an equal share, all twenty
        // would agree by chance only about once in a million runs.
        for (int i = 0; i < 20; ++i) {
            indices.push_back(draw.Next());
        }
        return indices;
    }

    GameFolder folder;
};

TEST_F(ParametersTest, IsEmptyUntilTheFirstBuild) {
    Parameters parameters;
    EXPECT_TRUE(parameters.botTypes.empty());
    EXPECT_TRUE(parameters.playerTypes.empty());
    EXPECT_TRUE(parameters.botTemplates.empty());
    // Constructing the object reads no file; that happens in Build.
    EXPECT_FALSE(parameters.botsCfg.IsLoaded());
}

TEST_F(ParametersTest, BuildReadsTypesInFileOrderAndKeepsTheFirstTemplateOfAName) {
    WriteConfig(kBots, kPlayer);
    Parameters parameters;
    parameters.Build();

    const std::vector<std::string> bots = {"Orc", "Goblin", "Orc"};
    const std::vector<std::string> specials = {"Plain", "Poisoned"};
    const std::vector<std::string> players = {"Hero", "Mage"};
    // Orc stays in the list twice because a draw gives an index into it, so each entry must keep
    // its own place and weight.
    EXPECT_EQ(parameters.botTypes, bots);
    EXPECT_EQ(parameters.specialTypes, specials);
    EXPECT_EQ(parameters.playerTypes, players);
    ASSERT_EQ(parameters.botTemplates.size(), 2U);
    // A template is stored with its outer parentheses and name, whereas FindComb below gives only
    // what follows the name.
    EXPECT_EQ(parameters.botTemplates.at("Sword"), "(Sword (Attack 2 (Dice 6)))");
    EXPECT_EQ(parameters.botTemplates.at("Shield"), "(Shield (LifePoints 3))");
    ASSERT_EQ(parameters.playerTemplates.size(), 1U);
    EXPECT_EQ(parameters.playerTemplates.at("Hero"), "(Hero (LifePoints 20))");
    EXPECT_EQ(parameters.botsCfg.FindComb("Orc"), "(Description \"An orc\") (Template Sword)");
}

TEST_F(ParametersTest, EachEntryDrawsWithItsOwnWeightAndNoNumberIsWeightZero) {
    WriteConfig(kBots, kPlayer);
    Parameters parameters;
    parameters.Build();
    // Only the second Orc (index 2) and Poisoned (index 1) have a weight above 0.
    EXPECT_EQ(Draws(parameters.botTypeDist), std::vector<int>(20, 2));
    EXPECT_EQ(Draws(parameters.specialDist), std::vector<int>(20, 1));
}

TEST_F(ParametersTest, SecondBuildHoldsEveryEntryOnceAndMissingFilesEmptyTheLists) {
    WriteConfig(kBots, kPlayer);
    Parameters parameters;
    parameters.Build();
    parameters.Build();
    // Build has to clear the lists before it reads; appending would give 6 bot types here.
    EXPECT_EQ(parameters.botTypes.size(), 3U);
    EXPECT_EQ(parameters.specialTypes.size(), 2U);
    EXPECT_EQ(parameters.playerTypes.size(), 2U);
    EXPECT_EQ(parameters.botTemplates.size(), 2U);
    EXPECT_EQ(parameters.playerTemplates.size(), 1U);

    // This removes both config files, so the next Build must drop the old content and not keep it.
    fs::remove_all(folder / "data");
    parameters.Build();
    EXPECT_TRUE(parameters.botTypes.empty());
    EXPECT_TRUE(parameters.specialTypes.empty());
    EXPECT_TRUE(parameters.playerTypes.empty());
    EXPECT_TRUE(parameters.botTemplates.empty());
    EXPECT_TRUE(parameters.playerTemplates.empty());
    // With botTypes empty, index 0 names no entry, so code that draws a type must check for an
    // empty list before using the index.
    EXPECT_EQ(parameters.botTypeDist.Next(), 0) << "an empty draw gives index 0";
}

TEST_F(ParametersTest, GetTemplateGivesTheStoredTextOrEmptyAndNeverAdds) {
    WriteConfig(kBots, kPlayer);
    Parameters parameters;
    parameters.Build();
    EXPECT_EQ(parameters.GetTemplate("Shield"), "(Shield (LifePoints 3))");
    EXPECT_EQ(parameters.GetTemplate("Hero"), "") << "player templates are not item templates";
    EXPECT_EQ(parameters.GetTemplate("Nowhere"), "");
    // Checked after two failed lookups: a lookup that inserted missing names would have raised the
    // count to 4.
    EXPECT_EQ(parameters.botTemplates.size(), 2U);
}

TEST_F(ParametersTest, ItemTemplatesComeFromTheGamesTemplates) {
    WriteConfig(kBots, kPlayer);
    // The qualified call loads only the templates; plain theGame.Build() is the call that NewGame
    // uses to make a world.
    theGame.Parameters::Build();
    EXPECT_EQ(theGame.GetTemplate("Sword"), "(Sword (Attack 2 (Dice 6)))");
    // theGame is shared by all tests in the program and this fixture has no TearDown to restore
    // it, so the test empties the templates itself by building without files.
    fs::remove_all(folder / "data");
    theGame.Parameters::Build();  // leaves the game's templates empty again
    EXPECT_EQ(theGame.GetTemplate("Sword"), "");
}

}  // namespace
