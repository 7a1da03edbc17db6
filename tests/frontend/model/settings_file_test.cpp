// INI editing of the settings file and the "Seed" setting, held against the reader.
#include "frontend/model/settings_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// A case's name becomes the last part of its test's name, so it must be unique and made of
// letters, digits and underscores, or gtest rejects it.
struct EditCase {
    const char* name;
    std::string before;
    std::string after;  // once "Seed" is set to 7
};

class SetValue : public testing::TestWithParam<EditCase> {};

// Two checks on one edit: the whole text must match, so a lost or moved line shows up, and the
// reader must find the new value, so the writer cannot pick a section or key the reader would not.
TEST_P(SetValue, KeepsEveryOtherLine) {
    const EditCase& c = GetParam();
    const std::string edited = ini::WithValue(c.before, "Settings", "Seed", "7");
    EXPECT_EQ(edited, c.after);
    EXPECT_EQ(ini::Value(edited, "Settings", "Seed"), "7");
}

// The added line goes after the last line of the section that holds something: with a blank line
// between GridSize=0 and [Other], Seed=7 lands above the blank. A replaced line is written afresh,
// so "  SEED = 12 " loses its blanks and its spelling, while the section line "[ settings ]" stays
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Ini, SetValue,
    testing::Values(
        EditCase{"EmptyFile", "", "[Settings]\nSeed=7\n"},
        EditCase{"NewKeyAfterTheSectionsLastLine",
                 "; settings\n[Settings]\nUserTemplate=Hero\nGridSize=0\n\n[Other]\nA=1\n",
                 "; settings\n[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=7\n\n[Other]\nA=1\n"},
        EditCase{"ReplacesTheKeyWhateverItsCaseAndBlanks",
                 "[ settings ]\n  SEED = 12 \nGridSize=0\n", "[ settings ]\nSeed=7\nGridSize=0\n"},
        EditCase{"OnlyTheFirstOfDuplicateKeys", "[Settings]\nSeed=1\nSeed=2\n",
                 "[Settings]\nSeed=7\nSeed=2\n"},
        EditCase{"OnlyTheFirstOfDuplicateSections", "[Settings]\nA=1\n[Settings]\nSeed=2\n",
                 "[Settings]\nA=1\nSeed=7\n[Settings]\nSeed=2\n"},
        EditCase{"ACommentedKeyIsNoKey", "[Settings]\n; Seed=3\n",
                 "[Settings]\n; Seed=3\nSeed=7\n"},
        EditCase{"NewSectionAtTheEnd", "[Other]\nA=1", "[Other]\nA=1\n[Settings]\nSeed=7\n"},
        EditCase{"CarriageReturnLineEndsBecomeLineFeeds", "[Settings]\r\nA=1\r\rB=2\r\n",
                 "[Settings]\nA=1\n\nB=2\nSeed=7\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Section and key match in any case, so [settings] is the first match for "Settings" and its "seed
// =  42 " gives 42. The later 43 and 44 are not reached. A missing key and a missing section both
// give nullopt.
TEST(Ini, ValueReadsTheFirstKeyOfTheFirstSectionTrimmed) {
    const std::string text = "[A]\nSeed=1\n[settings]\nseed =  42 \nSeed=43\n[Settings]\nSeed=44\n";
    EXPECT_EQ(ini::Value(text, "Settings", "Seed"), "42");
    EXPECT_EQ(ini::Value(text, "A", "SEED"), "1");
    EXPECT_EQ(ini::Value(text, "Settings", "Other"), std::nullopt);
    EXPECT_EQ(ini::Value(text, "Missing", "Seed"), std::nullopt);
}

// Unlike WithValue, which changes the first duplicate alone, removal takes Seed=1 and seed=3
// alike. If one stayed behind, the reader would still find a seed after it was cleared.
TEST(Ini, WithoutKeyRemovesItFromItsSectionAlone) {
    const std::string text = "[Settings]\nSeed=1\nA=2\nseed=3\n[Other]\nSeed=4\n";
    EXPECT_EQ(ini::WithoutKey(text, "Settings", "Seed"), "[Settings]\nA=2\n[Other]\nSeed=4\n");
    EXPECT_EQ(ini::WithoutKey("[Other]\nSeed=1\n", "Settings", "Seed"), "[Other]\nSeed=1\n");
}

// Blanks around the digits are allowed, signs and trailing letters are not, and 0 counts as no
// seed. A number too large is capped instead of refused: 99999999999 gives kMaxSeed.
TEST(Seed, OnlyPlainDigitsOfOneOrMoreAreASeed) {
    struct Case {
        std::string value;
        std::optional<std::int64_t> seed;
    };
    const Case cases[] = {
        {"42", 42},
        {" 7 ", 7},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"-3", std::nullopt},
        {"+5", std::nullopt},
        {"12abc", std::nullopt},
        {"99999999999", kMaxSeed},
        {"2147483647", kMaxSeed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeedOf(c.value), c.seed) << "\"" << c.value << "\"";
    }
}

TEST(Seed, WrittenAndReadBackWithTheRestOfTheFileKept) {
    TempFolder folder;
    const std::filesystem::path file = folder / "data/cfg/setup.cfg";
    const std::string original = "; comment\n[Settings]\nUserTemplate=Hero\nGridSize=1\n";
    WriteTextFile(file, original);
    EXPECT_EQ(ReadSeed(file), std::nullopt);

    std::string error;
    ASSERT_TRUE(WriteSeed(file, 1234, error)) << error;
    EXPECT_EQ(ReadSeed(file), 1234);
    EXPECT_EQ(ReadTextFile(file), original + "Seed=1234\n");

    // Writing nullopt takes the line out again, and the text must then equal the original to the
    // last character.
    ASSERT_TRUE(WriteSeed(file, std::nullopt, error)) << error;
    EXPECT_EQ(ReadSeed(file), std::nullopt);
    EXPECT_EQ(ReadTextFile(file), original);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

// The folder cfg does not exist either, so WriteSeed has to make it along with the file.
TEST(Seed, AMissingSettingsFileIsMadeAndAnUnwritableOneReported) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteSeed(folder / "cfg/setup.cfg", 5, error)) << error;
    EXPECT_EQ(ReadTextFile(folder / "cfg/setup.cfg"), "[Settings]\nSeed=5\n");

    // A folder where the file should be cannot be replaced.
    std::filesystem::create_directories(folder / "blocked/setup.cfg");
    EXPECT_FALSE(WriteSeed(folder / "blocked/setup.cfg", 5, error));
    EXPECT_NE(error.find("setup.cfg"), std::string::npos);
}

}  // namespace
