// The line model of private-profile (INI) files: splitting, classifying and finding lines.
#include "platform/ini_text.h"

#include <algorithm>
#include <string>

namespace platform::ini {

namespace {

// Turns INI text into a list of classified lines, locates a section and key in that list, and
// prepares names and values for writing. SplitLines cuts the text and hands each piece to
// Classify; Find walks the resulting list and answers with indexes into it. The lines hold views,
// not copies, so the text given to SplitLines must outlive them. StoredValue tests a value with
// the same trimming and unquoting that reading uses.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name of a section header runs from after '[' to the first ']' (or the end of the line);
// whatever follows the ']' is ignored.
std::string_view SectionName(std::string_view afterBracket) {
    return TrimBlanks(afterBracket.substr(0, afterBracket.find(']')));
}

Line Classify(std::string_view text) {
    Line line;
    line.text = text;
    std::string_view content = TrimBlanks(text);
    // The order of the tests matters: "; a=b" is a comment and "[a=b]" a section, although both
    // hold a '='.
    if (!content.empty() && content.front() == ';') {
        line.kind = LineKind::kComment;
    } else if (!content.empty() && content.front() == '[') {
        line.kind = LineKind::kSection;
        line.name = SectionName(content.substr(1));
    } else if (std::size_t equals = content.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::kKey;
        line.name = TrimBlanks(content.substr(0, equals));
        line.value = TrimBlanks(content.substr(equals + 1));
    }
    return line;
}

bool IsOneLineName(std::string_view name, std::string_view forbidden) {
    return !name.empty() && name.find_first_of("\r\n") == std::string_view::npos &&
           name.find_first_of(forbidden) == std::string_view::npos;
}

std::size_t FindSection(const std::vector<Line>& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::kSection && SameName(lines[i].name, name)) {
            return i;
        }
    }
    return kNone;
}

}  // namespace

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        lines.push_back(Classify(text.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        // CR LF must go as one line end, or each would leave an extra empty line behind.
        bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return TrimTrailingBlanks(text);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view Unquote(std::string_view value) {
    // The size test keeps a lone quote, which is both front and back, from counting as a pair.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location found;
    found.section = FindSection(lines, TrimBlanks(section));
    if (found.section == kNone) {
        return found;
    }
    key = TrimBlanks(key);
    std::size_t i = found.section + 1;
    for (; i < lines.size() && lines[i].kind != LineKind::kSection; ++i) {
        if (lines[i].kind != LineKind::kKey) {
            continue;
        }
        // Set before the names are compared, so it counts other keys too; blank lines and comments
        // after the last key do not move it.
        found.lastKey = i;
        if (found.key == kNone && SameName(lines[i].name, key)) {
            found.key = i;
        }
    }
    found.sectionEnd = i;
    return found;
}

bool IsWritableSection(std::string_view name) {
    return IsOneLineName(name, "]");
}

bool IsWritableKey(std::string_view name) {
    // IsOneLineName comes first because front() needs a name that is not empty.
    return IsOneLineName(name, "=") && name.front() != ';' && name.front() != '[';
}

std::string StoredValue(std::string_view value) {
    std::string stored(value);
    // Done before the quoting test, since a break at an end becomes a blank that needs quotes: "a"
    // plus LF is stored as "a " with its quotes.
    std::replace_if(
        stored.begin(), stored.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (TrimBlanks(stored) != stored || Unquote(stored) != stored) {
        return '"' + stored + '"';
    }
    return stored;
}

}  // namespace platform::ini
