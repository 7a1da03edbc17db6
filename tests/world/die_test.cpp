// Die rolls and the dice table lookup.
#include "world/die.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

// The next draw of the shared random state.
double NextDraw() {
    return Uniform().Draw();
}

TEST(DieTest, CountBelowOneRollsZeroWithoutDrawing) {
    Random::Set(0.625);
    const double expected = NextDraw();
    Random::Set(0.625);
    Die die(6);
    EXPECT_EQ(die.Roll(0), 0);
    EXPECT_EQ(die.Roll(-4), 0);
    EXPECT_EQ(NextDraw(), expected);
}

TEST(DieTest, OneSidedDieRollsTheCount) {
    Die die(1);
    for (int count : {1, 2, 7, 1000}) {
        EXPECT_EQ(die.Roll(count), count);
    }
}

TEST(DieTest, EveryThrowIsOneToSides) {
    Random::Set(0.3);
    Die die(6);
    int seen[7] = {};
    for (int i = 0; i < 600; ++i) {
        const int throwValue = die.Roll(1);
        ASSERT_GE(throwValue, 1);
        ASSERT_LE(throwValue, 6);
        ++seen[throwValue];
    }
    for (int face = 1; face <= 6; ++face) {
        EXPECT_GT(seen[face], 0) << face;
    }
    const int sum = die.Roll(10);
    EXPECT_GE(sum, 10);
    EXPECT_LE(sum, 60);
}

using RollTableDieTest = WorldFixture;

TEST_F(RollTableDieTest, UnknownSizeRollsZeroAndAddsNoDie) {
    diceTable.emplace(1, std::make_unique<Die>(1));
    EXPECT_EQ(RollTableDie(1, 4), 4);
    EXPECT_EQ(RollTableDie(1, 0), 0);
    EXPECT_EQ(RollTableDie(6, 3), 0);
    EXPECT_EQ(RollTableDie(0, 3), 0);
    EXPECT_EQ(diceTable.size(), 1u);
}

}  // namespace
