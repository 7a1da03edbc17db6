// The line model of private-profile (INI) files, shared by their reader and writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

enum class LineKind {
    kOther,    // blank, or text that is neither a section nor a key
    kComment,  // first non-blank character ';'
    kSection,  // first non-blank character '['
    kKey,      // holds a '='
};

struct Line {
    std::string_view text;  // the whole line, without its line end
    LineKind kind = LineKind::kOther;
    std::string_view name;   // of a section or key, blanks trimmed
    std::string_view value;  // of a key: everything after the first '=', blanks trimmed
};

// The lines of text; CR LF, LF and CR all end a line.
std::vector<Line> SplitLines(std::string_view text);

// text without the blanks (spaces and tabs) at its ends.
std::string_view TrimBlanks(std::string_view text);
// text without the blanks at its end.
std::string_view TrimTrailingBlanks(std::string_view text);

// Section and key names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// value without one pair of matching double or single quotes around it.
std::string_view Unquote(std::string_view value);

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Where the first section of a name and the first key of a name within it are.
struct Location {
    std::size_t section = kNone;     // the header line
    std::size_t sectionEnd = kNone;  // the next header, or the number of lines
    std::size_t key = kNone;         // the key line
    std::size_t lastKey = kNone;     // the last key line of the section
};

// Names are compared with their blanks trimmed.
Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key);

// What a writer may put into a file so that a reader finds it again, whichever INI layer does
// the writing. Names are given with their blanks trimmed.

// Not empty, on one line and without ']'.
bool IsWritableSection(std::string_view name);
// Not empty, on one line, without '=' and not starting with ';' or '['.
bool IsWritableKey(std::string_view name);
// The text after "key=" that reads back as value: line breaks, which would start new lines,
// become blanks; a value that the reader would trim or unquote is put in double quotes.
std::string StoredValue(std::string_view value);

}  // namespace platform::ini
