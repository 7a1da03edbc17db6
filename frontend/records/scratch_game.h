// A scratch game directory for replays and the seed catalogue: a copy of the library and of the
// content files, with a settings file of its own, so that nothing of the player's is touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frontend/core/core_api.h"

// Opens the library file anew (a fresh instance: object IDs start again from 1); nothing and
// the reason in error when it does not load.
using LibraryOpener =
    std::function<std::unique_ptr<CoreApi>(const std::filesystem::path& file, std::string& error)>;

// The settings a game is played with; with the same content and library it is the same game.
struct GameSettings {
    std::int64_t seed = 0;
    std::string player;     // "UserTemplate"
    std::int32_t grid = 0;  // "GridSize"
    std::string logLimit;   // "EventLogLimit", "" for none
};

// The settings file text that gives these settings.
std::string SettingsText(const GameSettings& settings);

class ScratchGame {
public:
    // Makes a fresh folder below the temporary folder; throws when it cannot.
    explicit ScratchGame(const std::string& purpose);
    ~ScratchGame();
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    // Copies the library (under its own file name) and the content files of cfgFolder in;
    // false with the reason in error when a file cannot be copied.
    bool LayOut(const std::filesystem::path& library, const std::filesystem::path& cfgFolder,
                std::string& error);
    bool WriteSettings(const GameSettings& settings, std::string& error) const;
    // A fresh instance of the copied library, with the given settings.
    std::unique_ptr<CoreApi> Open(const LibraryOpener& open, const GameSettings& settings,
                                  std::string& error) const;

    const std::filesystem::path& Directory() const { return directory; }
    const std::filesystem::path& Library() const { return library; }

private:
    std::filesystem::path root;
    std::filesystem::path directory;
    std::filesystem::path library;
};

// Saves the running game of core to file and gives the digest of what was written; false when
// the save fails.
bool DigestOfGame(CoreApi& core, const std::filesystem::path& file, std::string& digest);

// Writes the zone document and gives the player's action points left and its credit from its AP
// line; nothing when the document cannot be written or has no such line.
std::optional<std::pair<int, int>> ActionPointsOf(CoreApi& core);
