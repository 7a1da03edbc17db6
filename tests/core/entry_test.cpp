// The library entry function: trace log lines per reason code, base path and log file names.
#include "core/entry.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/lifetime.h"
#include "platform/module.h"
#include "temp_folder.h"

namespace {

// Sends loader reason codes to DrovaEntry and checks what it returns, the globals basePath and
// traceLog, and the log text on disk. Most cases first attach under a library name inside the
// test's own folder, then send further codes and read the log file back. Both globals outlive a
// test, so the fixture saves and restores them around it. The two functions that derive names from
// a library path are checked apart from this, by a table and without the fixture.
constexpr const char* kAttachLine = "***DLL_PROCESS_ATTACH\n";

// The test program holds the library-lifetime objects itself and attached at start: each test
// works on its own log and puts the program's base path and log back afterwards.
class EntryTest : public testing::Test {
protected:
    void SetUp() override {
        savedBasePath = basePath;
        traceLog.close();
    }
    void TearDown() override {
        // A test may leave its log open, and an open file stream refuses a second open, so it is
        // closed first. This also releases the file before the folder member is destroyed, which
        // happens after TearDown.
        traceLog.close();
        basePath = savedBasePath;
        // Append mode keeps what the program's own log already holds; a plain open for writing
        // would empty it.
        traceLog.open(TraceLogNameOf(platform::ModuleFileName(nullptr)), std::ios::app);
    }

    std::string LogText() const { return ReadTextFile(folder / "libDrovaCore.txt"); }

    TempFolder folder;
    // Must stay declared after folder, whose path its initialiser uses. Just the name matters: the
    // tests never create this file.
    const std::string libraryFile = folder.File("libDrovaCore.so");

private:
    std::string savedBasePath;
};

TEST_F(EntryTest, WritesOneFlushedLinePerLoaderEventAndClosesTheLogAtDetach) {
    AttachLibraryFile(libraryFile);
    EXPECT_EQ(basePath, folder.path.string() + "/");
    // The stream is still open here, so the line is found only if it was flushed when written.
    EXPECT_EQ(LogText(), kAttachLine);

    EXPECT_EQ(DrovaEntry(nullptr, platform::kThreadAttach), 1);
    EXPECT_EQ(LogText(), std::string(kAttachLine) + "---DLL_THREAD_ATTACH\n");
    EXPECT_EQ(DrovaEntry(nullptr, platform::kThreadDetach), 1);
    EXPECT_EQ(DrovaEntry(nullptr, platform::kProcessDetach), 1);

    EXPECT_FALSE(traceLog.is_open());
    EXPECT_EQ(LogText(), std::string(kAttachLine) +
                             "---DLL_THREAD_ATTACH\n"
                             "---DLL_THREAD_DETACH\n"
                             "***DLL_PROCESS_DETACH\n");
}

TEST_F(EntryTest, OtherReasonCodesSucceedWithoutALine) {
    AttachLibraryFile(libraryFile);
    // All four codes go to the same log, so the one text comparison after the loop shows that none
    // of them added a line.
    for (const unsigned reason : {4u, 5u, 100u, UINT_MAX}) {
        EXPECT_EQ(DrovaEntry(nullptr, reason), 1) << reason;
    }
    EXPECT_TRUE(traceLog.is_open());
    EXPECT_EQ(LogText(), kAttachLine);
}

TEST_F(EntryTest, AttachReplacesAnEarlierLog) {
    // The old text must be on disk before the attach. Comparing the whole file afterwards tells
    // replacing from appending, which would leave the two old lines in front.
    WriteTextFile(folder / "libDrovaCore.txt", "an earlier session\nof many lines\n");
    AttachLibraryFile(libraryFile);
    EXPECT_EQ(LogText(), kAttachLine);
}

TEST_F(EntryTest, ProcessAttachTakesTheModulesOwnFileName) {
    const std::string moduleFile = platform::ModuleFileName(nullptr);
    ASSERT_FALSE(moduleFile.empty());
    EXPECT_EQ(DrovaEntry(nullptr, platform::kProcessAttach), 1);
    EXPECT_EQ(basePath, BasePathOf(moduleFile));
    EXPECT_TRUE(traceLog.is_open());
}

TEST_F(EntryTest, ALogThatCannotBeOpenedDropsItsLinesAndStillSucceeds) {
    // The folder "missing" does not exist, so the log cannot be opened, yet the base path is still
    // set from the name. The last check makes sure that attaching did not create the folder.
    AttachLibraryFile(folder.File("missing/libDrovaCore.so"));
    EXPECT_EQ(basePath, folder.File("missing/"));
    EXPECT_FALSE(traceLog.is_open());
    EXPECT_EQ(DrovaEntry(nullptr, platform::kThreadAttach), 1);
    EXPECT_EQ(DrovaEntry(nullptr, platform::kProcessDetach), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(EntryNames, BasePathAndTraceLogFollowTheLibrarysFileName) {
    struct Case {
        const char* moduleFile;
        const char* basePath;
        const char* traceLog;
    };
    // Both kinds of slash separate folders. The base path ends at the last one, written as "/",
    // while the log name keeps its separators and swaps the part from the file name's last "." for
    // ".txt": "lib.so.1" loses just ".1" and gives "lib.so.txt". A bare file name gives the base
    // path "./" but a log name without a folder.
    const Case cases[] = {
        {"/opt/drova/libDrovaCore.so", "/opt/drova/", "/opt/drova/libDrovaCore.txt"},
        {"C:\\Games\\Drova\\DrovaCore.dll", "C:\\Games\\Drova/", "C:\\Games\\Drova\\DrovaCore.txt"},
        {"C:\\Games/mixed\\lib.so.1", "C:\\Games/mixed/", "C:\\Games/mixed\\lib.so.txt"},
        // A "." in a folder name is not cut at: the log stays beside the library.
        {"/opt/drova.v2/libDrovaCore", "/opt/drova.v2/", "/opt/drova.v2/libDrovaCore.txt"},
        {"notes.d\\libDrovaCore", "notes.d/", "notes.d\\libDrovaCore.txt"},
        {"/opt/drova/libDrovaCore", "/opt/drova/", "/opt/drova/libDrovaCore.txt"},
        {"/libDrovaCore.so", "/", "/libDrovaCore.txt"},
        {"libDrovaCore.so", "./", "libDrovaCore.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BasePathOf(c.moduleFile), c.basePath) << c.moduleFile;
        EXPECT_EQ(TraceLogNameOf(c.moduleFile), c.traceLog) << c.moduleFile;
    }
}

}  // namespace
