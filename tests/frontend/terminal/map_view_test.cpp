// The map: one glyph per cell with +Y at the top, and the window around the player.
#include "frontend/terminal/map_view.h"

#include <gtest/gtest.h>

namespace {

CreatureInfo Creature(int id, int type, int x, int y, int z) {
    CreatureInfo creature;
    creature.id = id;
    creature.type = type;
    creature.x = x;
    creature.y = y;
    creature.z = z;
    creature.curLifePoints = 1;
    return creature;
}

// A rectangle of 3 × 2 cells from (10, 20); the player (ID 1) at (11, 20) on level 2.
Zone SmallZone() {
    Zone zone;
    zone.hasGame = true;
    zone.vision = 1;
    zone.rectX = 10;
    zone.rectY = 20;
    zone.rectW = 2;
    zone.rectH = 1;
    for (int y = 20; y <= 21; ++y) {
        for (int x = 10; x <= 12; ++x) {
            zone.cells.push_back({x, y, {}, {}});
        }
    }
    zone.creatures.push_back(Creature(1, 2, 11, 20, 2));
    zone.cells[1].creatureIds = {1};
    return zone;
}

TEST(MapView, YGrowsUpTheScreenAndXToTheRight) {
    Zone zone = SmallZone();
    zone.creatures.push_back(Creature(7, 1, 12, 21, 2));
    zone.cells[5].creatureIds = {7};
    const MapView map = BuildMapView(zone, 10, 10);
    EXPECT_EQ(map.firstX, 10);
    EXPECT_EQ(map.topY, 21);
    EXPECT_EQ(map.Text(), (std::vector<std::string>{"..1", ".@."}));
    EXPECT_EQ(map.At(1, 1).kind, GlyphKind::Player);
    EXPECT_EQ(map.At(2, 0).kind, GlyphKind::CreatureHere);
}

TEST(MapView, CountsCreaturesAndTellsTheirLevel) {
    Zone zone = SmallZone();
    for (int id = 10; id < 20; ++id) {
        zone.creatures.push_back(Creature(id, 1, 10, 21, id < 19 ? 3 : 2));
        zone.cells[3].creatureIds.push_back(id);
    }
    zone.creatures.push_back(Creature(30, 1, 12, 20, 4));
    zone.creatures.push_back(Creature(31, 1, 12, 20, 0));
    zone.cells[2].creatureIds = {30, 31};
    zone.creatures.push_back(Creature(40, 1, 11, 20, 3));
    zone.cells[1].creatureIds = {40, 1};

    const MapView map = BuildMapView(zone, 3, 2, 30);
    EXPECT_EQ(map.Text(), (std::vector<std::string>{"+..", ".@2"}));
    EXPECT_EQ(map.At(0, 0).kind, GlyphKind::CreatureHere) << "one of ten is on level 2";
    EXPECT_EQ(map.At(2, 1).kind, GlyphKind::CreatureElsewhere);
    EXPECT_TRUE(map.At(2, 1).selected);
    EXPECT_FALSE(map.At(0, 0).selected);
    EXPECT_EQ(map.At(1, 1).kind, GlyphKind::PlayerInCompany);
}

TEST(MapView, SpecialPlacesShowWhereTheyLieFromThePlayersLevel) {
    Zone zone = SmallZone();
    zone.cells[0].specials = {{1, "Shrine", ""}, {3, "Pool", ""}};
    zone.cells[2].specials = {{3, "Pool", ""}, {4, "Gate", ""}};
    zone.cells[3].specials = {{2, "Vault", ""}};
    zone.cells[4].specials = {{0, "Well", ""}};
    zone.cells[4].creatureIds = {};
    const MapView map = BuildMapView(zone, 3, 2);
    EXPECT_EQ(map.Text(), (std::vector<std::string>{"*'.", "'@,"}));
    EXPECT_EQ(map.At(0, 0).kind, GlyphKind::SpecialHere);
    EXPECT_EQ(map.At(0, 1).kind, GlyphKind::SpecialAbove);
    EXPECT_EQ(map.At(2, 1).kind, GlyphKind::SpecialBelow);
}

TEST(MapView, ALargerRectangleIsCutToAWindowAroundThePlayer) {
    Zone zone;
    zone.hasGame = true;
    zone.rectX = 0;
    zone.rectY = 0;
    zone.rectW = 20;
    zone.rectH = 20;
    for (int y = 0; y <= 20; ++y) {
        for (int x = 0; x <= 20; ++x) {
            zone.cells.push_back({x, y, {}, {}});
        }
    }
    struct Case {
        int x, y;
        int firstX, topY;
    };
    const Case cases[] = {
        {10, 10, 8, 11},   // centred
        {0, 0, 0, 3},      // at the low edges the window stops at the rectangle
        {20, 20, 16, 20},  // and at the high edges too
    };
    for (const Case& c : cases) {
        zone.creatures = {Creature(1, 2, c.x, c.y, 0)};
        const MapView map = BuildMapView(zone, 5, 4);
        EXPECT_EQ(map.columns, 5);
        EXPECT_EQ(map.rows, 4);
        EXPECT_EQ(map.firstX, c.firstX) << c.x;
        EXPECT_EQ(map.topY, c.topY) << c.y;
        EXPECT_EQ(map.At(c.x - map.firstX, map.topY - c.y).glyph, '@');
    }
}

TEST(MapView, NoGameGivesNoMap) {
    EXPECT_EQ(BuildMapView(Zone{}, 10, 10).columns, 0);
    Zone zone = SmallZone();
    zone.creatures.clear();
    EXPECT_TRUE(BuildMapView(zone, 10, 10).glyphs.empty());
}

}  // namespace
