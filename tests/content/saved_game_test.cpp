// A saved game of the bundled content loads back with the same creatures: their qualifiers,
// gear and special templates included.
#include <gtest/gtest.h>

#include "bundled_game.h"

namespace {

class SavedBundledGame : public BundledGame {};

TEST_F(SavedBundledGame, LoadsBackWithEveryCreatureItsPlayerSees) {
    StartGame(31, "Hewer");
    for (int turn = 0; turn < 30; ++turn) {
        ProcessTurn("WAIT");
    }
    ProcessTurn("-5");  // down among the creatures, so that the player sees many of them
    ProcessTurn("-5");
    const ZoneView seen = Zone();
    ASSERT_GE(seen.actors.size(), 5u);
    const std::string before = InfoBlocks(ZoneText());

    Save();
    ASSERT_EQ(LoadSave(), 0);
    EXPECT_EQ(InfoBlocks(ZoneText()), before);
}

}  // namespace
