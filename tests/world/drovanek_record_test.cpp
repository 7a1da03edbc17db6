// The Workarea record: the world's writer and reader, held against each other.
#include <gtest/gtest.h>

#include <sstream>

#include "world/drovanek.h"
#include "world_fixture.h"

namespace {

// A world laid out by hand: a plain grid with the given special places.
class LaidWorld : public Drovanek {
public:
    // The grid is reserved first and then filled with x outermost and z innermost. The order of
    // the given places doesn't matter, as each cell looks up its own entry; a place outside the
    // sizes is not laid.
    LaidWorld(int sizeX, int sizeY, int sizeZ, const std::vector<Place>& places) {
        ReserveGrid(sizeX, sizeY, sizeZ);
        for (int x = 0; x < sizeX; ++x) {
            for (int y = 0; y < sizeY; ++y) {
                for (int z = 0; z < sizeZ; ++z) {
                    PlaceAt(places, x, y, z);
                }
            }
        }
    }

private:
    void PlaceAt(const std::vector<Place>& places, int x, int y, int z) {
        // The first entry for a cell wins and ends the search, so a cell gets exactly one area: a
        // special one here or the plain one below.
        for (const Place& p : places) {
            if (p.x == x && p.y == y && p.z == z) {
                PlaceSpecialArea(p.type, x, y, z);
                return;
            }
        }
        PlaceArea(x, y, z);
    }
};

std::string Saved(Drovanek& world) {
    std::ostringstream out;
    world.Save(out);
    return out.str();
}

// Restores a fresh world from a save file's text.
void RestoreFrom(Drovanek& world, const std::string& saveText) {
    ListInf file;
    // ASSERT_TRUE needs a function that returns void, which is why the world is passed in to be
    // filled. A failure leaves just this function: the calling test goes on with a world that
    // wasn't restored.
    ASSERT_TRUE(file.LoadText(saveText));
    world.Restore(file);
}

// Listed in area order, x before y before z, because this list is also compared directly with the
// places found in a restored world.
const std::vector<Place> kTwoPlaces = {{0, 1, 3, 2}, {5, 5, 4, 1}};
constexpr const char* kTwoPlacesRecord =
    "(Workarea\t(20 20 5)\n"
    "\t((Coord 0 1 3)(Type 2))\n"
    "\t((Coord 5 5 4)(Type 1))\n"
    ")\n";

TEST(WorkareaRecordTest, WritesSizesAndOneLinePerPlaceInAreaOrder) {
    // The places are given in the reverse of the expected order, which shows that the lines follow
    // the grid and not the order of the list.
    LaidWorld world(20, 20, 5, {{5, 5, 4, 1}, {0, 1, 3, 2}});
    EXPECT_EQ(Saved(world), kTwoPlacesRecord);
}

TEST(WorkareaRecordTest, WorldWithoutPlacesWritesOnlyHeadAndClose) {
    LaidWorld world(20, 20, 5, {});
    EXPECT_EQ(Saved(world), "(Workarea\t(20 20 5)\n)\n");
}

// The world is neither configured nor built, so this covers the record of a grid without cells and
// its way back.
TEST(WorkareaRecordTest, EmptyWorldWritesZeroSizesAndReadsBackEmpty) {
    Drovanek world;
    const std::string record = Saved(world);
    EXPECT_EQ(record, "(Workarea\t(0 0 0)\n)\n");
    Drovanek restored;
    RestoreFrom(restored, record);
    EXPECT_TRUE(restored.Places().empty());
    EXPECT_TRUE(restored.Areas().empty());
}

// Type 0 isn't special to IsSpecial, yet it must survive saving and restoring as a place of its
// own. Writing the restored world again and comparing the text shows that nothing was lost on the
// way.
TEST(WorkareaRecordTest, PlaceOfTypeZeroRoundTrips) {
    LaidWorld world(4, 4, 4, {{1, 2, 3, 0}});
    const std::string record = Saved(world);
    EXPECT_EQ(record, "(Workarea\t(4 4 4)\n\t((Coord 1 2 3)(Type 0))\n)\n");
    Drovanek restored;
    RestoreFrom(restored, record);
    EXPECT_EQ(SpecialPlaces(restored), (std::vector<Place>{{1, 2, 3, 0}}));
    EXPECT_FALSE(restored.AreaAt(1, 2, 3)->IsSpecial());
    EXPECT_EQ(Saved(restored), record);
}

// One save text with the grid sizes and the places expected from it. Sizes of 0 0 0 stand for a
// record that is missing or refused, which leaves the world empty.
struct RestoreCase {
    const char* name;
    std::string saveText;
    int sizeX;
    int sizeY;
    int sizeZ;
    std::vector<Place> places;
};

class WorkareaRestoreTest : public WorldFixture,
                            public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(WorkareaRestoreTest, RebuildsTheGridFromTheRecord) {
    const RestoreCase& c = GetParam();
    WriteSettings(2);  // the grid size setting plays no part in reading
    Drovanek world;
    RestoreFrom(world, c.saveText);
    ExpectRegularGrid(world, c.sizeX, c.sizeY, c.sizeZ);
    EXPECT_EQ(SpecialPlaces(world), c.places);
}

// Puts other records before and after the Workarea record, so the reader has to find it by name
// and stop at its end.
std::string Record(const std::string& sizes, const std::string& lines) {
    return "(Game (Version 1))\n(Workarea\t(" + sizes + ")\n" + lines + ")\n(Actors)\n";
}

// The reader holds one line at a time against the cells as they come. In OutsideTheGrid, x = 30
// has no cell in a grid 20 wide, so that line stays pending and the valid one after it isn't
// reached: no places. In DuplicateLine the second line for (0, 1, 3) comes when its cell has
// passed, and it holds back the rest in the same way. Sizes that are missing, zero, negative or
// too large give an empty grid instead of a partial one.
INSTANTIATE_TEST_SUITE_P(
    Records, WorkareaRestoreTest,
    ::testing::Values(
        RestoreCase{"InOrder", kTwoPlacesRecord, 20, 20, 5, kTwoPlaces},
        RestoreCase{"CrLfLineEnds",
                    "(Workarea\t(20 20 5)\r\n\t((Coord 0 1 3)(Type 2))\r\n"
                    "\t((Coord 5 5 4)(Type 1))\r\n)\r\n",
                    20, 20, 5, kTwoPlaces},
        RestoreCase{"AmongOtherRecords",
                    Record("20 20 5", "((Coord 0 1 3)(Type 2)) ((Coord 5 5 4)(Type 1))"), 20, 20, 5,
                    kTwoPlaces},
        RestoreCase{"NoPlaceLines", Record("20 20 5", ""), 20, 20, 5, {}},
        // A line before its turn stays pending: it is still made when its cell comes, and
        // the lines after it are never read.
        RestoreCase{"OutOfOrder",
                    Record("20 20 5",
                           "((Coord 5 5 4)(Type 1)) ((Coord 0 1 3)(Type 2))"
                           " ((Coord 9 9 4)(Type 1))"),
                    20,
                    20,
                    5,
                    {{5, 5, 4, 1}}},
        RestoreCase{"DuplicateLine",
                    Record("20 20 5",
                           "((Coord 0 1 3)(Type 2)) ((Coord 0 1 3)(Type 1))"
                           " ((Coord 5 5 4)(Type 1))"),
                    20,
                    20,
                    5,
                    {{0, 1, 3, 2}}},
        RestoreCase{"OutsideTheGrid",
                    Record("20 20 5", "((Coord 30 0 3)(Type 2)) ((Coord 5 5 4)(Type 1))"),
                    20,
                    20,
                    5,
                    {}},
        RestoreCase{
            "MissingTypeIsZero", Record("3 3 3", "((Coord 2 2 2))"), 3, 3, 3, {{2, 2, 2, 0}}},
        RestoreCase{"SizesFromTheRecord",
                    Record("10 10 3", "((Coord 9 9 2)(Type 1))"),
                    10,
                    10,
                    3,
                    {{9, 9, 2, 1}}},
        RestoreCase{"NoRecord", "(Game (Version 1))", 0, 0, 0, {}},
        RestoreCase{"EmptyRecord", "(Workarea)", 0, 0, 0, {}},
        RestoreCase{"TwoSizes", Record("20 20", ""), 0, 0, 0, {}},
        RestoreCase{"NegativeSize", Record("-20 20 5", ""), 0, 0, 0, {}},
        RestoreCase{"ZeroSize", Record("20 0 5", ""), 0, 0, 0, {}},
        RestoreCase{"TooManyCells", Record("100000 100000 100000", ""), 0, 0, 0, {}},
        RestoreCase{"SizesBeyond32Bits", Record("99999999999 99999999999 2", ""), 0, 0, 0, {}},
        RestoreCase{"OneColumnTooMany", Record("32000001 1 1", ""), 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkareaRecordTest, ReadsBackTheWrittenWorld) {
    LaidWorld world(20, 20, 5, kTwoPlaces);
    Drovanek restored;
    RestoreFrom(restored, Saved(world));
    ExpectRegularGrid(restored, 20, 20, 5);
    EXPECT_EQ(SpecialPlaces(restored), kTwoPlaces);
    // 20 x 20 x 5 = 2000 areas, less the 2 places, leaves 1998 plain ones.
    EXPECT_EQ(restored.Areas().size() - SpecialPlaces(restored).size(), 1998u);
}

using GeneratedRecordTest = WorldFixture;

// Setting 1 gives the 40 x 40 x 10 grid. The restored world isn't configured first, so its sizes
// and places have to come from the record alone.
TEST_F(GeneratedRecordTest, GeneratedWorldReadsBackAsTheSameWorld) {
    WriteSettings(1, 2024);
    WriteAreaConfig(kThreeTypes);
    Drovanek world;
    world.Configure();
    world.Build();
    const std::string record = Saved(world);
    Drovanek restored;
    RestoreFrom(restored, record);
    ExpectRegularGrid(restored, 40, 40, 10);
    // Without this the comparison below would also pass for two worlds that have no places.
    EXPECT_FALSE(SpecialPlaces(world).empty());
    EXPECT_EQ(SpecialPlaces(restored), SpecialPlaces(world));
    EXPECT_EQ(Saved(restored), record);
}

}  // namespace
