// The game folder of each player of an installed drova: a copy of the installed library and
// content in $XDG_DATA_HOME/drova, where that player's saves, scores and settings live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The library and the bundled content as the package installed them (read only).
struct InstalledGame {
    std::filesystem::path library;
    std::filesystem::path content;  // data/cfg
};

// The installed game of a program in programFolder (bin/ of the prefix), when there is one.
std::optional<InstalledGame> FindInstalledGame(const std::filesystem::path& programFolder);

// $XDG_DATA_HOME/drova when that is an absolute path, else $HOME/.local/share/drova; nothing
// when neither names a folder.
std::optional<std::filesystem::path> UserGameFolder(const char* xdgDataHome, const char* home);

// Makes the folder on first start and brings the library and the content up to those
// installed; the player's own files (settings, saves, scores, recordings) are kept. Refuses a
// folder that belongs to somebody else. The library file in it, or nothing with the reason.
std::optional<std::filesystem::path> PrepareUserGameFolder(const InstalledGame& installed,
                                                           const std::filesystem::path& folder,
                                                           std::string& error);

// The library drova loads when no --lib names one: the one beside the program (a build folder),
// else that of the player's own game folder when drova is installed. Empty with the reason in
// error when the player's folder cannot be made.
std::filesystem::path GameLibrary(std::string& error);
