// The command line of drova.
#include "frontend/terminal/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto options =
        ParseOptions({"--batch", "--lib", "/x/libDrovaCore.so", "--seed", "42"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_TRUE(options->batch);
    EXPECT_FALSE(options->info);
    EXPECT_EQ(options->library, "/x/libDrovaCore.so");
    EXPECT_EQ(options->seed, 42);

    // An empty command line is valid, and its seed stays nullopt rather than 0, because 0 is
    // itself a seed that can be asked for.
    const auto none = ParseOptions({}, error);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->batch);
    EXPECT_EQ(none->seed, std::nullopt);
    EXPECT_TRUE(ParseOptions({"--seed", "0"}, error)->seed == 0);
    EXPECT_TRUE(ParseOptions({"--info"}, error)->info);
    EXPECT_TRUE(ParseOptions({"-h"}, error)->help);
}

TEST(Options, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // The seed cases probe the edges: "0" is accepted above while "007" is not, and 2147483648 is
    // one more than the largest 32-bit int, so it has to be refused rather than wrap round.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--lib"}, "--lib needs a value"},
        {{"--seed", "abc"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "007"}, "--seed takes a whole number"},
        {{"--seed", "2147483648"}, "--seed takes a whole number"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        // Each case starts with its own string, so a message left by an earlier case cannot
        // satisfy the search below.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.arguments, error).has_value()) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
