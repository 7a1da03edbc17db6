// The world's configuration, generation and reset.
#include "world/drovanek.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "world/places.h"
#include "world_fixture.h"

namespace {

using ConfigureTest = WorldFixture;

// The table must hold dice of 1 to 10 sides in ascending order. A second Configure has to leave
// the same Die objects in place, which is why addresses are compared and not just sides.
TEST_F(ConfigureTest, FillsTheDiceTableOnceAndKeepsItsDice) {
    WriteSettings(0, 7);
    Drovanek world;
    world.Configure();
    ASSERT_EQ(diceTable.size(), 10u);
    std::vector<const Die*> first;
    int expectedSides = 1;
    for (const auto& [sides, die] : diceTable) {
        EXPECT_EQ(sides, expectedSides++);
        EXPECT_EQ(die->sides, sides);
        first.push_back(die.get());
    }
    world.Configure();
    // Has to stop the test on a wrong size, since the loop below reads one remembered address per
    // entry and would run past the end of first.
    ASSERT_EQ(diceTable.size(), 10u);
    std::size_t i = 0;
    for (const auto& entry : diceTable) {
        EXPECT_EQ(entry.second.get(), first[i++]) << "die of " << entry.first << " sides";
    }
}

TEST_F(ConfigureTest, SeedSettingReplacesTheTimeInTheSeedFormula) {
    // 1000 x 0.46875 = 468.75, brought into (0.1, 1] by tenths: 0.46875.
    WriteSettings(0, 1000);
    Drovanek world;
    world.Configure();
    // Both draws are the first after seeding, so they agree only if Configure leaves the random
    // state just as Random::Set(0.46875) does, without drawing from it afterwards.
    const double afterConfigure = Uniform().Draw();
    Random::Set(0.46875);
    EXPECT_EQ(Uniform().Draw(), afterConfigure);
}

TEST_F(ConfigureTest, ReadsPlaceTypesAndRereadsThemEachTime) {
    WriteSettings(0, 7);
    WriteAreaConfig(kThreeTypes);
    Drovanek world;
    world.Configure();
    EXPECT_EQ(placeTypes, (std::vector<std::string>{"Plain", "Temple", "Well"}));
    EXPECT_EQ(PlaceDescription("Well"), "A deep well");
    // With the file gone, the second Configure must empty both lists; types kept from the first
    // reading would show here.
    std::filesystem::remove(folder / "data/cfg/Area.cfg");
    world.Configure();
    EXPECT_TRUE(placeTypes.empty());
    EXPECT_TRUE(placeCards.empty());
}

TEST_F(ConfigureTest, ResetEmptiesDiceAndGridButKeepsPlaceTypes) {
    WriteSettings(0, 7);
    WriteAreaConfig(kThreeTypes);
    Drovanek world;
    world.Configure();
    world.Build();
    // Reset takes away the dice and the grid, while the three place types read from the file stay.
    // A position that was valid before then gives a null area.
    world.Reset();
    EXPECT_TRUE(diceTable.empty());
    EXPECT_TRUE(world.Areas().empty());
    EXPECT_TRUE(world.Places().empty());
    EXPECT_EQ(world.SizeX(), 0);
    EXPECT_EQ(world.SizeY(), 0);
    EXPECT_EQ(world.SizeZ(), 0);
    EXPECT_EQ(world.AreaAt(0, 0, 0), nullptr);
    EXPECT_EQ(placeTypes.size(), 3u);
}

struct GridCase {
    int gridSize;
    int sizeXY;
    int sizeZ;
};

class BuildSizeTest : public WorldFixture, public ::testing::WithParamInterface<GridCase> {};

// Places are told apart by the sum x + y together with the level, not by the single cell: (0, 1,
// 3) and (1, 0, 3) share one key, so at most one of them may hold a place.
TEST_P(BuildSizeTest, GridSizeSettingGivesTheGridAndPlacesOnlyAboveLevelTwo) {
    const GridCase c = GetParam();
    WriteSettings(c.gridSize, 11);
    WriteAreaConfig(kThreeTypes);
    Drovanek world;
    world.Configure();
    world.Build();
    ExpectRegularGrid(world, c.sizeXY, c.sizeXY, c.sizeZ);
    std::set<std::pair<int, int>> sumsAndLevels;
    std::set<int> levels;
    for (const Place& p : SpecialPlaces(world)) {
        EXPECT_GE(p.z, 3) << p;
        EXPECT_TRUE(p.type == 1 || p.type == 2) << p;
        // emplace reports false in second when the pair is already in the set, which means two
        // places for one sum and level.
        EXPECT_TRUE(sumsAndLevels.emplace(p.x + p.y, p.z).second) << "second place on " << p;
        levels.insert(p.z);
    }
    // Levels 3 and up each need at least one place: 5 - 3 = 2 levels in the small grid and 10 - 3
    // = 7 in the larger one.
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(c.sizeZ - 3));
}

// A negative setting gives the same grid as 0.
INSTANTIATE_TEST_SUITE_P(GridSizes, BuildSizeTest,
                         ::testing::Values(GridCase{0, 20, 5}, GridCase{1, 40, 10},
                                           GridCase{-3, 20, 5}));

using BuildTest = WorldFixture;

TEST_F(BuildTest, FirstCellOfEachSumAndLevelTakesThePlace) {
    // Index 0 has no weight, so every draw names a type and every (x + y, z) above level 2
    // gets exactly one place: on its first cell in x order, e.g. (0, 1, 3) and not (1, 0, 3).
    WriteSettings(0, 3);
    WriteAreaConfig("(Templates (Plain) (Temple)) (SpecialPlaceTypes (Plain 0) (Temple 1))");
    Drovanek world;
    world.Configure();
    world.Build();
    std::vector<Place> expected;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            for (int z = 3; z < 5; ++z) {
                // Sums 0 to 19 first occur at x = 0. A larger sum needs the smallest x that keeps
                // y within the grid, which puts y at 19: sum 25 is first met at (6, 19). That
                // makes 39 sums on 2 levels, so 78 places.
                if (x == 0 || y == 19) {
                    expected.push_back({x, y, z, 1});
                }
            }
        }
    }
    EXPECT_EQ(SpecialPlaces(world), expected);
}

TEST_F(BuildTest, TypeWithoutWeightIsNeverDrawn) {
    WriteSettings(0, 5);
    // Well has a template but no weight, and Cave has a weight but no template. Plain can be drawn
    // but gives no place, so Temple, index 1, is the one type that can appear.
    WriteAreaConfig(
        "(Templates (Plain) (Temple) (Well)) (SpecialPlaceTypes (Plain 1) (Temple 1) (Cave 9))");
    Drovanek world;
    world.Configure();
    world.Build();
    const auto places = SpecialPlaces(world);
    EXPECT_FALSE(places.empty());
    for (const Place& p : places) {
        EXPECT_EQ(p.type, 1) << p;
    }
}

struct PlainConfigCase {
    const char* name;
    const char* areaConfig;  // nullptr: no Area.cfg at all
};

class PlainWorldTest : public WorldFixture,
                       public ::testing::WithParamInterface<PlainConfigCase> {};

// Four ways to have no type above index 0 that can be drawn. The grid must still be complete, made
// of plain areas.
TEST_P(PlainWorldTest, GivesNoSpecialPlace) {
    WriteSettings(0, 9);
    if (GetParam().areaConfig != nullptr) {
        WriteAreaConfig(GetParam().areaConfig);
    }
    Drovanek world;
    world.Configure();
    world.Build();
    ExpectRegularGrid(world, 20, 20, 5);
    EXPECT_TRUE(SpecialPlaces(world).empty());
}

// SingleTemplate does have a weight, but on index 0, and drawing that index leaves a plain area.
INSTANTIATE_TEST_SUITE_P(
    Configs, PlainWorldTest,
    ::testing::Values(
        PlainConfigCase{"SingleTemplate",
                        "(Templates (Only (Description \"x\"))) (SpecialPlaceTypes (Only 1))"},
        PlainConfigCase{"NoWeights", "(Templates (Plain) (Temple))"},
        PlainConfigCase{"EmptyLists", "(Templates) (SpecialPlaceTypes)"},
        PlainConfigCase{"NoAreaConfig", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildTest, SameSeedGivesTheSameWorld) {
    WriteSettings(0, 12345);
    WriteAreaConfig(kThreeTypes);
    Drovanek first;
    first.Configure();
    first.Build();
    Drovanek second;
    // Configuring again sets the seed back to the same start. Without it the second world would go
    // on from where the first one's draws ended.
    second.Configure();
    second.Build();
    EXPECT_FALSE(SpecialPlaces(first).empty());
    EXPECT_EQ(SpecialPlaces(first), SpecialPlaces(second));
}

}  // namespace
