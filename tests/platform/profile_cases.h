// The behaviour table of the private-profile (INI) functions: the unit test of the project's own
// layer and the Windows runner (tests/win32) check the same cases, so the two layers are held
// against each other. Where the system's functions answer otherwise, the case says what they
// answer (docs/windows.md, "The settings file under the system's functions", gives the reasons).
#pragma once

#include <climits>
#include <cstddef>

namespace profile_cases {

// The answer of the Windows functions when it is the same as the project's own.
constexpr const char* kSame = nullptr;

struct ReadCase {
    const char* what;
    const char* contents;
    const char* section;
    const char* key;
    const char* def;
    std::size_t capacity;
    const char* expected;
    const char* onWindows = kSame;
};

inline const ReadCase kReadCases[] = {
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
    // Windows takes a line without '=' for a key without a value, which hides the later one.
    {"lines without =", "[S]\nK\nK=v\n", "S", "K", "-", 64, "v", "-"},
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
    {"empty section name", "K=outside\n[S]\nK=v\n", "", "K", "-", 64, "-"},
};

struct IntCase {
    const char* contents;
    int expected;
    int onWindows;
};

// Read as GetPrivateProfileInt("s", "k", 7, file). Windows reads "0x" numbers as hexadecimal
// and keeps only the low 32 bits of a number that does not fit.
inline const IntCase kIntCases[] = {
    {"[S]\n", 7, 7},
    {"[S]\nK=\n", 7, 7},
    {"[S]\nK=\"\"\n", 7, 7},
    {"[S]\nK=42\n", 42, 42},
    {"[S]\nK=  -17xyz\n", -17, -17},
    {"[S]\nK=+8\n", 8, 8},
    {"[S]\nK='5'\n", 5, 5},
    {"[S]\nK=12 34\n", 12, 12},
    {"[S]\nK=abc\n", 0, 0},
    {"[S]\nK=-\n", 0, 0},
    {"[S]\nK=0x10\n", 0, 16},
    {"[S]\nK=2147483647\n", INT_MAX, INT_MAX},
    {"[S]\nK=-2147483648\n", INT_MIN, INT_MIN},
    {"[S]\nK=2147483648\n", INT_MAX, INT_MIN},
    {"[S]\nK=99999999999999999999999\n", INT_MAX, -159383553},
    {"[S]\nK=-99999999999999999999999\n", INT_MIN, 159383553},
};

struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
    // Windows ends every line it writes with CR LF; this text is given with LF.
    const char* onWindows = kSame;
};

// Windows writes the whole file anew from what it read: blank lines go, blanks around the
// other lines are trimmed, and comments belong to the section above them.
inline const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, "Settings", "GridSize", "2", "[Settings]\nGridSize=2\n"},
    {"fills an empty file", "", "Settings", "GridSize", "2", "[Settings]\nGridSize=2\n"},
    {"replaces a key, keeps every other line",
     "; head\n[Settings]\n  ; note  \nUserTemplate = Old\n\n\tGridSize=0 \n", "Settings",
     "UserTemplate", "New", "; head\n[Settings]\n  ; note  \nUserTemplate=New\n\n\tGridSize=0 \n",
     "; head\n[Settings]\n; note\nUserTemplate=New\nGridSize=0\n"},
    // Windows keeps the spelling of the key it replaces.
    {"finds names without regard to case", "[settings]\ngridsize=0\n", "Settings", "GridSize", "3",
     "[settings]\nGridSize=3\n", "[settings]\ngridsize=3\n"},
    {"new key after the last key of its section", "[A]\nX=1\n\n; about B\n[B]\nY=2\n", "a", "Z",
     "3", "[A]\nX=1\nZ=3\n\n; about B\n[B]\nY=2\n", "[A]\nX=1\n; about B\nZ=3\n[B]\nY=2\n"},
    {"new key below the header of a section without keys", "[A]\n; a comment\n[B]\n", "A", "K", "v",
     "[A]\nK=v\n; a comment\n[B]\n", "[A]\n; a comment\nK=v\n[B]\n"},
    {"new section at the end", "[A]\nX=1", "B", "Y", "2", "[A]\nX=1\n[B]\nY=2\n"},
    {"line ends become LF", "[A]\r\nX=1\r\n; c\rY=0\r\n", "A", "X", "2", "[A]\nX=2\n; c\nY=0\n"},
    {"first duplicate key", "[A]\nX=1\nX=2\n", "A", "X", "9", "[A]\nX=9\nX=2\n"},
    {"first duplicate section", "[A]\nX=1\n[a]\nY=1\n", "A", "Y", "5", "[A]\nX=1\nY=5\n[a]\nY=1\n"},
    {"keys outside the section untouched", "X=0\n[A]\n", "A", "X", "1", "X=0\n[A]\nX=1\n"},
    {"commented key untouched", "[A]\n;X=1\n", "A", "X", "2", "[A]\nX=2\n;X=1\n",
     "[A]\n;X=1\nX=2\n"},
    {"names trimmed", "", " A\t", " X ", "1", "[A]\nX=1\n"},
    {"empty value", "", "A", "X", "", "[A]\nX=\n"},
    {"null value", "", "A", "X", nullptr, "[A]\nX=\n"},
    {"line breaks become blanks", "[A]\n", "A", "X", "a\nB=evil\r\nC", "[A]\nX=a B=evil  C\n"},
    {"blanks at the ends kept in quotes", "", "A", "X", " padded ", "[A]\nX=\" padded \"\n"},
    {"quotes kept in quotes", "", "A", "X", "'q'", "[A]\nX=\"'q'\"\n"},
};

// Values that must read back exactly as written, into "Settings"/"UserTemplate".
inline const char* const kReadBackValues[] = {
    "", "plain", " padded ", "\"quoted\"", "'single'", "a=b;c", "\"", "tab\t", "[S]", "\"mixed'"};

// A value with line breaks that must not add keys or sections.
constexpr const char* kInjectedValue = "x\nGridSize=9\r[Evil]";
constexpr const char* kInjectedValueRead = "x GridSize=9 [Evil]";

// Names the writers refuse, leaving the file unchanged, because they would not read back.
struct RefusedName {
    const char* section;
    const char* key;
};

inline const RefusedName kRefusedNames[] = {
    {"A", nullptr}, {"A", ""},      {"A", "  "}, {"A", "a=b"}, {"A", ";x"},  {"A", "[x"},
    {"A", "a\nb"},  {nullptr, "X"}, {"", "X"},   {"a]b", "X"}, {"a\rb", "X"}};

}  // namespace profile_cases
