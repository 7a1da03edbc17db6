// The trace log beside the loaded library: its lines at load and unload, and its file name.
#include <gtest/gtest.h>

#include <ostream>

#include "library_fixture.h"

namespace {

constexpr const char* kAttachLine = "***DLL_PROCESS_ATTACH\n";
constexpr const char* kDetachLine = "***DLL_PROCESS_DETACH\n";

using TraceLog = LibraryFixture;

TEST_F(TraceLog, HoldsTheAttachLineAfterLoadAndTheDetachLineAfterUnload) {
    Start();
    const auto log = GameFile("libDrovaCore.txt");
    EXPECT_EQ(ReadTextFile(log), kAttachLine);
    Unload();
    EXPECT_EQ(ReadTextFile(log), std::string(kAttachLine) + kDetachLine);
}

TEST_F(TraceLog, ALoadReplacesTheLogOfAnEarlierSession) {
    MakeGameDirectory();
    WriteTextFile(GameFile("libDrovaCore.txt"), "an earlier session\n");
    Load();
    EXPECT_EQ(ReadTextFile(GameFile("libDrovaCore.txt")), kAttachLine);
}

TEST_F(TraceLog, EveryLoadIsAFreshLibrary) {
    Start();
    Unload();
    Load();
    EXPECT_EQ(ReadTextFile(GameFile("libDrovaCore.txt")), kAttachLine);
}

struct LogNameCase {
    const char* folderName;
    const char* libraryName;
    const char* logFile;  // relative to the temporary folder
    const char* label;    // the test's name
};

void PrintTo(const LogNameCase& c, std::ostream* out) {
    *out << c.label;
}

class TraceLogName : public LibraryFixture, public testing::WithParamInterface<LogNameCase> {};

TEST_P(TraceLogName, IsTheLibraryFileNameCutBeforeItsLastDot) {
    const LogNameCase& c = GetParam();
    Start({.configFiles = {}, .folderName = c.folderName, .libraryName = c.libraryName});
    EXPECT_EQ(ReadTextFile(Root() / c.logFile), kAttachLine);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TraceLogName,
    testing::Values(
        LogNameCase{"game", "libDrovaCore.so", "game/libDrovaCore.txt", "DotInFileName"},
        LogNameCase{"game", "libDrovaCore.so.1", "game/libDrovaCore.so.txt", "TwoDotsInFileName"},
        LogNameCase{"game", "libDrovaCore", "game/libDrovaCore.txt", "NoDotAtAll"},
        // The last "." lies in the folder name: the log is the library's name and ".txt".
        LogNameCase{"game.v2", "libDrovaCore", "game.v2/libDrovaCore.txt", "DotOnlyInFolderName"}),
    [](const testing::TestParamInfo<LogNameCase>& info) { return info.param.label; });

}  // namespace
