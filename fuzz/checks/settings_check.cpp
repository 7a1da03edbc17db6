// The settings check: one write into a settings file of any content, then what reads back. A
// write changes its own key alone and keeps every other line; a read gives what was written,
// with line breaks as blanks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "DrovaCore.h"
#include "check_folder.h"
#include "checks.h"
#include "platform/ini_text.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSettingsFile = "data/cfg/setup.cfg";
constexpr std::size_t kValueCapacity = 1 << 16;

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

struct Request {
    bool exports = true;  // SetSetting; otherwise WritePrivateProfileString of section and key
    std::int32_t gridSize = 0;
    std::string value;
    std::string section;
    std::string key;
    std::string before;  // the settings file before the write
};

// Takes the text up to the next NUL (or the end) off input.
std::string TakeField(std::string_view& input) {
    const std::size_t end = input.find('\0');
    std::string field(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return field;
}

Request ReadRequest(std::string_view input) {
    Request request;
    request.exports = input.empty() || (static_cast<unsigned char>(input[0]) & 1) == 0;
    input.remove_prefix(std::min<std::size_t>(1, input.size()));
    std::uint32_t grid = 0;
    std::memcpy(&grid, input.data(), std::min<std::size_t>(sizeof grid, input.size()));
    input.remove_prefix(std::min(sizeof grid, input.size()));
    request.gridSize = static_cast<std::int32_t>(grid);
    request.value = TakeField(input);
    if (!request.exports) {
        request.section = TakeField(input);
        request.key = TakeField(input);
    }
    request.before = std::string(input);
    return request;
}

// The value of key as GetPrivateProfileString gives it, "\x01" when the key is missing.
std::string ReadValue(const std::string& file, const std::string& section, const std::string& key) {
    static std::vector<char> buffer(kValueCapacity);
    const std::size_t length = platform::GetPrivateProfileString(
        section.c_str(), key.c_str(), "\x01", buffer.data(), buffer.size(), file.c_str());
    return std::string(buffer.data(), length);
}

// The same from the file read into snapshot,
// "\x01" when lines, the file's, hold no such key (as the reader finds it): one read of the file
// for all its keys, where a read per key was most of an execution.
std::string ReadValue(const platform::ProfileSnapshot& snapshot,
                      const std::vector<platform::ini::Line>& lines, const std::string& section,
                      const std::string& key) {
    if (platform::ini::Find(lines, section, key).key == platform::ini::kNone) {
        return "\x01";
    }
    return snapshot.String(section.c_str(), key.c_str());
}

// Every key of every section of the file read into snapshot, with its value as the reader gives
// it.
std::vector<Entry> Entries(const platform::ProfileSnapshot& snapshot) {
    const std::string text = snapshot.Contents().value_or("");
    const std::vector<platform::ini::Line> lines = platform::ini::SplitLines(text);
    std::vector<Entry> entries;
    std::string section;
    bool inSection = false;
    for (const platform::ini::Line& line : lines) {
        if (line.kind == platform::ini::LineKind::kSection) {
            section = std::string(line.name);
            inSection = true;
        } else if (line.kind == platform::ini::LineKind::kKey && inSection &&
                   section.find('\0') == std::string::npos &&
                   line.name.find('\0') == std::string_view::npos) {
            // A name with a NUL cannot be asked for through a C string: not checked.
            const std::string key(line.name);
            entries.push_back({section, key, ReadValue(snapshot, lines, section, key)});
        }
    }
    return entries;
}

bool Written(const Entry& entry, const std::vector<Entry>& written) {
    return std::any_of(written.begin(), written.end(), [&](const Entry& w) {
        return platform::ini::SameName(w.section, entry.section) &&
               platform::ini::SameName(w.key, entry.key);
    });
}

const Entry* Named(const std::vector<Entry>& entries, const Entry& name) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return platform::ini::SameName(e.section, name.section) &&
               platform::ini::SameName(e.key, name.key);
    });
    return found == entries.end() ? nullptr : &*found;
}

// Every line of before that is not a written key stands in after, in the same order.
bool KeepsOtherLines(const std::string& before, const std::string& after,
                     const std::vector<Entry>& written) {
    const auto oldLines = platform::ini::SplitLines(before);
    const auto newLines = platform::ini::SplitLines(after);
    std::vector<std::size_t> replaced;
    for (const Entry& w : written) {
        replaced.push_back(platform::ini::Find(oldLines, w.section, w.key).key);
    }
    std::size_t next = 0;
    for (std::size_t line = 0; line < oldLines.size(); ++line) {
        if (std::find(replaced.begin(), replaced.end(), line) != replaced.end()) {
            continue;
        }
        while (next < newLines.size() && newLines[next].text != oldLines[line].text) {
            ++next;
        }
        if (next == newLines.size()) {
            return false;
        }
        ++next;
    }
    return true;
}

std::string CheckOthersKept(const Request& request, const std::vector<Entry>& oldEntries,
                            const platform::ProfileSnapshot& afterWrite,
                            const std::vector<Entry>& written) {
    const std::string after = afterWrite.Contents().value_or("");
    const std::vector<Entry> newEntries = Entries(afterWrite);
    for (const Entry& entry : newEntries) {
        if (!Written(entry, written) && Named(oldEntries, entry) == nullptr) {
            return "the write created the key " + entry.section + "/" + entry.key;
        }
    }
    for (const Entry& entry : oldEntries) {
        const Entry* now = Named(newEntries, entry);
        if (!Written(entry, written) && (now == nullptr || now->value != entry.value)) {
            return "the write changed or lost the key " + entry.section + "/" + entry.key;
        }
    }
    return KeepsOtherLines(request.before, after, written) ? ""
                                                           : "the write lost a line of the file";
}

// What the reader gives for a value written with line breaks.
std::string OneLine(std::string value) {
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

std::string CheckExports(const Request& request) {
    if (SetSetting(request.gridSize, request.value.c_str()) != 0) {
        return "SetSetting could not write the settings file";
    }
    char userTemplate[DROVACORE_USER_TEMPLATE_CAPACITY];
    if (GetSetting(userTemplate) != request.gridSize) {
        return "GetSetting does not give the grid size SetSetting wrote";
    }
    const std::string expected =
        OneLine(request.value).substr(0, DROVACORE_USER_TEMPLATE_CAPACITY - 1);
    if (userTemplate != expected) {
        return "GetSetting does not give the template SetSetting wrote";
    }
    return "";
}

std::string CheckProfileWrite(const Request& request, const std::string& file, bool& written) {
    written = platform::WritePrivateProfileString(request.section.c_str(), request.key.c_str(),
                                                  request.value.c_str(), file.c_str());
    if (!written) {
        return "";
    }
    if (ReadValue(file, request.section, request.key) != OneLine(request.value)) {
        return "the value does not read back as it was written";
    }
    return "";
}

}  // namespace

std::string CheckSettings(std::string_view input, Depth /*depth*/) {
    static CheckFolder folder("settings");
    if (!folder.Built()) {
        // Entering sets the game up here: with the small settings, not those the last input left.
        folder.Write(kSettingsFile, kCheckSettings);
    }
    folder.Enter();
    const Request request = ReadRequest(input);
    const std::string file = folder.File(kSettingsFile);
    folder.Write(kSettingsFile, request.before);
    const std::vector<Entry> oldEntries = Entries(platform::ProfileSnapshot(file.c_str()));
    std::vector<Entry> written;
    bool changed = true;
    std::string problem;
    if (request.exports) {
        problem = CheckExports(request);
        written = {{"Settings", "UserTemplate", ""}, {"Settings", "GridSize", ""}};
    } else {
        problem = CheckProfileWrite(request, file, changed);
        written = {{std::string(platform::ini::TrimBlanks(request.section)),
                    std::string(platform::ini::TrimBlanks(request.key)), ""}};
    }
    const platform::ProfileSnapshot afterWrite(file.c_str());
    const std::string after = afterWrite.Contents().value_or("");
    if (problem.empty() && !changed && after != request.before) {
        problem = "a refused write changed the file";
    }
    if (problem.empty() && changed) {
        problem = CheckOthersKept(request, oldEntries, afterWrite, written);
    }
    return problem;
}
