// The project's own private-profile (INI) reader and writer: what they make of settings files.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "profile_cases.h"
#include "temp_folder.h"

namespace {

using namespace profile_cases;
using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

// Runs the profile functions against real files in a temporary folder and compares what they
// return, and what is left on disk, with expected results. GoogleTest builds a new fixture for
// each test, so no settings file carries over from one test to another. Within a test, the table
// loops reuse one path, so a case can meet the file of the case before it unless the loop replaces
// or removes it. String reads mostly go through Read, which also checks the buffer rules on every
// call.
class ProfileTest : public ::testing::Test {
protected:
    std::string Read(const char* section, const char* key, const char* def,
                     std::size_t capacity = 64) {
        // One byte more than the function is told of, so the buffer exists even for capacity 0 and
        // the index below stays in range when copied equals capacity.
        std::vector<char> buffer(capacity + 1, '#');
        std::size_t copied =
            GetPrivateProfileString(section, key, def, buffer.data(), capacity, file.c_str());
        // The terminator needs a place: capacity 4 allows at most 3 characters. For capacity 0 the
        // max gives 1, so copied must be 0.
        EXPECT_LT(copied, std::max<std::size_t>(capacity, 1));
        if (capacity > 0) {
            EXPECT_EQ(buffer[copied], '\0');
        }
        return std::string(buffer.data(), copied);
    }

    TempFolder folder;
    // Must stay below folder, because members are initialized in declaration order. This only
    // forms the path; no file exists until a test writes one.
    std::string file = folder.File("setup.cfg");
};

TEST_F(ProfileTest, ReadsValuesAndDefaults) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(file, c.contents);
        EXPECT_EQ(Read(c.section, c.key, c.def, c.capacity), c.expected);
    }
}

// A file read once gives each key as a read of the file gives it with the default "", and the
// bytes it read; a missing file gives no bytes and "" for every key.
TEST_F(ProfileTest, ASnapshotReadsKeysAsTheFileDoes) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(file, c.contents);
        const platform::ProfileSnapshot snapshot(file.c_str());
        // An ASSERT, because the next line dereferences the contents.
        ASSERT_TRUE(snapshot.Contents());
        EXPECT_EQ(*snapshot.Contents(), c.contents);
        // String takes no capacity, so the file is read with 4096 here and not with c.capacity,
        // which could cut the value short.
        EXPECT_EQ(snapshot.String(c.section, c.key), Read(c.section, c.key, "", 1 << 12));
    }
    const platform::ProfileSnapshot missing(folder.File("none.cfg").c_str());
    EXPECT_FALSE(missing.Contents());
    EXPECT_EQ(missing.String("S", "K"), "");
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    // Trailing spaces are dropped from the default too: six characters go in, four come back.
    EXPECT_EQ(Read("S", "K", "dflt  "), "dflt");
    char buffer[8] = "#######";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", buffer, sizeof buffer, nullptr), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file.c_str()), 7);
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, nullptr), 7);
}

TEST_F(ProfileTest, CapacityZeroCopiesNothing) {
    WriteTextFile(file, "[S]\nK=abc\n");
    // Filled so that even a lone terminator would show: it would turn "###" into "".
    char buffer[4] = "###";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer, 0, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "###");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", nullptr, 10, file.c_str()), 0u);
}

TEST_F(ProfileTest, ReadsIntegersAndASnapshotReadsThemAlike) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.contents);
        WriteTextFile(file, c.contents);
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, file.c_str()), c.expected);
        EXPECT_EQ(platform::ProfileSnapshot(file.c_str()).Int("s", "k", 7), c.expected);
    }
    EXPECT_EQ(platform::ProfileSnapshot(folder.File("none.cfg").c_str()).Int("S", "K", 7), 7);
}

TEST_F(ProfileTest, WritesKeys) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        // A null before means that the file does not exist at the call, so the previous case's
        // file has to go.
        std::filesystem::remove(file);
        if (c.before != nullptr) {
            WriteTextFile(file, c.before);
        }
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
        EXPECT_EQ(ReadTextFile(file), c.after);
        // Listing puts a space after each name, so this text means exactly one entry: the write
        // left no other file behind.
        EXPECT_EQ(folder.Listing(), "setup.cfg ");
    }
}

TEST_F(ProfileTest, ReadsBackWhatItWrites) {
    // Each value replaces the one before it in the same file. Read's default capacity of 64 limits
    // these values to 63 characters.
    for (const char* value : kReadBackValues) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WritePrivateProfileString("Settings", "UserTemplate", value, file.c_str()));
        EXPECT_EQ(Read("Settings", "UserTemplate", "-"), value);
    }
    ASSERT_TRUE(WritePrivateProfileString("Settings", "GridSize", "-12", file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("Settings", "GridSize", 0, file.c_str()), -12);
}

TEST_F(ProfileTest, ValueCannotAddKeys) {
    ASSERT_TRUE(
        WritePrivateProfileString("Settings", "UserTemplate", kInjectedValue, file.c_str()));
    // Getting the default -1 back shows that the text written for UserTemplate did not become a
    // GridSize key.
    EXPECT_EQ(GetPrivateProfileInt("Settings", "GridSize", -1, file.c_str()), -1);
    EXPECT_EQ(Read("Settings", "UserTemplate", "-"), kInjectedValueRead);
}

TEST_F(ProfileTest, RefusesNamesThatWouldNotReadBack) {
    const char* before = "[A]\nX=1\n";
    WriteTextFile(file, before);
    for (const RefusedName& r : kRefusedNames) {
        // Either name may be null, and a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(r.section ? r.section : "(null)") + "/" +
                     (r.key ? r.key : "(null)"));
        EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, "v", file.c_str()));
        EXPECT_EQ(ReadTextFile(file), before);
    }
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", nullptr));
}

TEST_F(ProfileTest, WritingMakesTheFolder) {
    const std::string nested = folder.File("data/cfg/setup.cfg");
    ASSERT_TRUE(WritePrivateProfileString("Settings", "GridSize", "1", nested.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("Settings", "GridSize", 0, nested.c_str()), 1);
}

TEST_F(ProfileTest, FailedWriteKeepsTheFile) {
    // The folder of the file is a regular file, so nothing can be written there.
    WriteTextFile(folder.File("cfg"), "not a folder");
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", folder.File("cfg/setup.cfg").c_str()));
    // A folder in the place of the file can be neither read nor replaced.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", file.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // The two names made by the test itself, in sorted order: neither failed write left a
    // temporary file here.
    EXPECT_EQ(folder.Listing(), "cfg setup.cfg ");
}

}  // namespace
