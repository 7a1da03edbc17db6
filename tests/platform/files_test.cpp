// Replacing whole files through a temporary file, and making the folders they go into.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/replace_steps.h"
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

// A link is written through: the file it names gets the contents and the link stays a link.
TEST_F(FilesTest, WritesThroughALinkToTheFileItNames) {
    std::filesystem::create_directory(folder.File("real"));
    WriteTextFile(folder.File("real/a.sav"), "old\n");
    std::filesystem::create_symlink("real/a.sav", folder.File("relative.sav"));
    std::filesystem::create_symlink(folder.File("relative.sav"), folder.File("chain.sav"));
    ASSERT_TRUE(ReplaceFile(folder.File("chain.sav"), "new\n"));
    EXPECT_EQ(ReadTextFile(folder.File("real/a.sav")), "new\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("chain.sav")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("relative.sav")));
    // A link to a missing file makes that file.
    std::filesystem::create_symlink("real/b.sav", folder.File("dangling.sav"));
    ASSERT_TRUE(ReplaceFile(folder.File("dangling.sav"), "made\n"));
    EXPECT_EQ(ReadTextFile(folder.File("real/b.sav")), "made\n");
    // A loop names no file.
    std::filesystem::create_symlink("loop2", folder.File("loop1"));
    std::filesystem::create_symlink("loop1", folder.File("loop2"));
    EXPECT_FALSE(ReplaceFile(folder.File("loop1"), "x"));
}

// A FIFO or a device node is never replaced by a regular file. The device node is one of the
// test's own (a copy of /dev/null's numbers in its folder), made only where the user may.
TEST_F(FilesTest, RefusesATargetThatIsNoRegularFile) {
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReplaceFile(folder.File("fifo"), "save\n"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.File("fifo")));
    std::filesystem::create_symlink("fifo", folder.File("to-fifo"));
    EXPECT_FALSE(ReplaceFile(folder.File("to-fifo"), "save\n"));
    if (mknod(folder.File("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_FALSE(ReplaceFile(folder.File("null"), "save\n"));
        EXPECT_TRUE(std::filesystem::is_character_file(folder.File("null")));
    }
    EXPECT_EQ(folder.Listing().find(".tmp"), std::string::npos);
}

// A process that no longer runs: one that was started and has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// The temporary files a killed save left are removed by the next save of that file: those of
// processes that no longer run, of this file's naming, and no others.
TEST_F(FilesTest, ASaveRemovesStaleTemporaryFilesOfItsOwnNaming) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string stale = "a.sav.tmp" + ended + "-1-0";
    const std::vector<std::string> kept = {
        "a.sav.tmp" + std::to_string(getpid()) + "-7-0",  // a running process may be writing it
        "a.sav.tmp" + ended,
        "a.sav.tmp" + ended + "-1-0x",
        "a.sav.tmpnotes",              // other names
        "b.sav.tmp" + ended + "-1-0",  // another file's
    };
    WriteTextFile(folder.File(stale), "left over");
    for (const std::string& name : kept) {
        WriteTextFile(folder.File(name), "left over");
    }
    ASSERT_TRUE(ReplaceFile(folder.File("a.sav"), "save\n"));
    EXPECT_FALSE(std::filesystem::exists(folder.File(stale)));
    for (const std::string& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
    }
}

// The sweep reads the names the writer makes: names that differ by call and hold this process;
// one of them with the number of a process that has ended in its place is swept away.
TEST_F(FilesTest, TheSweepReadsTheTemporaryNamesThatTheWriterMakes) {
    const std::string target = folder.File("a.sav");
    const std::string process = std::to_string(getpid());
    const std::string name = platform::replace::TemporaryName(target, 3);
    EXPECT_NE(platform::replace::TemporaryName(target, 3), name);
    const std::string lead = target + ".tmp" + process + "-";
    ASSERT_EQ(name.compare(0, lead.size(), lead), 0) << name;
    ASSERT_TRUE(name.ends_with("-3")) << name;

    std::string stale = name;
    stale.replace(target.size() + 4, process.size(), std::to_string(EndedProcess()));
    WriteTextFile(name, "being written");
    WriteTextFile(stale, "left over");
    ASSERT_TRUE(ReplaceFile(target, "save\n"));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
