// The sample of inputs that the fuzz targets run the whole game check on.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_folder.h"

namespace {

// By the bytes alone, so a finding replays the same; about one input in kWholeCheckSample, so the
// whole fixpoint rule keeps running while most inputs stay cheap; every input for the replay.
TEST(WholeCheckSample, PicksAboutOneInputInTheSampleSizeByItsBytesAndEveryInputWhenWhole) {
    constexpr int kInputs = 32000;
    int picked = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::string input = "(Workarea (4 4 " + std::to_string(i) + "))";
        const bool inSample = InWholeCheckSample(input, Depth::kSampled);
        EXPECT_EQ(InWholeCheckSample(input, Depth::kSampled), inSample) << input;
        EXPECT_TRUE(InWholeCheckSample(input, Depth::kWhole)) << input;
        picked += inSample ? 1 : 0;
    }
    const int expected = kInputs / static_cast<int>(kWholeCheckSample);
    EXPECT_GT(picked, expected / 2);
    EXPECT_LT(picked, expected * 2);
}

}  // namespace
