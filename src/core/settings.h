// The settings file and the readers of the keys the library adds to GridSize and UserTemplate.
#pragma once

#include <string>

#include "platform/profile.h"

// The section of the settings file that holds every setting.
inline constexpr const char* kSettingsSection = "Settings";

// The base path followed by DROVACORE_SETTINGS_FILE ("data/cfg/setup.cfg").
std::string SettingsFile();

// One reader per setting; each reads the file anew, so a change between two calls counts.
// The "GridSize" setting: its leading whole number (clamped to 32 bits), 0 when it is missing.
int ReadGridSizeSetting();
int ReadGridSizeSetting(const platform::ProfileSnapshot& settings);
// The "UserTemplate" setting cut to DROVACORE_USER_TEMPLATE_CAPACITY - 1 (49) characters, as
// GetSetting hands it out; "" when it is missing.
std::string ReadUserTemplateSetting();
std::string ReadUserTemplateSetting(const platform::ProfileSnapshot& settings);
// Writes "UserTemplate" and "GridSize" in one replacement of the file; false, with the file as
// it was, when it could not be written.
bool WriteUserTemplateAndGridSize(const std::string& userTemplate, int gridSize);

// The settings file read once, for a step that honours several settings at one moment.
platform::ProfileSnapshot ReadSettingsFile();

// The "Seed" setting of section "Settings" when it holds a whole number of 1 or more, else 0.
int ReadSeedSetting();
int ReadSeedSetting(const platform::ProfileSnapshot& settings);

// The "EventLogLimit" setting when it holds a whole number of 1 or more, else 0 (unbounded).
int ReadEventLogLimit();
int ReadEventLogLimit(const platform::ProfileSnapshot& settings);
