// The game screen: the low-life mark and the lines of the place the player stands on.
#include "frontend/terminal/game_view.h"

#include <gtest/gtest.h>

#include "frontend/terminal/panels.h"

namespace {

Zone OnPlace(int x, int y, int z, int lifePoints = 30) {
    Zone zone;
    zone.hasGame = true;
    CreatureInfo player;
    player.id = 113;
    player.name = "Delver";
    player.type = CreatureInfo::kPlayerType;
    player.lifePoints = 30;
    player.curLifePoints = lifePoints;
    player.x = x;
    player.y = y;
    player.z = z;
    zone.creatures.push_back(player);
    zone.cells.push_back({x, y, {}, {{z, "LumenPool", "A pool."}}});
    return zone;
}

TEST(GameView, LowLifeAndALongPlaceDescriptionOnTwoLines) {
    Zone zone = OnPlace(4, 9, 3, 10);
    EXPECT_TRUE(LowOnLife(*zone.Player())) << "10 of 30 is a third";
    zone.creatures[0].curLifePoints = 11;
    EXPECT_FALSE(LowOnLife(*zone.Player()));

    Zone place = OnPlace(4, 9, 3);
    place.cells[0].specials[0].description =
        "Pale roots hang heavy with the polished bones of those who came for the fruit, and more "
        "of them hang from the roof, and more again from the walls of the hall.";
    const std::vector<std::string> lines = HereLines(place, 80);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("You are at LumenPool: Pale roots", 0), 0u);
    EXPECT_LE(TextWidth(lines[1]), 80);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "\u2026") << lines[1];
    place.rectW = place.rectH = 10;
    const GameLayout layout = LayOut(place, 80, 24);
    EXPECT_EQ(layout.hereRows, 2);
    EXPECT_EQ(layout.logTop, layout.hereRow + 2);
}

}  // namespace
