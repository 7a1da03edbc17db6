// Experience: levels, training, kill awards and the Experience record.
#include "creatures/experience.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

namespace {

// Experience is tested through Learner objects: the level that follows from ip, what training and
// kills do to the points, and the text record written and read back. Many cases sit at the ends of
// the int range, where sums have to stop at the limit instead of overflowing. Learner's
// constructor sets ip, pxp and xp; levelPoints and nrKill are assigned afterwards where a test
// needs them.
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Experience exists only as part of an actor; this is the smallest such whole.
struct Learner : Experience {
    // The parameters hide the inherited fields of the same names; without this-> each would be
    // assigned to itself.
    explicit Learner(int ip = 0, int pxp = 0, int xp = 0) {
        this->ip = ip;
        this->pxp = pxp;
        this->xp = xp;
    }
};

// The level by its definition: the largest L >= 1 with 5·L·(L+1) − 10 <= ip.
int ReferenceLevel(int ip) {
    // 64 bits are needed: the largest int has level 20723, and the test for the next level
    // computes 2147524500, beyond the int range.
    std::int64_t level = 1;
    // For ip 50 the bounds tried are 20, 50 and 90: the first two are reached, the third is not,
    // so the level is 3.
    while (5 * (level + 1) * (level + 2) - 10 <= ip) {
        ++level;
    }
    return static_cast<int>(level);
}

TEST(ExperienceTest, LevelThresholds) {
    const std::pair<int, int> cases[] = {
        {kMinInt, 1}, {-5, 1},  {0, 1},   {19, 1},  {20, 2},  {49, 2},  {50, 3},  {89, 3},
        {90, 4},      {140, 5}, {200, 6}, {270, 7}, {350, 8}, {440, 9}, {539, 9}, {540, 10},
    };
    for (const auto& [ip, level] : cases) {
        EXPECT_EQ(Learner(ip).Level(), level) << "ip " << ip;
    }
}

TEST(ExperienceTest, LevelMatchesItsDefinitionAlsoForHugeIp) {
    for (int ip = -10; ip < 30000; ++ip) {
        ASSERT_EQ(Learner(ip).Level(), ReferenceLevel(ip)) << "ip " << ip;
    }
    // Level 20723 starts exactly at 2147317250, so the values beside it test both sides of the
    // last threshold an int can reach.
    for (const int ip : {kMaxInt, kMaxInt - 1, 2147317250, 2147317249, 2147317251}) {
        EXPECT_EQ(Learner(ip).Level(), ReferenceLevel(ip)) << "ip " << ip;
    }
}

TEST(ExperienceTest, Train) {
    struct Case {
        const char* name;
        int ip, pxp, xp;
        int result;
        int pxpAfter, xpAfter, ipAfter;
    };
    // The level sets how many points pxp and xp must hold together, while a success takes five,
    // pxp first. With ip 90, pxp 4 and xp 10, the sum 14 meets the 8 needed; all 4 pxp and 1 xp
    // go, and ip rises by 5. A result of 0 leaves all three fields as they were.
    const Case cases[] = {
        {"level 1, practice and experience together", 0, 3, 2, 2, 0, 0, 5},
        {"level 3 costs 6", 50, 5, 0, 0, 5, 0, 50},
        {"practice alone when 5 or more", 0, 7, 0, 2, 2, 0, 5},
        {"level 4 costs 8", 90, 4, 10, 2, 0, 9, 95},
        {"level 1 below the cost", 10, 4, 0, 0, 4, 0, 10},
        {"level 2 costs 5", 20, 5, 0, 2, 0, 0, 25},
        {"saturates", kMaxInt, 0, kMaxInt, 2, 0, kMaxInt - 5, kMaxInt},
        {"huge points do not overflow", 0, kMaxInt, kMaxInt, 2, kMaxInt - 5, kMaxInt, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Learner learner(c.ip, c.pxp, c.xp);
        EXPECT_EQ(learner.Train(), c.result);
        EXPECT_EQ(learner.pxp, c.pxpAfter);
        EXPECT_EQ(learner.xp, c.xpAfter);
        EXPECT_EQ(learner.ip, c.ipAfter);
    }
}

TEST(ExperienceTest, AwardKillAddsAtLeastOne) {
    struct Case {
        int killerIp, victimIp, xpBefore;
        int xpAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 10},       // equal levels: 11 - 1
        {0, 50, 7, 7 + 32},  // level 3 victim of a level 1 killer: added
        {540, 0, 3, 4},      // 11 - 10
        {2090, 0, 3, 4},     // level 20 killer: 11 - 20 < 1 gives 1
        {0, kMaxInt, kMaxInt, kMaxInt},
    };
    for (const auto& c : cases) {
        Learner killer(c.killerIp, 0, c.xpBefore);
        killer.nrKill = 4;
        killer.AwardKill(Learner(c.victimIp));
        EXPECT_EQ(killer.xp, c.xpAfter) << "killer ip " << c.killerIp;
        EXPECT_EQ(killer.nrKill, 5);
    }
    // The kill count stops at the largest int, as xp does in the last case above.
    Learner tireless;
    tireless.nrKill = kMaxInt;
    tireless.AwardKill(Learner());
    EXPECT_EQ(tireless.nrKill, kMaxInt);
}

TEST(ExperienceRecordTest, WritesTheFiveKeys) {
    // The constructor takes ip, pxp, xp, but the record starts with xp, so 25, 12, 1 come out in
    // reverse.
    Learner learner(25, 12, 1);
    learner.nrKill = 2;
    std::string out;
    learner.AppendRecord(out);
    EXPECT_EQ(out, "(xp 1) (pxp 12) (ip 25) (levelPoints 0) (nrKill 2)");
}

TEST(ExperienceRecordTest, RoundTrip) {
    Learner original(-5, kMaxInt, kMinInt);
    original.levelPoints = 3;
    original.nrKill = 17;
    std::string out;
    original.AppendRecord(out);
    EXPECT_EQ(out, "(xp -2147483648) (pxp 2147483647) (ip -5) (levelPoints 3) (nrKill 17)");
    // Starts with other values, so a field that Restore left alone would show up as a difference.
    Learner restored(1, 2, 3);
    restored.Restore(out);
    EXPECT_EQ(restored.xp, original.xp);
    EXPECT_EQ(restored.pxp, original.pxp);
    EXPECT_EQ(restored.ip, original.ip);
    EXPECT_EQ(restored.levelPoints, original.levelPoints);
    EXPECT_EQ(restored.nrKill, original.nrKill);
}

TEST(ExperienceRecordTest, MissingKeysGiveZero) {
    Learner learner(25, 12, 1);
    learner.levelPoints = 4;
    learner.nrKill = 2;
    learner.Restore("(pxp 3)");
    EXPECT_EQ(learner.pxp, 3);
    // Values kept from before would add up to 32 (1, 25, 4 and 2).
    EXPECT_EQ(learner.xp + learner.ip + learner.levelPoints + learner.nrKill, 0);
    learner.Restore("");
    EXPECT_EQ(learner.pxp, 0);
}

}  // namespace
