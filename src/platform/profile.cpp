// Private-profile (INI) settings files: reading and writing one key of one section.
#include "platform/profile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/ini_text.h"
#include "utils/saturate.h"

namespace platform {

namespace {

std::string_view OrEmpty(const char* text) {
    return text == nullptr ? std::string_view() : text;
}

enum class FileState { kRead, kMissing, kUnreadable };

FileState ReadWholeFile(const char* file, std::string& contents) {
    if (file == nullptr || *file == '\0') {
        return FileState::kMissing;
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return error ? FileState::kUnreadable : FileState::kMissing;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, error)) {
        return FileState::kUnreadable;
    }
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? FileState::kUnreadable : FileState::kRead;
}

// The value of key in section of a file's contents, without its quotes; false when the section
// or key is missing.
bool LookUpIn(const std::string& contents, const char* section, const char* key,
              std::string& value) {
    std::vector<ini::Line> lines = ini::SplitLines(contents);
    ini::Location found = ini::Find(lines, OrEmpty(section), OrEmpty(key));
    if (found.key == ini::kNone) {
        return false;
    }
    value = ini::Unquote(lines[found.key].value);
    return true;
}

// The value of key in section, without its quotes; false when file, section or key is missing.
bool LookUp(const char* section, const char* key, const char* file, std::string& value) {
    std::string contents;
    return ReadWholeFile(file, contents) == FileState::kRead &&
           LookUpIn(contents, section, key, value);
}

std::size_t CopyOut(std::string_view text, char* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    std::size_t count = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return count;
}

// Leading blanks, an optional sign and the leading digits; 0 without digits; clamped to 32 bits.
int LeadingInteger(std::string_view text) {
    text = ini::TrimBlanks(text);
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    constexpr std::int64_t kBeyond = std::int64_t{1} << 32;  // every 32-bit value lies below it
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        magnitude = std::min(kBeyond, magnitude * 10 + (c - '0'));
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    return ClampToInt(value);
}

// The lines, each ended by LF, without line number replaced (kNone: none), and with insertion
// put before line number insertBefore (the number of lines: at the end).
std::string JoinLines(const std::vector<ini::Line>& lines, std::size_t replaced,
                      std::size_t insertBefore, const std::string& insertion) {
    std::string text;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == insertBefore) {
            text += insertion;
        }
        if (i < lines.size() && i != replaced) {
            text.append(lines[i].text).push_back('\n');
        }
    }
    return text;
}

// The whole file after setting key in section to value.
std::string UpdatedContents(const std::string& contents, std::string_view section,
                            std::string_view key, std::string_view value) {
    std::vector<ini::Line> lines = ini::SplitLines(contents);
    ini::Location found = ini::Find(lines, section, key);
    std::string keyLine = std::string(key) + "=" + ini::StoredValue(value) + "\n";
    if (found.section == ini::kNone) {
        // Built by appending: GCC 12 misreads "literal" + std::string&& at -O3 (-Wrestrict).
        std::string sectionLines = "[";
        sectionLines.append(section).append("]\n").append(keyLine);
        return JoinLines(lines, ini::kNone, lines.size(), sectionLines);
    }
    if (found.key != ini::kNone) {
        return JoinLines(lines, found.key, found.key, keyLine);
    }
    std::size_t after = found.lastKey == ini::kNone ? found.section : found.lastKey;
    return JoinLines(lines, ini::kNone, after + 1, keyLine);
}

}  // namespace

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    char* buffer, std::size_t capacity, const char* file) {
    std::string value;
    if (!LookUp(section, key, file, value)) {
        value = ini::TrimTrailingBlanks(OrEmpty(def));
    }
    return CopyOut(value, buffer, capacity);
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
    std::string value;
    if (!LookUp(section, key, file, value) || value.empty()) {
        return def;
    }
    return LeadingInteger(value);
}

ProfileSnapshot::ProfileSnapshot(const char* file) : file(OrEmpty(file)) {
    std::string read;
    if (ReadWholeFile(file, read) == FileState::kRead) {
        contents = std::move(read);
    }
}

std::string ProfileSnapshot::String(const char* section, const char* key) const {
    std::string value;
    if (!contents || !LookUpIn(*contents, section, key, value)) {
        return "";
    }
    return value;
}

int ProfileSnapshot::Int(const char* section, const char* key, int def) const {
    std::string value;
    if (!contents || !LookUpIn(*contents, section, key, value) || value.empty()) {
        return def;
    }
    return LeadingInteger(value);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    const ProfileEntry entry{key, value};
    return WritePrivateProfileStrings(section, std::span(&entry, 1), file);
}

bool WritePrivateProfileStrings(const char* section, std::span<const ProfileEntry> entries,
                                const char* file) {
    std::string_view sectionName = ini::TrimBlanks(OrEmpty(section));
    if (!ini::IsWritableSection(sectionName) || file == nullptr) {
        return false;
    }
    for (const ProfileEntry& entry : entries) {
        if (!ini::IsWritableKey(ini::TrimBlanks(OrEmpty(entry.key)))) {
            return false;
        }
    }
    std::string contents;
    if (ReadWholeFile(file, contents) == FileState::kUnreadable) {
        return false;  // rewriting it would lose the settings it holds
    }
    for (const ProfileEntry& entry : entries) {
        contents = UpdatedContents(contents, sectionName, ini::TrimBlanks(OrEmpty(entry.key)),
                                   OrEmpty(entry.value));
    }
    return ReplaceFile(file, contents);
}

}  // namespace platform
