// The settings file name and the "Seed" and "EventLogLimit" readers.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/lifetime.h"
#include "game_folder.h"

namespace {

// Writes small settings files into a temporary game folder and checks the seed and event log limit
// that ReadGameSettings returns. The file is read anew at each call, so a test can rewrite it and
// read again without any reset in between.
class SettingsTest : public testing::Test {
protected:
    void WriteSettings(const std::string& text) const { folder.WriteConfig("setup.cfg", text); }

    GameFolder folder;
};

TEST_F(SettingsTest, TheSettingsFileLiesBelowTheBasePath) {
    EXPECT_EQ(SettingsFile(), folder.File("data/cfg/setup.cfg"));
}

TEST_F(SettingsTest, ReadersTakeOnlyWholeNumbersOfOneOrMore) {
    struct Case {
        std::string value;
        int expected;
    };
    // A hundred digits overflow any built-in integer, and the result stops at INT_MAX, as it does
    // for 2147483648, one above it. With an "x" at the end the same digits give 0, so the text is
    // checked to its end even after an overflow.
    const std::string longNumber(100, '7');
    const Case cases[] = {
        {"42", 42},
        {"1", 1},
        {"007", 7},
        {" 17 ", 17},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {longNumber, INT_MAX},
        {"0", 0},
        {"-3", 0},
        {"+5", 0},
        {"12abc", 0},
        {"4.5", 0},
        {"0x10", 0},
        {"", 0},
        {longNumber + "x", 0},
    };
    for (const Case& c : cases) {
        WriteSettings("[Settings]\nSeed=" + c.value + "\nEventLogLimit=" + c.value + "\n");
        EXPECT_EQ(ReadGameSettings().seed, c.expected) << '"' << c.value << '"';
        EXPECT_EQ(ReadGameSettings().eventLogLimit, c.expected) << '"' << c.value << '"';
    }
}

TEST_F(SettingsTest, ReadersGiveZeroWithoutTheirKey) {
    EXPECT_EQ(ReadGameSettings().seed, 0);  // no settings file
    EXPECT_EQ(ReadGameSettings().eventLogLimit, 0);

    // Both keys are present but under [Other], so a reader that ignored sections would return 9
    // here.
    WriteSettings("[Settings]\nGridSize=3\n[Other]\nSeed=9\nEventLogLimit=9\n");
    EXPECT_EQ(ReadGameSettings().seed, 0);
    EXPECT_EQ(ReadGameSettings().eventLogLimit, 0);

    WriteSettings("[Settings]\nSeed=9\nEventLogLimit=200\n");
    EXPECT_EQ(ReadGameSettings().seed, 9);
    EXPECT_EQ(ReadGameSettings().eventLogLimit, 200);
}

}  // namespace
