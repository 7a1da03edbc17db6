// The settings file and the readers of the keys the library adds to GridSize and UserTemplate.
#pragma once

#include <string>

// The section of the settings file that holds every setting.
inline constexpr const char* kSettingsSection = "Settings";

// The base path followed by DROVACORE_SETTINGS_FILE ("data/cfg/setup.cfg").
std::string SettingsFile();

// The settings a game's configuration reads, from one reading of the settings file, so that a
// change between two games counts.
struct GameSettings {
    // The "GridSize" setting: its leading whole number (clamped to 32 bits), 0 when it is missing.
    int gridSize = 0;
    // The "Seed" setting when it holds a whole number of 1 or more, else 0.
    int seed = 0;
    // The "EventLogLimit" setting when it holds a whole number of 1 or more, else 0 (unbounded).
    int eventLogLimit = 0;
    // The "UserTemplate" setting, as ReadUserTemplateSetting gives it.
    std::string userTemplate;
};
GameSettings ReadGameSettings();

// The "UserTemplate" setting, read anew at every call, cut to DROVACORE_USER_TEMPLATE_CAPACITY - 1
// (49) characters, as GetSetting hands it out; "" when it is missing.
std::string ReadUserTemplateSetting();
// Writes "UserTemplate" and "GridSize" in one replacement of the file; false, with the file as
// it was, when it could not be written.
bool WriteUserTemplateAndGridSize(const std::string& userTemplate, int gridSize);
