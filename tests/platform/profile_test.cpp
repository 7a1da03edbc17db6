// The private-profile (INI) reader and writer: what they make of settings files.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

struct ReadCase {
    const char* what;
    const char* contents;
    const char* section;
    const char* key;
    const char* def;
    std::size_t capacity;
    const char* expected;
};

const std::vector<ReadCase> kReadCases = {
    {"names ignore case", "[settings]\nusertemplate=Hero\n", "Settings", "UserTemplate", "-", 64,
     "Hero"},
    {"blanks trimmed", "  [ Settings ]  \n \t UserTemplate  =  Hero Name \t\n", "Settings",
     "UserTemplate", "-", 64, "Hero Name"},
    {"requested names trimmed", "[S]\nK=v\n", " S ", "\tK ", "-", 64, "v"},
    {"value after the first =", "[S]\nK = a=b\n", "S", "K", "-", 64, "a=b"},
    {"no inline comments", "[S]\nK=value ; note\n", "S", "K", "-", 64, "value ; note"},
    {"double quotes removed", "[S]\nK=\" spaced \"\n", "S", "K", "-", 64, " spaced "},
    {"single quotes removed", "[S]\nK='x'\n", "S", "K", "-", 64, "x"},
    {"one pair only", "[S]\nK=\"\"x\"\"\n", "S", "K", "-", 64, "\"x\""},
    {"unmatched quotes kept", "[S]\nK=\"x'\n", "S", "K", "-", 64, "\"x'"},
    {"lone quote kept", "[S]\nK=\"\n", "S", "K", "-", 64, "\""},
    {"comment lines", "[S]\n;K=commented\n \t; K=also\nK=real\n", "S", "K", "-", 64, "real"},
    {"commented section header", ";[S]\nK=outside\n[S]\nK=inside\n", "S", "K", "-", 64, "inside"},
    {"keys before any section", "K=outside\n[S]\n", "S", "K", "-", 64, "-"},
    {"first duplicate key", "[S]\nK=first\nk=second\n", "S", "K", "-", 64, "first"},
    {"first duplicate section", "[S]\nK=first\n[s]\nK=second\n", "S", "K", "-", 64, "first"},
    {"only the first duplicate section", "[S]\nK=1\n[S]\nOther=2\n", "S", "Other", "-", 64, "-"},
    {"key of another section", "[A]\nK=a\n[B]\nJ=b\n", "B", "K", "-", 64, "-"},
    {"text after the header", "[S] ; the section\nK=v\n", "S", "K", "-", 64, "v"},
    {"lines without =", "[S]\nK\nK=v\n", "S", "K", "-", 64, "v"},
    {"CR LF line ends", "[A]\r\nK=a\r\n[S]\r\nK=crlf\r\nJ=2\r\n", "S", "K", "-", 64, "crlf"},
    {"CR line ends", "[A]\rK=a\r[S]\rK=cr\rJ=2\r", "S", "K", "-", 64, "cr"},
    {"blank lines", "\n\n[S]\n\r\n\nK=v", "S", "K", "-", 64, "v"},
    {"empty value is no default", "[S]\nK=\n", "S", "K", "-", 64, ""},
    {"missing section", "[A]\nK=a\n", "S", "K", "dflt", 64, "dflt"},
    {"missing key", "[S]\nJ=a\n", "S", "K", "dflt", 64, "dflt"},
    {"default loses trailing blanks only", "[S]\n", "S", "K", "  d e \t ", 64, "  d e"},
    {"value cut to capacity - 1", "[S]\nK=abcdef\n", "S", "K", "-", 4, "abc"},
    {"value that just fits", "[S]\nK=abc\n", "S", "K", "-", 4, "abc"},
    {"capacity 1", "[S]\nK=abc\n", "S", "K", "-", 1, ""},
    {"default cut", "[S]\n", "S", "K", "abcdef", 3, "ab"},
    {"null default", "[S]\n", "S", "K", nullptr, 64, ""},
    {"null section", "[S]\nK=v\n", nullptr, "K", "-", 64, "-"},
    {"null key", "[S]\nK=v\n", "S", nullptr, "-", 64, "-"},
};

class ProfileTest : public ::testing::Test {
  protected:
    std::string Read(const char* section, const char* key, const char* def,
                     std::size_t capacity = 64) {
        std::vector<char> buffer(capacity + 1, '#');
        std::size_t copied =
            GetPrivateProfileString(section, key, def, buffer.data(), capacity, file.c_str());
        EXPECT_LT(copied, std::max<std::size_t>(capacity, 1));
        if (capacity > 0) {
            EXPECT_EQ(buffer[copied], '\0');
        }
        return std::string(buffer.data(), copied);
    }

    TempFolder folder;
    std::string file = folder.File("setup.cfg");
};

TEST_F(ProfileTest, ReadsValuesAndDefaults) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        WriteFile(file, c.contents);
        EXPECT_EQ(Read(c.section, c.key, c.def, c.capacity), c.expected);
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(Read("S", "K", "dflt  "), "dflt");
    char buffer[8] = "#######";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", buffer, sizeof buffer, nullptr), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file.c_str()), 7);
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, nullptr), 7);
}

TEST_F(ProfileTest, CapacityZeroCopiesNothing) {
    WriteFile(file, "[S]\nK=abc\n");
    char buffer[4] = "###";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer, 0, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "###");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", nullptr, 10, file.c_str()), 0u);
}

struct IntCase {
    const char* contents;
    int expected;
};

TEST_F(ProfileTest, ReadsIntegers) {
    const IntCase cases[] = {
        {"[S]\n", 7},
        {"[S]\nK=\n", 7},
        {"[S]\nK=\"\"\n", 7},
        {"[S]\nK=42\n", 42},
        {"[S]\nK=  -17xyz\n", -17},
        {"[S]\nK=+8\n", 8},
        {"[S]\nK='5'\n", 5},
        {"[S]\nK=12 34\n", 12},
        {"[S]\nK=abc\n", 0},
        {"[S]\nK=-\n", 0},
        {"[S]\nK=0x10\n", 0},
        {"[S]\nK=2147483647\n", INT_MAX},
        {"[S]\nK=2147483648\n", INT_MAX},
        {"[S]\nK=99999999999999999999999\n", INT_MAX},
        {"[S]\nK=-2147483648\n", INT_MIN},
        {"[S]\nK=-99999999999999999999999\n", INT_MIN},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.contents);
        WriteFile(file, c.contents);
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, file.c_str()), c.expected);
    }
}

struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

const std::vector<WriteCase> kWriteCases = {
    {"creates the file", nullptr, "Settings", "GridSize", "2", "[Settings]\nGridSize=2\n"},
    {"fills an empty file", "", "Settings", "GridSize", "2", "[Settings]\nGridSize=2\n"},
    {"replaces a key, keeps every other line",
     "; head\n[Settings]\n  ; note  \nUserTemplate = Old\n\n\tGridSize=0 \n", "Settings",
     "UserTemplate", "New", "; head\n[Settings]\n  ; note  \nUserTemplate=New\n\n\tGridSize=0 \n"},
    {"finds names without regard to case", "[settings]\ngridsize=0\n", "Settings", "GridSize", "3",
     "[settings]\nGridSize=3\n"},
    {"new key after the last key of its section", "[A]\nX=1\n\n; about B\n[B]\nY=2\n", "a", "Z",
     "3", "[A]\nX=1\nZ=3\n\n; about B\n[B]\nY=2\n"},
    {"new key below the header of a section without keys", "[A]\n; a comment\n[B]\n", "A", "K", "v",
     "[A]\nK=v\n; a comment\n[B]\n"},
    {"new section at the end", "[A]\nX=1", "B", "Y", "2", "[A]\nX=1\n[B]\nY=2\n"},
    {"line ends become LF", "[A]\r\nX=1\r\n; c\rY=0\r\n", "A", "X", "2", "[A]\nX=2\n; c\nY=0\n"},
    {"first duplicate key", "[A]\nX=1\nX=2\n", "A", "X", "9", "[A]\nX=9\nX=2\n"},
    {"first duplicate section", "[A]\nX=1\n[a]\nY=1\n", "A", "Y", "5", "[A]\nX=1\nY=5\n[a]\nY=1\n"},
    {"keys outside the section untouched", "X=0\n[A]\n", "A", "X", "1", "X=0\n[A]\nX=1\n"},
    {"commented key untouched", "[A]\n;X=1\n", "A", "X", "2", "[A]\nX=2\n;X=1\n"},
    {"names trimmed", "", " A\t", " X ", "1", "[A]\nX=1\n"},
    {"empty value", "", "A", "X", "", "[A]\nX=\n"},
    {"null value", "", "A", "X", nullptr, "[A]\nX=\n"},
    {"line breaks become blanks", "[A]\n", "A", "X", "a\nB=evil\r\nC", "[A]\nX=a B=evil  C\n"},
    {"blanks at the ends kept in quotes", "", "A", "X", " padded ", "[A]\nX=\" padded \"\n"},
    {"quotes kept in quotes", "", "A", "X", "'q'", "[A]\nX=\"'q'\"\n"},
};

TEST_F(ProfileTest, WritesKeys) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (c.before != nullptr) {
            WriteFile(file, c.before);
        }
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
        EXPECT_EQ(ReadFile(file), c.after);
        EXPECT_EQ(folder.Listing(), "setup.cfg ");
    }
}

TEST_F(ProfileTest, ReadsBackWhatItWrites) {
    const char* values[] = {"",      "plain", " padded ", "\"quoted\"", "'single'",
                            "a=b;c", "\"",    "tab\t",    "[S]",        "\"mixed'"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WritePrivateProfileString("Settings", "UserTemplate", value, file.c_str()));
        EXPECT_EQ(Read("Settings", "UserTemplate", "-"), value);
    }
    ASSERT_TRUE(WritePrivateProfileString("Settings", "GridSize", "-12", file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("Settings", "GridSize", 0, file.c_str()), -12);
}

TEST_F(ProfileTest, ValueCannotAddKeys) {
    ASSERT_TRUE(WritePrivateProfileString("Settings", "UserTemplate", "x\nGridSize=9\r[Evil]",
                                          file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("Settings", "GridSize", -1, file.c_str()), -1);
    EXPECT_EQ(Read("Settings", "UserTemplate", "-"), "x GridSize=9 [Evil]");
}

TEST_F(ProfileTest, RefusesNamesThatWouldNotReadBack) {
    const char* before = "[A]\nX=1\n";
    struct Refused {
        const char* section;
        const char* key;
    } refused[] = {{"A", nullptr}, {"A", ""},    {"A", "  "},   {"A", "a=b"},
                   {"A", ";x"},    {"A", "[x"},  {"A", "a\nb"}, {nullptr, "X"},
                   {"", "X"},      {"a]b", "X"}, {"a\rb", "X"}};
    WriteFile(file, before);
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string(r.section ? r.section : "(null)") + "/" +
                     (r.key ? r.key : "(null)"));
        EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, "v", file.c_str()));
        EXPECT_EQ(ReadFile(file), before);
    }
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", nullptr));
}

TEST_F(ProfileTest, FailedWriteKeepsTheFile) {
    // The folder of the file is a regular file, so nothing can be written there.
    WriteFile(folder.File("cfg"), "not a folder");
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", folder.File("cfg/setup.cfg").c_str()));
    // A folder in the place of the file can be neither read nor replaced.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "v", file.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(folder.Listing(), "cfg setup.cfg ");
}

}  // namespace
