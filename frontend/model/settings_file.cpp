// INI editing for the "Seed" setting, kept line for line with the rest of the settings file.
#include "frontend/model/settings_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The reversed search gives the end of the last non-blank character through base(). For text of
// blanks only, begin lands on text.end() and end on text.begin(), so the comparison fails and the
// result is empty instead of a reversed range.
std::string Trim(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    const auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// The casts matter: toupper is undefined for a negative char, which any byte above 127 can be
// where char is signed.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Lines without their ends; CR LF, LF and CR all end a line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF must count as one end: without the skip, "a\r\nb" would give a blank line
            // between "a" and "b", and each rewrite of such a file would double its lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    // A last line without an end is kept, while text that ends in a line end adds no empty line,
    // so repeated edits do not grow the file.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Each line gets an LF, the last one too, so an edit turns other line ends into LF. No lines give
// empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Only a ';' that comes first after blanks makes a comment. One behind a value belongs to the
// value: "Seed=5 ; x" reads as "5 ; x", which SeedOf refuses.
bool IsComment(const std::string& line) {
    const std::string trimmed = Trim(line);
    return !trimmed.empty() && trimmed[0] == ';';
}

// The section a header line opens, or nothing for another line.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string trimmed = Trim(line);
    // The size test also covers a blank line, on which front() would be undefined.
    if (trimmed.size() < 2 || trimmed.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = trimmed.find(']');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // Text behind the first ']' is ignored, so "[ Settings ] x" opens "Settings". "[]" opens a
    // section with an empty name, which still ends the one before it.
    return Trim(trimmed.substr(1, close - 1));
}

// The name is what stands before the first '='. A line without '=' is no key line, whereas "Seed="
// is one with an empty value.
bool IsKeyLine(const std::string& line, const std::string& key) {
    const std::size_t equals = line.find('=');
    return !IsComment(line) && equals != std::string::npos &&
           SameName(Trim(line.substr(0, equals)), key);
}

// The lines [begin, end) of the first section of that name, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> FindSection(
    const std::vector<std::string>& lines, const std::string& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> name = SectionOf(lines[i]);
        if (!name || !SameName(*name, section)) {
            continue;
        }
        // The range starts below the header and stops at the next header of whatever name, even
        // the same one again. A header directly followed by another gives an empty range.
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionOf(lines[end])) {
            ++end;
        }
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// Binary mode hands the line ends to Lines as they are on disk. When the file cannot be opened,
// text stays untouched.
bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Written beside the target and renamed over it, so a failed write keeps the old file.
bool ReplaceFile(const fs::path& file, const std::string& text, std::string& error) {
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings a failed buffered write into the stream state, so the test below
        // catches it as well as a failed open.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // The stream was closed by the end of the block above; Windows may refuse to rename a file
    // that is still open.
    std::error_code failure;
    fs::rename(temporary, file, failure);
    if (failure) {
        fs::remove(temporary, failure);
        error = "cannot replace " + file.string();
        return false;
    }
    return true;
}

}  // namespace

namespace ini {

std::optional<std::string> Value(const std::string& text, const std::string& section,
                                 const std::string& key) {
    const std::vector<std::string> lines = Lines(text);
    const auto range = FindSection(lines, section);
    if (!range) {
        return std::nullopt;
    }
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (IsKeyLine(lines[i], key)) {
            // Splitting at the first '=' keeps later ones: "A=b=c" gives "b=c". An empty value
            // comes back as an empty string, which callers can tell from a missing key.
            return Trim(lines[i].substr(lines[i].find('=') + 1));
        }
    }
    return std::nullopt;
}

std::string WithValue(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
    std::vector<std::string> lines = Lines(text);
    const std::string keyLine = key + "=" + value;
    const auto range = FindSection(lines, section);
    if (!range) {
        lines.push_back("[" + section + "]");
        lines.push_back(keyLine);
        return Joined(lines);
    }
    // Starting at the range's begin puts the key right under the header when the section is empty
    // or blank. With "[S]", "A=1", "", "[T]" the range is [1, 3), lastContent becomes 2, and the
    // key goes in between "A=1" and the blank line.
    std::size_t lastContent = range->first;
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (IsKeyLine(lines[i], key)) {
            // The whole line is replaced, so spacing around the old name and value is lost.
            lines[i] = keyLine;
            return Joined(lines);
        }
        if (!Trim(lines[i]).empty()) {
            lastContent = i + 1;
        }
    }
    // After the section's last line that is not blank, so blank separators stay below it.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastContent), keyLine);
    return Joined(lines);
}

std::string WithoutKey(const std::string& text, const std::string& section,
                       const std::string& key) {
    std::vector<std::string> lines = Lines(text);
    const auto range = FindSection(lines, section);
    if (!range) {
        return Joined(lines);
    }
    std::vector<std::string> kept(lines.begin(),
                                  lines.begin() + static_cast<std::ptrdiff_t>(range->first));
    for (std::size_t i = range->first; i < lines.size(); ++i) {
        // Lines past the section are kept even if they hold the same key. Within it duplicates go
        // too, since a second one left behind would become the first and take effect.
        if (i >= range->second || !IsKeyLine(lines[i], key)) {
            kept.push_back(lines[i]);
        }
    }
    return Joined(kept);
}

}  // namespace ini

std::optional<std::int64_t> SeedOf(const std::string& value) {
    const std::string digits = Trim(value);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    std::int64_t seed = 0;
    for (char c : digits) {
        // Clamping at each digit keeps the sum far below the 64-bit limit however long the text
        // is: at most 2147483647 * 10 + 9. "9999999999" ends as 2147483647, and further digits
        // leave it there.
        seed = std::min(kMaxSeed, seed * 10 + (c - '0'));
    }
    // Leading zeros are harmless ("007" is 7), but "0" counts as no seed.
    return seed >= 1 ? std::optional<std::int64_t>(seed) : std::nullopt;
}

// A file that cannot be read, a missing key and a value SeedOf refuses all give the same empty
// answer.
std::optional<std::int64_t> ReadSeed(const fs::path& settingsFile) {
    std::string text;
    if (!ReadFile(settingsFile, text)) {
        return std::nullopt;
    }
    const std::optional<std::string> value = ini::Value(text, kSettingsSection, kSeedKey);
    return value ? SeedOf(*value) : std::nullopt;
}

bool WriteSeed(const fs::path& settingsFile, std::optional<std::int64_t> seed, std::string& error) {
    std::string text;
    ReadFile(settingsFile, text);  // a missing file starts empty
    const std::string changed =
        seed ? ini::WithValue(text, kSettingsSection, kSeedKey, std::to_string(*seed))
             : ini::WithoutKey(text, kSettingsSection, kSeedKey);
    std::error_code ignored;
    // The result can be ignored: if the folder is still missing, ReplaceFile cannot write its
    // temporary file there and reports that.
    fs::create_directories(settingsFile.parent_path(), ignored);
    return ReplaceFile(settingsFile, changed, error);
}
