// The settings and path exports: GetSetting, SetSetting, GetSaveGamePath, GetDataPath.
#include <algorithm>
#include <cstdint>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "core/settings.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kUserTemplateKey = "UserTemplate";
constexpr const char* kGridSizeKey = "GridSize";
constexpr const char* kSaveFolderKey = "directory";
constexpr const char* kDataFolderKey = "data";
constexpr const char* kDefaultSaveFolder = "data/Games";
constexpr const char* kDefaultDataFolder = "data";

constexpr std::int32_t kWritten = 0;
constexpr std::int32_t kNotWritten = 1;

// A line break in a value would start a new line, and so a new key or section, in the file.
std::string OneLine(const char* value) {
    std::string line = value == nullptr ? "" : value;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// Copies key (or basePath + defaultFolder) into buffer; the number of characters copied.
std::int32_t ReadFolderSetting(const char* key, const char* defaultFolder, char* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    try {
        const std::string file = SettingsFile();
        const std::string fallback = basePath + defaultFolder;
        return static_cast<std::int32_t>(
            platform::GetPrivateProfileString(kSettingsSection, key, fallback.c_str(), buffer,
                                              DROVACORE_PATH_CAPACITY, file.c_str()));
    } catch (...) {
        buffer[0] = '\0';
        return 0;
    }
}

}  // namespace

extern "C" {

std::int32_t DROVACORE_CALL GetSetting(char* userTemplate) {
    try {
        const std::string file = SettingsFile();
        if (userTemplate != nullptr) {
            platform::GetPrivateProfileString(kSettingsSection, kUserTemplateKey, "", userTemplate,
                                              DROVACORE_USER_TEMPLATE_CAPACITY, file.c_str());
        }
        return platform::GetPrivateProfileInt(kSettingsSection, kGridSizeKey, 0, file.c_str());
    } catch (...) {
        if (userTemplate != nullptr) {
            userTemplate[0] = '\0';
        }
        return 0;
    }
}

std::int32_t DROVACORE_CALL SetSetting(std::int32_t gridSize, const char* userTemplate) {
    try {
        const std::string file = SettingsFile();
        const std::string name = OneLine(userTemplate);
        const std::string grid = std::to_string(gridSize);
        // Both keys in one replacement: the file holds both or stays as it was.
        const platform::ProfileEntry entries[] = {{kUserTemplateKey, name.c_str()},
                                                  {kGridSizeKey, grid.c_str()}};
        return platform::WritePrivateProfileStrings(kSettingsSection, entries, file.c_str())
                   ? kWritten
                   : kNotWritten;
    } catch (...) {
        return kNotWritten;
    }
}

std::int32_t DROVACORE_CALL GetSaveGamePath(char* buffer) {
    return ReadFolderSetting(kSaveFolderKey, kDefaultSaveFolder, buffer);
}

std::int32_t DROVACORE_CALL GetDataPath(char* buffer) {
    return ReadFolderSetting(kDataFolderKey, kDefaultDataFolder, buffer);
}

}  // extern "C"
