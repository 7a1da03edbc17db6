// Coordinates, TArea and SpecialArea: distances, the place line and the type names.
#include "world/area.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "world_fixture.h"

namespace {

// Makes a placed coordinate in one expression, so that the table of distances can be written as
// plain rows.
Coordinates At(int x, int y, int z) {
    Coordinates c;
    c.SetCoord(x, y, z);
    return c;
}

struct DistanceCase {
    Coordinates a;
    Coordinates b;
    int expected;
};

// The root of the planar part is cut to a whole number before the difference in levels is added.
// From (-2, -2, -1) to (2, 1, 1) the plane gives sqrt(16 + 9) = 5 and the levels give 2, so 7.
TEST(CoordinatesTest, DistanceIsTruncatedPlanarRootPlusLevels) {
    const DistanceCase cases[] = {
        {At(3, 4, 2), At(3, 4, 2), 0},
        {At(0, 0, 0), At(1, 0, 0), 1},
        {At(0, 0, 0), At(1, 1, 0), 1},  // sqrt 2
        {At(0, 0, 0), At(2, 2, 0), 2},  // sqrt 8
        {At(0, 0, 0), At(1, 0, 1), 2},
        {At(0, 0, 0), At(3, 4, 0), 5},
        {At(0, 0, 5), At(0, 0, 2), 3},
        {At(-2, -2, -1), At(2, 1, 1), 7},
        {At(-1000000, 0, 0), At(1000000, 0, 0), 2000000},
        // Differences beyond 32 bits neither overflow nor wrap; the result stops at INT_MAX.
        {At(INT_MIN, INT_MIN, 0), At(INT_MAX, INT_MAX, 0), INT_MAX},
        {At(0, 0, INT_MIN), At(0, 0, INT_MAX), INT_MAX},
        {At(INT_MIN, 0, INT_MIN), At(INT_MAX, 0, INT_MAX), INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Distance(c.b), c.expected) << c.a.X << "," << c.a.Y << "," << c.a.Z << " to "
                                                 << c.b.X << "," << c.b.Y << "," << c.b.Z;
        // The distance must be the same in both directions, also for the rows that stop at
        // INT_MAX.
        EXPECT_EQ(c.b.Distance(c.a), c.expected) << "reversed";
    }
}

TEST(AreaTest, NewAreaIsAtOriginUntilPlaced) {
    TArea area;
    EXPECT_EQ(area.X, 0);
    EXPECT_EQ(area.Y, 0);
    EXPECT_EQ(area.Z, 0);
    area.SetCoord(4, 7, 3);
    EXPECT_EQ(area.X, 4);
    EXPECT_EQ(area.Y, 7);
    EXPECT_EQ(area.Z, 3);
}

TEST(AreaTest, PlainAreaIsNotSpecialAndWritesNothing) {
    TArea area;
    area.SetCoord(1, 2, 3);
    std::ostringstream out;
    area.Save(out);
    EXPECT_FALSE(area.IsSpecial());
    EXPECT_EQ(out.str(), "");
}

TEST(AreaTest, SpecialAreaWritesItsRecordLine) {
    SpecialArea place(2);
    place.SetCoord(4, 7, 3);
    std::ostringstream out;
    place.Save(out);
    EXPECT_EQ(out.str(), "\t((Coord 4 7 3)(Type 2))\n");
}

// Whether a place counts as special depends on a type above zero, but whether it writes a line
// depends on its class. A place of type 0 is therefore kept in a save.
TEST(AreaTest, SpecialAreaOfTypeZeroIsNotSpecialButStillWritesItsLine) {
    SpecialArea place(0);
    place.SetCoord(0, 0, 4);
    std::ostringstream out;
    place.Save(out);
    EXPECT_FALSE(place.IsSpecial());
    EXPECT_TRUE(SpecialArea(1).IsSpecial());
    EXPECT_FALSE(SpecialArea(-1).IsSpecial());
    EXPECT_EQ(out.str(), "\t((Coord 0 0 4)(Type 0))\n");
}

using SpecialAreaNameTest = WorldFixture;

TEST_F(SpecialAreaNameTest, TypeNamesItsPlaceTypeOrTheRepairsText) {
    const std::string repairs =
        "Due to some repairs, the Special Place is momentarily unavailable... Sorry!";
    // The type is the index into this list. With three entries, 1 and 2 have names, 3 is the first
    // index past the end, and 0 gets the repairs text although "Plain" stands there.
    placeTypes = {"Plain", "Temple", "Well"};
    EXPECT_EQ(SpecialArea(1).TypeName(), "Temple");
    EXPECT_EQ(SpecialArea(2).TypeName(), "Well");
    EXPECT_EQ(SpecialArea(0).TypeName(), repairs);
    EXPECT_EQ(SpecialArea(-5).TypeName(), repairs);
    // A type from a save written with a longer type list.
    EXPECT_EQ(SpecialArea(3).TypeName(), repairs);
    EXPECT_EQ(SpecialArea(INT_MAX).TypeName(), repairs);
    // Type 1 had a name a moment ago; with the list emptied it must fall back to the repairs text
    // rather than read past the end.
    placeTypes.clear();
    EXPECT_EQ(SpecialArea(1).TypeName(), repairs);
}

}  // namespace
