// The settings file, and the readers of the settings the library reads.
#include "core/settings.h"

#include <algorithm>
#include <climits>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "platform/profile.h"

namespace {

constexpr const char* kGridSizeKey = "GridSize";
constexpr const char* kUserTemplateKey = "UserTemplate";
constexpr const char* kSeedKey = "Seed";
constexpr const char* kEventLogLimitKey = "EventLogLimit";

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

// The whole value, cut as GetSetting hands it out: a value cut to fit a buffer could hide what
// follows.
std::string UserTemplateOf(const platform::ProfileReading& file) {
    std::string name = file.String(kSettingsSection, kUserTemplateKey);
    name.resize(std::min<std::size_t>(name.size(), DROVACORE_USER_TEMPLATE_CAPACITY - 1));
    return name;
}

}  // namespace

std::string SettingsFile() {
    return basePath + DROVACORE_SETTINGS_FILE;
}

GameSettings ReadGameSettings() {
    const platform::ProfileReading file(SettingsFile().c_str());
    GameSettings settings;
    settings.gridSize = file.Int(kSettingsSection, kGridSizeKey, 0);
    settings.seed = PositiveWholeNumber(file.String(kSettingsSection, kSeedKey));
    settings.eventLogLimit = PositiveWholeNumber(file.String(kSettingsSection, kEventLogLimitKey));
    settings.userTemplate = UserTemplateOf(file);
    return settings;
}

std::string ReadUserTemplateSetting() {
    return UserTemplateOf(platform::ProfileReading(SettingsFile().c_str()));
}

bool WriteUserTemplateAndGridSize(const std::string& userTemplate, int gridSize) {
    const std::string grid = std::to_string(gridSize);
    const platform::ProfileEntry entries[] = {{kUserTemplateKey, userTemplate.c_str()},
                                              {kGridSizeKey, grid.c_str()}};
    return platform::WritePrivateProfileStrings(kSettingsSection, entries, SettingsFile().c_str());
}
