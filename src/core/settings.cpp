// The settings file and one reader per setting the library reads.
#include "core/settings.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "platform/profile.h"

namespace {

constexpr const char* kGridSizeKey = "GridSize";
constexpr const char* kUserTemplateKey = "UserTemplate";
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

// The user template as GetSetting hands it out: DROVACORE_USER_TEMPLATE_CAPACITY - 1 characters
// at most.
std::string CutToUserTemplateCapacity(std::string name) {
    name.resize(std::min<std::size_t>(name.size(), DROVACORE_USER_TEMPLATE_CAPACITY - 1));
    return name;
}

}  // namespace

std::string SettingsFile() {
    return basePath + DROVACORE_SETTINGS_FILE;
}

int ReadGridSizeSetting() {
    return platform::GetPrivateProfileInt(kSettingsSection, kGridSizeKey, 0,
                                          SettingsFile().c_str());
}

int ReadGridSizeSetting(const platform::ProfileSnapshot& settings) {
    return settings.Int(kSettingsSection, kGridSizeKey, 0);
}

std::string ReadUserTemplateSetting() {
    return CutToUserTemplateCapacity(ReadRawSetting(kUserTemplateKey));
}

std::string ReadUserTemplateSetting(const platform::ProfileSnapshot& settings) {
    return CutToUserTemplateCapacity(settings.String(kSettingsSection, kUserTemplateKey));
}

bool WriteUserTemplateAndGridSize(const std::string& userTemplate, int gridSize) {
    const std::string grid = std::to_string(gridSize);
    const platform::ProfileEntry entries[] = {{kUserTemplateKey, userTemplate.c_str()},
                                              {kGridSizeKey, grid.c_str()}};
    return platform::WritePrivateProfileStrings(kSettingsSection, entries, SettingsFile().c_str());
}

platform::ProfileSnapshot ReadSettingsFile() {
    return platform::ProfileSnapshot(SettingsFile().c_str());
}

int ReadSeedSetting() {
    return PositiveWholeNumber(ReadRawSetting(kSeedKey));
}

int ReadSeedSetting(const platform::ProfileSnapshot& settings) {
    return PositiveWholeNumber(settings.String(kSettingsSection, kSeedKey));
}

int ReadEventLogLimit() {
    return PositiveWholeNumber(ReadRawSetting(kEventLogLimitKey));
}

int ReadEventLogLimit(const platform::ProfileSnapshot& settings) {
    return PositiveWholeNumber(settings.String(kSettingsSection, kEventLogLimitKey));
}
