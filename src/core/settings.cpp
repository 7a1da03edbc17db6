// The settings file and the readers of the "Seed" and "EventLogLimit" settings.
#include "core/settings.h"

#include <climits>
#include <vector>

#include "core/lifetime.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kSettingsFile = "data/cfg/setup.cfg";
constexpr const char* kSeedKey = "Seed";
constexpr const char* kEventLogLimitKey = "EventLogLimit";

// The whole value of key, however long: a value cut to fit a buffer could hide what follows.
std::string ReadRawSetting(const char* key) {
    const std::string file = SettingsFile();
    std::vector<char> buffer(64);
    for (;;) {
        const std::size_t copied = platform::GetPrivateProfileString(
            kSettingsSection, key, "", buffer.data(), buffer.size(), file.c_str());
        if (copied + 1 < buffer.size()) {
            return std::string(buffer.data(), copied);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// text when it is a whole number of 1 or more written in decimal digits alone (clamped to
// INT_MAX), else 0.
int PositiveWholeNumber(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    long long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
        if (value > INT_MAX) {
            value = INT_MAX;  // ten times INT_MAX plus a digit still fits a long long
        }
    }
    return static_cast<int>(value);
}

}  // namespace

std::string SettingsFile() {
    return basePath + kSettingsFile;
}

int ReadSeedSetting() {
    return PositiveWholeNumber(ReadRawSetting(kSeedKey));
}

int ReadEventLogLimit() {
    return PositiveWholeNumber(ReadRawSetting(kEventLogLimitKey));
}
