// Die rolls and the dice table lookup.
#include "world/die.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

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

// A count from a file may be any int: a roll throws at most kMostThrows dice (so it draws that
// many numbers, and no more) and scales their sum, which stays within count and count * sides.
TEST(DieTest, AHugeCountThrowsABoundedNumberOfDice) {
    Random::Set(0.4);
    Die probe(6);
    for (int i = 0; i < Die::kMostThrows; ++i) {
        probe.Roll(1);
    }
    const double afterBound = NextDraw();
    Random::Set(0.4);
    Die die(6);
    const int sum = die.Roll(2'000'000);
    EXPECT_EQ(NextDraw(), afterBound);
    EXPECT_GE(sum, 2'000'000);
    EXPECT_LE(sum, 12'000'000);
    EXPECT_EQ(Die(1).Roll(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(Die(1).Roll(Die::kMostThrows + 1), Die::kMostThrows + 1);
}

using RollTableDieTest = WorldFixture;

TEST_F(RollTableDieTest, UnknownSizeRollsZeroAndAddsNoDie) {
    diceTable.emplace(1, std::make_unique<Die>(1));
    EXPECT_EQ(RollTableDie(1, 4), 4);
    EXPECT_EQ(RollTableDie(1, 0), 0);
    EXPECT_EQ(RollTableDie(6, 3), 0);
    EXPECT_EQ(RollTableDie(0, 3), 0);
    EXPECT_EQ(RollTableDie(-1, 3), 0);
    EXPECT_EQ(RollTableDie(11, 3), 0);
    EXPECT_EQ(diceTable.size(), 1u);
}

// The array reads as the ordered map of sides it replaces: ascending walk over the dice it holds,
// one die per number of sides, nothing beyond its sides.
TEST(DiceTableTest, HoldsOneDiePerSidesAndWalksThemInAscendingOrder) {
    DiceTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_TRUE(table.emplace(6, std::make_unique<Die>(6)));
    EXPECT_TRUE(table.emplace(0, std::make_unique<Die>(0)));
    EXPECT_TRUE(table.emplace(DiceTable::kMostSides, std::make_unique<Die>(10)));
    const Die* six = table.DieOf(6);
    EXPECT_FALSE(table.emplace(6, std::make_unique<Die>(6))) << "the die in place stays";
    EXPECT_EQ(table.DieOf(6), six);
    EXPECT_FALSE(table.emplace(DiceTable::kMostSides + 1, std::make_unique<Die>(11)));
    EXPECT_FALSE(table.emplace(-1, std::make_unique<Die>(1)));
    std::vector<int> walked;
    for (const auto& [sides, die] : table) {
        EXPECT_EQ(die->sides, sides);
        walked.push_back(sides);
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 6, 10}));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.find(6)->second.get(), six);
    EXPECT_EQ(table.find(5), table.end());
    EXPECT_EQ(table.find(99), table.end());
    EXPECT_EQ(table.count(10), 1u);
    EXPECT_THROW(table[11], std::out_of_range);
    table.clear();
    EXPECT_TRUE(table.empty());
}

}  // namespace
