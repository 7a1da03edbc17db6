// The map: one glyph per cell with +Y at the top, and the window around the player.
#include "frontend/terminal/map_view.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// A rectangle of 3 × 2 cells from (10, 20); the player (ID 1) at (11, 20) on level 2. Its
// vision of 0 leaves the size to the rectangle.
Zone SmallZone() {
    Zone zone;
    zone.hasGame = true;
    zone.vision = 0;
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

// The zone the library writes for a player at (x, y) in a world of size × size cells: the
// rectangle starts vision cells before the player, or at 0, and is 2 × vision + 1 cells across
// unless the world ends first.
Zone ZoneInWorld(int size, int vision, int x, int y) {
    Zone zone;
    zone.hasGame = true;
    zone.vision = vision;
    zone.rectX = std::max(0, x - vision);
    zone.rectY = std::max(0, y - vision);
    zone.rectW = std::min(zone.rectX + 2 * vision, size - 1) - zone.rectX;
    zone.rectH = std::min(zone.rectY + 2 * vision, size - 1) - zone.rectY;
    for (int cy = zone.rectY; cy <= zone.rectY + zone.rectH; ++cy) {
        for (int cx = zone.rectX; cx <= zone.rectX + zone.rectW; ++cx) {
            zone.cells.push_back({cx, cy, {}, {}});
        }
    }
    zone.creatures = {Creature(1, 2, x, y, 0)};
    return zone;
}

// At every edge of the world the map keeps the span of the player's sight and the player in its
// middle, the cells beyond the edge blank: the low edges as the high ones.
TEST(MapView, TheMapKeepsItsSizeAtEveryEdgeOfTheWorld) {
    struct Case {
        const char* where;
        int x, y;
        std::vector<std::string> text;
    };
    const Case cases[] = {
        {"inside", 5, 5, {".....", ".....", "..@..", ".....", "....."}},
        {"east", 9, 5, {"...  ", "...  ", "..@  ", "...  ", "...  "}},
        {"west", 0, 5, {"  ...", "  ...", "  @..", "  ...", "  ..."}},
        {"north", 5, 9, {"     ", "     ", "..@..", ".....", "....."}},
        {"south", 5, 0, {".....", ".....", "..@..", "     ", "     "}},
        {"south-west", 1, 0, {" ....", " ....", " .@..", "     ", "     "}},
        {"north-east", 9, 9, {"     ", "     ", "..@  ", "...  ", "...  "}},
    };
    for (const Case& c : cases) {
        const MapView map = BuildMapView(ZoneInWorld(10, 2, c.x, c.y), 20, 20);
        EXPECT_EQ(map.Text(), c.text) << c.where;
        EXPECT_EQ(map.At(c.x - map.firstX, map.topY - c.y).kind, GlyphKind::Player) << c.where;
    }
    EXPECT_EQ(BuildMapView(ZoneInWorld(10, 2, 9, 9), 20, 20).At(4, 0).kind, GlyphKind::Beyond);
    // A world smaller than the sight: all of it, and blanks to the span.
    EXPECT_EQ(BuildMapView(ZoneInWorld(2, 2, 1, 0), 20, 20).Text(),
              (std::vector<std::string>{"     ", " ..  ", " .@  ", "     ", "     "}));
    // A room smaller than the sight still cuts the map to a window.
    EXPECT_EQ(BuildMapView(ZoneInWorld(10, 2, 9, 9), 3, 3).columns, 3);
}

TEST(MapView, NoGameGivesNoMap) {
    EXPECT_EQ(BuildMapView(Zone{}, 10, 10).columns, 0);
    Zone zone = SmallZone();
    zone.creatures.clear();
    EXPECT_TRUE(BuildMapView(zone, 10, 10).glyphs.empty());
}

}  // namespace
