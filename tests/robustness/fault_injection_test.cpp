// Fault injection in every file the library writes: the k-th open, write, flush, close or rename
// fails, for every k; the file written before stays whole and no temporary file is left. Also
// folders that are missing or cannot be written.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "DrovaCore.h"
#include "core/entry.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "robustness_fixture.h"

namespace {

// One writer of a file: the file it replaces and the call, which gives 0 when written.
struct Writer {
    const char* name;
    const char* file;
    std::function<int(const std::string& path)> write;
};

const Writer kWriters[] = {
    {"SaveGame", "data/Games/big.sav",
     [](const std::string& path) { return SaveGame(path.c_str()); }},
    {"GenZoneInfo", "data/tmp/zi.xml", [](const std::string&) { return GenZoneInfo(); }},
};

// Makes the next write of the file differ from the one before.
void ChangeTheGame() {
    ProcessTurn("");
}

class FaultInjection : public BigGame, public ::testing::WithParamInterface<Writer> {};

TEST_P(FaultInjection, AFailedStepKeepsThePreviousFileWhole) {
    const Writer& writer = GetParam();
    const std::string file = folder.File(writer.file);
    ASSERT_EQ(writer.write(file), 0);
    const std::string previous = folder.Read(writer.file);
    ChangeTheGame();
    int k = 1;
    for (;; ++k) {
        platform::FailFileStep(k);
        const int result = writer.write(file);
        const bool failed = platform::FileStepsTaken() >= k;
        platform::FailFileStep(0);
        EXPECT_TRUE(TemporaryFilesBeside(file).empty()) << "step " << k;
        if (!failed) {
            EXPECT_EQ(result, 0);
            EXPECT_NE(folder.Read(writer.file), previous) << "the complete write changed nothing";
            break;
        }
        EXPECT_EQ(result, 1) << "step " << k;
        EXPECT_EQ(folder.Read(writer.file), previous) << "step " << k;
    }
    EXPECT_EQ(k, 6) << "open, write, flush, close and rename each failed once";
}

INSTANTIATE_TEST_SUITE_P(Files, FaultInjection, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that could not be written still leaves a game that saves and loads.
TEST_F(BigGame, TheGameSavesAfterAFailedSave) {
    const std::string file = folder.File("data/Games/after.sav");
    platform::FailFileStep(2);
    EXPECT_EQ(SaveGame(file.c_str()), 1);
    platform::FailFileStep(0);
    EXPECT_FALSE(folder.Exists("data/Games/after.sav"));
    ASSERT_EQ(SaveGame(file.c_str()), 0);
    EXPECT_EQ(LoadGame(file.c_str()), 0);
}

// SetSetting writes both keys in one replacement: after a failure the file is the previous one,
// never a part of it nor the previous one with one key written.
TEST_F(BigGame, AFailedSettingsWriteLeavesTheFileAsItWas) {
    const std::string file = folder.File("data/cfg/setup.cfg");
    const std::string previous = folder.Read("data/cfg/setup.cfg");
    int k = 1;
    for (;; ++k) {
        folder.Write("data/cfg/setup.cfg", previous);
        platform::FailFileStep(k);
        const int result = SetSetting(3, "Mage");
        const bool failed = platform::FileStepsTaken() >= k;
        platform::FailFileStep(0);
        EXPECT_TRUE(TemporaryFilesBeside(file).empty()) << "step " << k;
        if (!failed) {
            EXPECT_EQ(result, 0);
            break;
        }
        EXPECT_EQ(result, 1) << "step " << k;
        EXPECT_EQ(folder.Read("data/cfg/setup.cfg"), previous) << "step " << k;
    }
    EXPECT_EQ(k, 6) << "one replacement of five steps";
    char name[DROVACORE_USER_TEMPLATE_CAPACITY] = {};
    EXPECT_EQ(GetSetting(name), 3);
    EXPECT_STREQ(name, "Mage");
    folder.Write("data/cfg/setup.cfg", previous);
}

TEST_F(BigGame, MissingFoldersAreMade) {
    std::filesystem::remove_all(folder.File("data/Games"));
    std::filesystem::remove_all(folder.File("data/tmp"));
    EXPECT_EQ(SaveGame(""), 0);
    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_TRUE(folder.Exists(DROVACORE_DEFAULT_SAVE_FILE));
    EXPECT_TRUE(folder.Exists(DROVACORE_ZONE_INFO_FILE));
}

// A folder without write permission, where permissions bind the user; a folder of the process
// file system, which no user can create files in; a folder whose place a file takes.
TEST_F(BigGame, FoldersThatCannotBeWrittenGiveOne) {
    ASSERT_EQ(SaveGame(""), 0);
    const std::string previous = folder.Read(DROVACORE_DEFAULT_SAVE_FILE);
    const std::string games = folder.File("data/Games");
    ASSERT_EQ(chmod(games.c_str(), 0555), 0);
    const bool permissionsBind = access(games.c_str(), W_OK) != 0;  // not for root
    ChangeTheGame();
    if (permissionsBind) {
        EXPECT_EQ(SaveGame(""), 1);
        EXPECT_EQ(folder.Read(DROVACORE_DEFAULT_SAVE_FILE), previous);
        EXPECT_TRUE(TemporaryFilesBeside(folder.File(DROVACORE_DEFAULT_SAVE_FILE)).empty());
    }
    chmod(games.c_str(), 0755);
    EXPECT_EQ(SaveGame("/proc/self/drova.sav"), 1);
    folder.Write("data/blocked", "a file, not a folder");
    EXPECT_EQ(SaveGame(folder.File("data/blocked/game.sav").c_str()), 1);
}

// The trace log is written line by line, not replaced: a failed step loses at most its line,
// and the library's entry function goes on.
TEST_F(BigGame, TheTraceLogSurvivesFailedSteps) {
    const std::string library = folder.File("libDrovaCore.so");
    const std::string log = folder.File("libDrovaCore.txt");
    const std::string allLines =
        "***DLL_PROCESS_ATTACH\n---DLL_THREAD_ATTACH\n---DLL_THREAD_DETACH\n***DLL_PROCESS_"
        "DETACH\n";
    const std::string savedBase = basePath;
    int k = 1;
    for (;; ++k) {
        std::filesystem::remove(log);
        platform::FailFileStep(k);
        AttachLibraryFile(library);
        EXPECT_EQ(DrovaEntry(nullptr, platform::kThreadAttach), 1);
        EXPECT_EQ(DrovaEntry(nullptr, platform::kThreadDetach), 1);
        EXPECT_EQ(DrovaEntry(nullptr, platform::kProcessDetach), 1);
        const bool failed = platform::FileStepsTaken() >= k;
        platform::FailFileStep(0);
        std::ifstream in(log);
        std::string line;
        std::string expected = allLines;
        int lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            const std::size_t at = expected.find(line + "\n");
            ASSERT_NE(at, std::string::npos) << "step " << k << ": " << line;
            expected.erase(0, at + line.size() + 1);  // in order
        }
        if (!failed) {
            EXPECT_EQ(lines, 4);
            break;
        }
        EXPECT_GE(lines, k == 1 ? 0 : 3) << "step " << k;
    }
    EXPECT_GT(k, 8) << "an open, a write and a flush per line, a close";
    AttachLibraryFile(platform::ModuleFileName(nullptr));
    basePath = savedBase;
}

}  // namespace
