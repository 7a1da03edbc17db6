// TObject: the ID counter and the registry, sight boxes and placement in the world grid.
#include "creatures/object.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/lifetime.h"
#include "game/main_game.h"
#include "utils/list_inf.h"
#include "world/area.h"
#include "world/drovanek.h"

namespace {

// Follows a TObject from its ID and registry entry to its place in the world. Construction takes
// an ID from the global lastObjectId or a given one and enters the object in the global
// objectRegistry; destruction takes it out again. The ID tests therefore set the counter by hand,
// and their fixture puts it back. The sight and movement tests need only the location pointer,
// which leads to cells or a world local to each test.
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Keeps the ID counter of the running library as it was before each test.
class ObjectIdTest : public ::testing::Test {
protected:
    // Some tests move the counter as far as the largest int; left there, it could not rise for any
    // object made later.
    void SetUp() override { savedLastObjectId = lastObjectId; }
    void TearDown() override { lastObjectId = savedLastObjectId; }

private:
    int savedLastObjectId = 0;
};

// nextFreshId is both the ID the next fresh object gets and the counter's value after it.
struct IdCase {
    int counterBefore;
    int requested;
    int nextFreshId;
};

TEST_F(ObjectIdTest, ExplicitIdRaisesTheCounterOnlyWhenAboveIt) {
    const IdCase cases[] = {
        {10, 57, 58},  // a restored ID above the counter moves it up
        {10, 3, 11},   // one below leaves it
        {10, 10, 11},  // an equal one too
        {10, -7, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        lastObjectId = c.counterBefore;
        // An ID of -1 asks for a fresh one; other values are taken as given, even -7. The explicit
        // object has to come first, since its effect on the counter is what the fresh one shows:
        // 57 over a counter of 10 gives 58 next, 3 gives 11. Both objects go at the end of each
        // round, so 11 can be given again.
        const TObject restored("restored", c.requested);
        const TObject fresh("fresh", -1);
        EXPECT_EQ(restored.id, c.requested);
        EXPECT_EQ(fresh.id, c.nextFreshId);
        EXPECT_EQ(lastObjectId, c.nextFreshId);
    }
}

TEST_F(ObjectIdTest, FreshIdsRiseAndAreRegistered) {
    // The counter holds the last ID given, not the next one, so 20 leads to 21.
    lastObjectId = 20;
    const TObject first("first", -1);
    const TObject second("second", -1);
    EXPECT_EQ(first.id, 21);
    EXPECT_EQ(second.id, 22);
    EXPECT_EQ(objectRegistry.Find(21), &first);
    EXPECT_EQ(objectRegistry.Find(22), &second);
    EXPECT_EQ(first.GetDescription(), "first");
    EXPECT_EQ(first.location, nullptr);
}

TEST_F(ObjectIdTest, CounterAtTheLargestIdDoesNotWrapRound) {
    lastObjectId = kMaxInt;
    // There is no higher ID to give, so the object gets the largest one and the counter stays.
    const TObject fresh("fresh", -1);
    EXPECT_EQ(fresh.id, kMaxInt);
    EXPECT_EQ(lastObjectId, kMaxInt);
}

TEST_F(ObjectIdTest, RegistryKeepsTheFirstObjectOfAnId) {
    const TObject first("first", 9001);
    {
        // Both objects carry the ID 9001, but only the first can be found by it.
        const TObject second("second", 9001);
        EXPECT_EQ(objectRegistry.Find(9001), &first);
    }
    // The duplicate's destruction does not take the first object's entry with it.
    EXPECT_EQ(objectRegistry.Find(9001), &first);
}

TEST_F(ObjectIdTest, DestroyedObjectLeavesTheRegistry) {
    // Copied out of the block because the object is gone when the registry is asked again.
    int id = 0;
    {
        const TObject object("gone", -1);
        id = object.id;
        ASSERT_EQ(objectRegistry.Find(id), &object);
    }
    EXPECT_EQ(objectRegistry.Find(id), nullptr);
}

TEST_F(ObjectIdTest, ClearRegistryKeepsTheCounter) {
    const TObject object("kept", -1);
    // The object is still alive and loses only its entry, so its destructor later runs with
    // nothing registered. The counter goes on from its ID, so clearing does not hand out IDs a
    // second time.
    TObject::ClearRegistry();
    EXPECT_EQ(objectRegistry.Find(object.id), nullptr);
    const TObject next("next", -1);
    EXPECT_EQ(next.id, object.id + 1);
}

TEST(SightBoxTest, BoundsAreInclusive) {
    struct Case {
        SightBox box;
        int x, y, z;
        bool within;
    };
    // A box is its low x, y and z, then one extent for x and y and one for z. {4, 0, 0, 6, 0}
    // covers x 4 to 10, y 0 to 6 and z 0 alone; {0, 0, 2, 6, 1} covers z 2 and 3. The box that
    // starts at the smallest int ends at -1, so -1 is just inside.
    const Case cases[] = {
        {{4, 0, 0, 6, 0}, 4, 0, 0, true},
        {{4, 0, 0, 6, 0}, 10, 6, 0, true},
        {{4, 0, 0, 6, 0}, 11, 0, 0, false},
        {{4, 0, 0, 6, 0}, 3, 0, 0, false},
        {{4, 0, 0, 6, 0}, 4, 7, 0, false},
        {{4, 0, 0, 6, 0}, 4, -1, 0, false},
        {{0, 0, 2, 6, 1}, 0, 0, 3, true},
        {{0, 0, 2, 6, 1}, 0, 0, 4, false},
        {{0, 0, 2, 6, 1}, 0, 0, 1, false},
        // Upper bounds beyond the int range do not overflow.
        {{kMaxInt - 1, kMaxInt - 1, kMaxInt - 1, kMaxInt, kMaxInt},
         kMaxInt,
         kMaxInt,
         kMaxInt,
         true},
        {{kMinInt, kMinInt, kMinInt, kMaxInt, kMaxInt}, -1, -1, -1, true},
    };
    // Declared before the object and so destroyed after it: the object's location pointer stays
    // valid throughout.
    TArea cell;
    TObject object("seen", -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
        cell.SetCoord(c.x, c.y, c.z);
        object.SetLocation(&cell);
        EXPECT_EQ(object.IsWithin(c.box), c.within);
    }
}

// The check must answer false on a null location before it reads any coordinates, however large
// the box.
TEST(SightBoxTest, ObjectWithoutACellIsNowhere) {
    const TObject object("unplaced", -1);
    EXPECT_FALSE(object.IsWithin({kMinInt, kMinInt, kMinInt, kMaxInt, kMaxInt}));
}

// A 4 x 4 x 4 world of the test's own: an object moves in the world it is handed, not the game's.
class MoveToTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListInf save;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a world
        // that was not loaded.
        ASSERT_TRUE(save.LoadText("(Workarea (4 4 4))"));
        world.Restore(save);
        ASSERT_EQ(world.SizeZ(), 4);
    }

    Drovanek world;
};

TEST_F(MoveToTest, ClampsIntoTheGrid) {
    struct Case {
        int x, y, z;
        int cellX, cellY, cellZ;
    };
    // Each axis is clamped to 0 to 3 by itself: (4, 9, -1) becomes (3, 3, 0), and a target inside
    // the grid stays as it is.
    const Case cases[] = {
        {-5, 3, 2, 0, 3, 2},
        {1, 2, 3, 1, 2, 3},
        {4, 9, -1, 3, 3, 0},
        {kMinInt, kMaxInt, kMaxInt, 0, 3, 3},
    };
    // One object serves all cases, so from the second on it also has to leave the cell of the case
    // before.
    TObject object("walker", -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
        object.MoveTo(world, c.x, c.y, c.z);
        ASSERT_NE(object.location, nullptr);
        EXPECT_EQ(object.location, world.AreaAt(c.cellX, c.cellY, c.cellZ));
        EXPECT_EQ(object.location->X, c.cellX);
    }
}

TEST(MoveToEmptyWorldTest, LeavesTheObjectWithoutACell) {
    const Drovanek world;
    TArea somewhere;
    TObject object("walker", -1);
    // Starting from a real cell shows that the move clears the old location rather than leaving
    // it: a world without cells has none to clamp to.
    object.SetLocation(&somewhere);
    object.MoveTo(world, 0, 0, 0);
    EXPECT_EQ(object.location, nullptr);
}

}  // namespace
