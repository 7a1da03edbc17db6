// The settings file and the readers of the keys the library adds to GridSize and UserTemplate.
#pragma once

#include <string>

// The base path followed by "data/cfg/setup.cfg".
std::string SettingsFile();

// The "Seed" setting of section "Settings" when it holds a whole number of 1 or more, else 0.
int ReadSeedSetting();

// The "EventLogLimit" setting when it holds a whole number of 1 or more, else 0 (unbounded).
int ReadEventLogLimit();
