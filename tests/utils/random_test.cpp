// Tests of the shared random sequence: exact values for a seed, draw order, weighted draws.
#include "utils/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The top 53 bits of a generator output as the draw they make.
constexpr double FromBits(std::uint64_t top53) {
    // The product is exact: a whole number below 2^53 fits a double's significand and the power of
    // two moves only the exponent, so the draws can be compared with EXPECT_EQ. FromBits(2^52),
    // for instance, is 0.5.
    return static_cast<double>(top53) * 0x1p-53;
}

TEST(Random, GivesTheSameExactDrawsForASeedOnEveryPlatform) {
    const std::array<double, 5> afterHalf = {FromBits(6127803578456690), FromBits(4240595362207849),
                                             FromBits(8523182785651143), FromBits(5132331429794462),
                                             FromBits(6111730457844725)};
    EXPECT_EQ(afterHalf[0], 0x1.5c534738c1a72p-1);
    const std::array<double, 3> afterZero = {FromBits(5415695640260286), FromBits(6735350249106120),
                                             FromBits(927921571702396)};

    // Built before any Set and never rebuilt, so the expected values show that Set restarts the
    // sequence for sources that already exist.
    Uniform source;
    Random::Set(0.5);
    for (const double expected : afterHalf) {
        EXPECT_EQ(source.Draw(), expected);
    }
    Random::Set(0.0);
    for (const double expected : afterZero) {
        EXPECT_EQ(source.Draw(), expected);
    }
    // After eight draws under two seeds, the same seed gives the first value again: nothing of the
    // earlier draws survives a Set.
    Random::Set(0.5);
    EXPECT_EQ(source.Draw(), afterHalf[0]);
}

// Six draws of one source are recorded, then the sequence is restarted and consumed by several
// objects in turn. Each expected index counts the draws taken before it, so a generator that drew
// twice or kept a state of its own would shift all later values.
TEST(Random, AllSourcesAndGeneratorsDrawFromOneSequence) {
    Random::Set(0.25);
    Uniform reference;
    std::vector<double> sequence;
    for (int i = 0; i < 6; ++i) {
        sequence.push_back(reference.Draw());
    }

    // Built before its source, as a die is: the generator keeps only the reference. The cast
    // tells the compiler that the source is only bound here, not used.
    struct Die {
        RanGen gen;
        Uniform src;
        Die() : gen(static_cast<Random&>(src)) {}
    } die;
    Uniform other;
    RanDiscrete discrete;
    discrete.Setup({1.0, 1.0});

    Random::Set(0.25);
    EXPECT_EQ(die.gen.Next(6), sequence[0] * 6);
    EXPECT_EQ(other.Draw(), sequence[1]);
    EXPECT_EQ(die.gen.Next(0), 0.0);  // no draw for an empty range
    EXPECT_EQ(die.gen.Next(-3), 0.0);
    // Weights 1 and 1 have the running sums 1 and 2, so the draw is scaled by 2: 0.3 becomes 0.6
    // and picks index 0, 0.5 becomes 1.0 and already picks index 1.
    EXPECT_EQ(discrete.Next(), sequence[2] * 2 >= 1.0 ? 1 : 0);
    EXPECT_EQ(die.src.Draw(), sequence[3]);
    EXPECT_EQ(die.gen.Next(1000000), sequence[4] * 1000000);
}

TEST(Random, GeneratorStaysBelowItsRange) {
    Random::Set(0.75);
    Uniform source;
    RanGen gen(source);
    for (int i = 0; i < 10000; ++i) {
        const double value = gen.Next(10);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 10.0);
    }
}

// The running sums are 1, 3 and 4, which divided by the total 4 put the limits at 0.25 and 0.75. A
// draw of 0.5 becomes 2, and the first sum above it is 3, at index 1. A draw exactly on a limit
// belongs to the higher index.
TEST(RanDiscrete, PicksTheIndexWhoseRunningSumPassesTheDraw) {
    RanDiscrete dist;
    dist.Setup({1.0, 2.0, 1.0});
    Random::Set(0.125);
    Uniform source;
    std::vector<double> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(source.Draw());
    }
    // Seeding again replays the recorded draws inside Next; they stay in step because Next takes
    // one draw per call.
    Random::Set(0.125);
    for (const double draw : draws) {
        const int expected = draw < 0.25 ? 0 : (draw < 0.75 ? 1 : 2);
        ASSERT_EQ(dist.Next(), expected) << draw;
    }
}

TEST(RanDiscrete, DrawsInProportionToTheWeights) {
    RanDiscrete dist("");
    dist.Setup({1.0, 0.0, 3.0, -2.0});
    Random::Set(0.3);
    constexpr int draws = 40000;
    std::array<int, 4> counts{};
    for (int i = 0; i < draws; ++i) {
        // at() throws on an index outside the four weights instead of writing past the array.
        ++counts.at(dist.Next());
    }
    // The positive weights total 4, so about 10000 and 30000 of the 40000 draws are expected, give
    // or take 400. The fixed seed makes the counts the same on every run.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.01);
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.01);
    EXPECT_EQ(counts[3], 0);  // a negative weight counts as 0
}

TEST(RanDiscrete, WithoutAPositiveWeightGivesIndexZeroAfterOneDraw) {
    const std::vector<std::vector<double>> weightSets = {{}, {0.0}, {0.0, 0.0}, {-1.0, -5.0}};
    Random::Set(0.9);
    Uniform source;
    const double first = source.Draw();
    const double second = source.Draw();
    for (const auto& weights : weightSets) {
        RanDiscrete dist;
        dist.Setup(weights);
        Random::Set(0.9);
        EXPECT_EQ(dist.Next(), 0);
        // If Next had drawn nothing this would be the first value, if it had drawn twice the
        // third. That works only while the first two values differ, which the last check of the
        // test makes sure of.
        EXPECT_EQ(source.Draw(), second) << "Next must take exactly one draw";
    }
    RanDiscrete never;  // no Setup at all
    Random::Set(0.9);
    EXPECT_EQ(never.Next(), 0);
    EXPECT_EQ(source.Draw(), second);
    EXPECT_NE(first, second);
}

// The first running sum above draw times total, found by a search: what Next gives for tables
// of every size, counted or searched, with zero, negative and infinite weights among them.
TEST(RanDiscrete, GivesTheIndexASearchOfTheRunningSumsFinds) {
    const std::vector<double> pieces = {0.0, 1.0, 2.5, -1.0, 0.001, 7.0, 1e308};
    for (std::size_t size = 1; size <= 20; ++size) {
        std::vector<double> weights;
        for (std::size_t i = 0; i < size; ++i) {
            // Steps of 5 modulo 7 visit all seven pieces in any seven entries, and adding the size
            // shifts the start. From size 14 on, 1e308 is there at least twice and the total
            // overflows to infinity.
            weights.push_back(pieces[(i * 5 + size) % pieces.size()]);
        }
        std::vector<double> sums;
        double sum = 0.0;
        for (const double weight : weights) {
            sum += weight > 0.0 ? weight : 0.0;
            sums.push_back(sum);
        }
        RanDiscrete dist;
        dist.Setup(weights);
        Random::Set(0.25 + 0.01 * static_cast<double>(size));
        std::vector<double> draws;
        Uniform source;
        for (int i = 0; i < 200; ++i) {
            draws.push_back(source.Draw());
        }
        Random::Set(0.25 + 0.01 * static_cast<double>(size));
        for (const double draw : draws) {
            const auto found = std::upper_bound(sums.begin(), sums.end(), draw * sum);
            // With an infinite total a positive draw gives an infinite product, which no sum
            // exceeds; the search then ends past the table and the last index is expected.
            const auto expected = std::min<std::ptrdiff_t>(found - sums.begin(), size - 1);
            ASSERT_EQ(dist.Next(), sum > 0.0 ? expected : 0) << "size " << size;
        }
    }
}

// Were the old weights kept or added to, index 0 would still have a share and turn up among the 20
// draws.
TEST(RanDiscrete, SetupReplacesTheWeights) {
    RanDiscrete dist;
    dist.Setup({1.0, 0.0});
    dist.Setup({0.0, 1.0});
    Random::Set(0.5);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(dist.Next(), 1);
    }
}

}  // namespace
