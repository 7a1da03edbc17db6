// The settings and path exports: GetSetting, SetSetting, GetSaveGamePath, GetDataPath.
#include <algorithm>
#include <cstdint>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "core/settings.h"
#include "platform/profile.h"

namespace {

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
        // Both from one read of the file.
        const platform::ProfileSnapshot settings = ReadSettingsFile();
        if (userTemplate != nullptr) {
            const std::string name = ReadUserTemplateSetting(settings);  // at most capacity - 1
            std::copy(name.begin(), name.end(), userTemplate);
            userTemplate[name.size()] = '\0';
        }
        return ReadGridSizeSetting(settings);
    } catch (...) {
        if (userTemplate != nullptr) {
            userTemplate[0] = '\0';
        }
        return 0;
    }
}

std::int32_t DROVACORE_CALL SetSetting(std::int32_t gridSize, const char* userTemplate) {
    try {
        // Both keys in one replacement: the file holds both or stays as it was.
        return WriteUserTemplateAndGridSize(OneLine(userTemplate), gridSize) ? kWritten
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
