// Replacing whole files through a temporary file, and making the folders they go into.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace {

using platform::MakeParentFolder;
using platform::ReplaceFile;

class FilesTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(FilesTest, WritesANewFile) {
    const std::string contents("line 1\nline 2\n\0binary\xff", 22);
    ASSERT_TRUE(ReplaceFile(folder.File("a.sav"), contents));
    EXPECT_EQ(ReadTextFile(folder.File("a.sav")), contents);
    EXPECT_EQ(folder.Listing(), "a.sav ");
}

TEST_F(FilesTest, ReplacesAWholeFileAndKeepsItsPermissions) {
    const std::string file = folder.File("a.sav");
    WriteTextFile(file, "a much longer earlier content\n");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    ASSERT_TRUE(ReplaceFile(file, "short\n"));
    EXPECT_EQ(ReadTextFile(file), "short\n");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    ASSERT_TRUE(ReplaceFile(file, ""));
    EXPECT_EQ(ReadTextFile(file), "");
    EXPECT_EQ(folder.Listing(), "a.sav ");
}

TEST_F(FilesTest, CreatesMissingFolders) {
    ASSERT_TRUE(ReplaceFile(folder.File("data/Games/AutoSaveLast.sav"), "save\n"));
    EXPECT_EQ(ReadTextFile(folder.File("data/Games/AutoSaveLast.sav")), "save\n");
}

TEST_F(FilesTest, FailsCleanlyWhereNoFileCanBe) {
    WriteTextFile(folder.File("plain"), "a file, not a folder");
    EXPECT_FALSE(ReplaceFile(folder.File("plain/a.sav"), "save\n"));
    EXPECT_FALSE(ReplaceFile(folder.File("plain/sub/a.sav"), "save\n"));
    EXPECT_FALSE(ReplaceFile("", "save\n"));
    EXPECT_EQ(ReadTextFile(folder.File("plain")), "a file, not a folder");
    EXPECT_EQ(folder.Listing(), "plain ");
}

TEST_F(FilesTest, FailedRenameLeavesNoTemporaryFile) {
    // A folder in the place of the target: the temporary file is written, the rename fails.
    std::filesystem::create_directory(folder.File("a.sav"));
    EXPECT_FALSE(ReplaceFile(folder.File("a.sav"), "save\n"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a.sav")));
    EXPECT_EQ(folder.Listing(), "a.sav ");
}

// Runs in a forked child process, in the folder of the test: the file size limit makes the
// write fail part-way.
[[noreturn]] void WriteBeyondSizeLimit(const std::string& file, const TempFolder& folder) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool written = ReplaceFile(file, std::string(1000, 'x'));
    bool intact = ReadTextFile(file) == "the previous save\n" && folder.Listing() == "a.sav ";
    _exit(!written && intact ? 0 : 1);
}

TEST_F(FilesTest, FailedWriteKeepsThePreviousFile) {
    const std::string file = folder.File("a.sav");
    WriteTextFile(file, "the previous save\n");
    EXPECT_EXIT(WriteBeyondSizeLimit(file, folder), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadTextFile(file), "the previous save\n");
}

TEST_F(FilesTest, MakesParentFolders) {
    EXPECT_TRUE(MakeParentFolder("bare-name.txt"));
    EXPECT_TRUE(MakeParentFolder(folder.File("x/y/z.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("x/y")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("x/y/z.txt")));
    EXPECT_TRUE(MakeParentFolder(folder.File("x/y/z.txt")));  // already there
    WriteTextFile(folder.File("plain"), "");
    EXPECT_FALSE(MakeParentFolder(folder.File("plain/z.txt")));
}

}  // namespace
