// The game folder of each player of an installed drova: where it is, its first layout, its
// refresh by a newer installed version, and that no two players share a file.
#include "frontend/terminal/user_game_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(UserGameFolder, FollowsTheDataHomeThenTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    // An absolute XDG_DATA_HOME wins. An empty or relative one counts as unset and the home folder
    // is used, which must be absolute too: "home/a" gives no folder at all, just as a missing one
    // does.
    const Case cases[] = {
        {"/data", "/home/a", fs::path("/data/drova")},
        {nullptr, "/home/a", fs::path("/home/a/.local/share/drova")},
        {"", "/home/a", fs::path("/home/a/.local/share/drova")},
        {"relative/data", "/home/a", fs::path("/home/a/.local/share/drova")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "home/a", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserGameFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

// An installed game in a temporary prefix, and the players' folders beside it.
class UserGameFolderTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so every test starts from version 1 of the
    // installed game in a temporary folder of its own.
    void SetUp() override {
        installed = {temp / "usr/lib/libDrovaCore.so", temp / "usr/share/drova/data/cfg"};
        WriteTextFile(installed.library, "library 1");
        WriteTextFile(installed.content / "setup.cfg", "[Settings]\nUserTemplate=\n");
        WriteTextFile(installed.content / "bots.cfg", "(Bots 1)");
        // This replaces the whole mode, leaving the installed file without any write bit. The
        // first-start test needs that to show that the copy does not simply inherit the mode of
        // its source.
        fs::permissions(installed.content / "bots.cfg",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    // Prepares the folder where success is expected. A fatal ASSERT cannot be used in a function
    // that returns a value, so a failure is recorded and an empty path returned, which lets the
    // calling test go on.
    fs::path Prepare(const fs::path& folder) {
        std::string error;
        const std::optional<fs::path> library = PrepareUserGameFolder(installed, folder, error);
        EXPECT_TRUE(library.has_value()) << error;
        return library.value_or(fs::path());
    }

    TempFolder temp;
    InstalledGame installed;
};

TEST_F(UserGameFolderTest, FirstStartLaysOutAPrivateGameDirectory) {
    const fs::path folder = temp / "home/a/.local/share/drova";
    EXPECT_EQ(Prepare(folder), folder / "libDrovaCore.so");
    EXPECT_EQ(ReadTextFile(folder / "libDrovaCore.so"), "library 1");
    EXPECT_EQ(ReadTextFile(folder / "data/cfg/bots.cfg"), "(Bots 1)");
    EXPECT_EQ(ReadTextFile(folder / "data/cfg/setup.cfg"), "[Settings]\nUserTemplate=\n");
    EXPECT_TRUE(fs::is_directory(folder / "data/Games"));
    EXPECT_TRUE(fs::is_directory(folder / "data/tmp"));
    // The mask keeps just the nine read, write and execute bits. What is left must be exactly
    // 0700: everything for the owner, nothing for the group or others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // The copies are the player's: a read-only installed file is writable in the folder.
    EXPECT_NE(fs::status(folder / "data/cfg/bots.cfg").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST_F(UserGameFolderTest, ANewerVersionRefreshesTheContentAndKeepsThePlayersFiles) {
    const fs::path folder = temp / "drova";
    Prepare(folder);
    // From here to the second Prepare the test plays both sides: first the player changes the
    // settings and gains a save and scores, then a newer version is installed.
    WriteTextFile(folder / "data/cfg/setup.cfg", "[Settings]\nUserTemplate=Delver\n");
    WriteTextFile(folder / "data/Games/AutoSaveLast.sav", "(save)");
    WriteTextFile(folder / "data/Games/highscores.txt", "scores");

    // The new library differs in length as well as in text, 17 characters against 9, so the two
    // can be told apart even if both were written at the same moment.
    WriteTextFile(installed.library, "library 2, longer");
    // SetUp left this file read-only. Without the added write bit an ordinary user could not open
    // it for writing, and WriteTextFile would leave "(Bots 1)" in place without a word.
    fs::permissions(installed.content / "bots.cfg", fs::perms::owner_write, fs::perm_options::add);
    WriteTextFile(installed.content / "bots.cfg", "(Bots 2)");
    WriteTextFile(installed.content / "Area.cfg", "(Templates)");
    // The newer settings bring a GridSize line. The player's file is expected back exactly as the
    // player left it, so the new line is not merged into it either.
    WriteTextFile(installed.content / "setup.cfg", "[Settings]\nUserTemplate=\nGridSize=1\n");
    Prepare(folder);

    EXPECT_EQ(ReadTextFile(folder / "libDrovaCore.so"), "library 2, longer");
    EXPECT_EQ(ReadTextFile(folder / "data/cfg/bots.cfg"), "(Bots 2)");
    EXPECT_EQ(ReadTextFile(folder / "data/cfg/Area.cfg"), "(Templates)");
    EXPECT_EQ(ReadTextFile(folder / "data/cfg/setup.cfg"), "[Settings]\nUserTemplate=Delver\n");
    EXPECT_EQ(ReadTextFile(folder / "data/Games/AutoSaveLast.sav"), "(save)");
    EXPECT_EQ(ReadTextFile(folder / "data/Games/highscores.txt"), "scores");
    EXPECT_EQ(temp.Listing(), "drova usr ") << "no temporary file is left behind";
}

// Every file of one player's folder is a file of its own: no link to the installed files or to
// another player's folder.
TEST_F(UserGameFolderTest, TwoPlayersShareNoFile) {
    const fs::path first = temp / "a/drova";
    const fs::path second = temp / "b/drova";
    Prepare(first);
    Prepare(second);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(first)) {
        // This follows symbolic links, so a link to a file is not skipped here and still reaches
        // the is_symlink check below.
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path other = second / fs::relative(entry.path(), first);
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_FALSE(fs::equivalent(entry.path(), other)) << other;
        // A count of 1 means that no other name anywhere leads to the same data, which rules out a
        // hard link to the installed files as well as to the other player's.
        EXPECT_EQ(entry.hard_link_count(), 1u) << entry.path();
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
    }
}

TEST_F(UserGameFolderTest, RefusesAFolderThatIsNotThePlayers) {
    std::string error;
    WriteTextFile(temp / "file/drova", "not a folder");
    EXPECT_FALSE(PrepareUserGameFolder(installed, temp / "file/drova", error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    // Changing a file's owner takes privileges that an ordinary user lacks. The skip leaves the
    // test at this point, but the checks above have already run and still count.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    fs::create_directories(temp / "other/drova");
    // The test runs as root here, user 0, so any other owner makes the folder somebody else's.
    ASSERT_EQ(chown((temp / "other/drova").c_str(), 4242, 4242), 0);
    EXPECT_FALSE(PrepareUserGameFolder(installed, temp / "other/drova", error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    // The refusal has to come before anything is copied: a folder of another user stays untouched.
    EXPECT_FALSE(fs::exists(temp / "other/drova/libDrovaCore.so"));
}

}  // namespace
