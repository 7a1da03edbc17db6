// The scenario that the Linux driver and the Windows test client both play through the twelve
// exports alone, and the transcript it writes: with the same "Seed" setting the two transcripts
// must be the same once paths and dates are masked.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DrovaCore.h"

namespace scenario {

struct Exports {
    DrovaSetupFn Setup = nullptr;
    DrovaNewGameFn NewGame = nullptr;
    DrovaResetGameFn ResetGame = nullptr;
    DrovaLoadGameFn LoadGame = nullptr;
    DrovaSaveGameFn SaveGame = nullptr;
    DrovaProcessTurnFn ProcessTurn = nullptr;
    DrovaGenZoneInfoFn GenZoneInfo = nullptr;
    DrovaGetSettingFn GetSetting = nullptr;
    DrovaSetSettingFn SetSetting = nullptr;
    DrovaGetSaveGamePathFn GetSaveGamePath = nullptr;
    DrovaGetDataPathFn GetDataPath = nullptr;
    DrovaGetPlayerTemplateFn GetPlayerTemplate = nullptr;
};

// The address of an export of the loaded library by name, null when it has none.
using ExportFinder = std::function<void*(const char* name)>;

// Looks up all twelve; the names it could not find, separated by blanks ("" when none).
std::string FindExports(const ExportFinder& find, Exports& exports);

// The seed the game directory's settings file holds, so that both platforms play one game.
constexpr int kSeed = 4242;

// Lays out a game directory in folder as a front end ships one: the library file copied in
// under libraryName, the files of cfgFolder in data/cfg, and a settings file of its own with
// the "Seed" setting. Returns the library's path there; throws when a file cannot be copied.
std::filesystem::path LayOutGameDirectory(const std::filesystem::path& folder,
                                          const std::filesystem::path& library,
                                          const std::string& libraryName,
                                          const std::filesystem::path& cfgFolder);

// Plays the scenario on the loaded library whose game directory is gameDir, and writes what
// every call returned and every file it wrote to transcript. Each spelling of the game
// directory in gameDirNames is written as "<game>", the dates and times of event log entries
// as "<date>". False when one of the scenario's own checks (written as "... : no") failed.
bool Play(const Exports& exports, const std::filesystem::path& gameDir,
          const std::vector<std::string>& gameDirNames, std::ostream& transcript);

// Removes a temporary folder with everything in it; errors are ignored.
void RemoveFolder(const std::filesystem::path& folder);

}  // namespace scenario
