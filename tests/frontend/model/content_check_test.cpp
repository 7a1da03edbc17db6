// The content check: a file the game cannot use is named with its reason; the bundled content
// gives no warning.
#include "frontend/model/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

// Fills a temporary folder with three small configuration files, replaces one of them according to
// the case, and checks that CheckContent returns either nothing or a single warning with the path
// of that file and the reason. Two further tests run the check on a file of extremely deep lists
// and on the content the game comes with.
struct ContentCase {
    const char* file;
    const char* text;
    const char* warning;  // "" for none
};

class ContentCheck : public testing::TestWithParam<ContentCase> {};

TEST_P(ContentCheck, NamesAFileThatTheGameCannotUse) {
    TempFolder folder;
    // These three files give no warning by themselves, which the case with nullptr checks.
    // Whatever is reported in another case therefore comes from the file replaced below.
    WriteTextFile(folder / "bots.cfg", "(Bots (Leechkin 18) (Puffcap 0))\n(Leechkin (Vision 2))");
    WriteTextFile(folder / "player.cfg", "; who you are\n(PlayerType (Delver))");
    WriteTextFile(folder / "Area.cfg",
                  "(Templates (Passage (Description \"Rock (wet).\")) (Shrine))\n"
                  "(SpecialPlaceTypes (Passage 200) (Shrine 1.5))");
    if (GetParam().text != nullptr) {
        WriteTextFile(folder / GetParam().file, GetParam().text);
    }
    const std::vector<std::string> warnings = CheckContent(folder.path);
    if (std::string(GetParam().warning).empty()) {
        // The message is built only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / GetParam().file).string()), std::string::npos);
    EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContentCheck,
    testing::Values(
        ContentCase{"bots.cfg", nullptr, ""},
        ContentCase{"bots.cfg", "(((garbage", "does not parse"},
        ContentCase{"bots.cfg", "(Bots (Leechkin 0))", "no creature types"},
        ContentCase{"player.cfg", "(PlayerType)", "no player types"},
        ContentCase{"player.cfg", "(PlayerType (Delver)))", "does not parse"},
        ContentCase{"Area.cfg", "x7 \x01 random bytes", "no special places"},
        ContentCase{"Area.cfg", "(SpecialPlaceTypes (Passage 200))", "no special places"},
        ContentCase{"Area.cfg", "(Templates (A (Description \"open", "does not parse"}));

TEST(ContentCheckDeep, AFileNestedTooDeepIsNamedWithItsReason) {
    TempFolder folder;
    for (const char* file : {"player.cfg", "Area.cfg"}) {
        std::filesystem::copy_file(std::filesystem::path(DROVA_BUNDLED_CFG) / file, folder / file);
    }
    // The brackets balance, so depth is the one thing wrong with the file. The reader has to give
    // up at its limit of 64 and report it, not follow the lists down 100,000 levels.
    const std::size_t depth = 100'000;  // 200 KB
    WriteTextFile(folder / "bots.cfg", std::string(depth, '(') + std::string(depth, ')'));
    const std::vector<std::string> warnings = CheckContent(folder.path);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("bots.cfg does not parse (lists nest deeper than 64 (line 1))"),
              std::string::npos)
        << warnings[0];
}

TEST(ContentCheckBundled, TheBundledContentGivesNoWarning) {
    EXPECT_TRUE(CheckContent(DROVA_BUNDLED_CFG).empty());
}

}  // namespace
