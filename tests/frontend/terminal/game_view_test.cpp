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

    // A creature in the cell takes the second row; the place keeps the first, cut with its mark.
    CreatureInfo company = place.creatures[0];
    company.id = 7;
    company.type = 1;
    company.curLifePoints = 5;
    place.creatures.push_back(company);
    place.fightTargets = {7};
    const std::vector<std::string> first = HereLines(place, 80, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].substr(first[0].size() - 3), "\u2026") << first[0];
    const GameLayout crowded = LayOut(place, 80, 24);
    EXPECT_EQ(crowded.hereRows, 2);
    EXPECT_EQ(crowded.logTop, layout.logTop);
}

// The layout: the map box spans the sight at an edge of the world as inside it, with room for
// its title; a taller terminal gives both the creature list and the log more rows.
TEST(GameView, TheLayoutKeepsTheMapBoxAndFillsALargerTerminal) {
    Zone inside = OnPlace(20, 20, 9);
    inside.cells.clear();
    inside.vision = 3;
    inside.rectX = inside.rectY = 17;
    inside.rectW = inside.rectH = 6;
    Zone corner = inside;
    corner.creatures[0].x = corner.creatures[0].y = 39;
    corner.rectX = corner.rectY = 36;
    corner.rectW = corner.rectH = 3;  // the world of 40 cells ends after 39
    for (const auto& [width, height] : {std::pair{80, 24}, std::pair{120, 40}}) {
        const GameLayout middle = LayOut(inside, width, height);
        const GameLayout edge = LayOut(corner, width, height);
        EXPECT_EQ(middle.mapRows, 7);
        EXPECT_EQ(middle.mapColumns, 7);
        EXPECT_EQ(edge.mapRows, middle.mapRows);
        EXPECT_EQ(edge.mapColumns, middle.mapColumns);
        EXPECT_EQ(edge.logTop, middle.logTop);
        EXPECT_EQ(middle.logTop + 1 + middle.logRows, height - 1) << "the log reaches the message";
        EXPECT_GE(middle.listRows, middle.mapRows + 1);
    }
    // A few creatures: the list beside the map, the log right below it. A crowd: the list
    // takes more rows of a taller terminal, never more than it holds.
    EXPECT_EQ(LayOut(inside, 120, 40).logTop, LayOut(inside, 80, 24).logTop);
    Zone crowd = inside;
    for (int id = 2; id <= 31; ++id) {
        CreatureInfo creature = crowd.creatures[0];
        creature.id = id;
        creature.type = 1;
        crowd.creatures.push_back(creature);
    }
    const GameLayout small = LayOut(crowd, 80, 24);
    const GameLayout large = LayOut(crowd, 120, 40);
    EXPECT_EQ(small.listRows, 8);
    EXPECT_EQ(large.listRows, 13);
    EXPECT_GT(large.logRows, small.logRows);
    EXPECT_GE(small.logRows, 10);
    crowd.creatures.resize(11);
    EXPECT_EQ(LayOut(crowd, 120, 40).listRows, 10) << "as many rows as creatures";

    // A sight of one cell: the box is wide enough for " Level 9 " in its top line.
    Zone narrow = OnPlace(0, 0, 9);
    narrow.vision = 0;
    narrow.rectW = narrow.rectH = 0;
    EXPECT_GE(LayOut(narrow, 80, 24).mapColumns * 2 + 1 - 2, TextWidth(" Level 9 "));
}

}  // namespace
