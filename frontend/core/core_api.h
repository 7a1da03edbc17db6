// CoreApi: the twelve exports of the game library as one interface, with C++ strings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the front end asks of the game library. CoreLibrary answers from the loaded library;
// tests answer with a scripted stand-in.
class CoreApi {
public:
    virtual ~CoreApi() = default;

    virtual std::int32_t Setup() = 0;
    virtual std::int32_t NewGame() = 0;
    virtual std::int32_t ResetGame() = 0;
    // "" is the default save file of the game directory.
    virtual std::int32_t LoadGame(const std::string& path) = 0;
    virtual std::int32_t SaveGame(const std::string& path) = 0;
    virtual std::int32_t ProcessTurn(const std::string& command) = 0;
    virtual std::int32_t GenZoneInfo() = 0;
    // The "GridSize" setting; the "UserTemplate" setting into userTemplate when it is not null.
    virtual std::int32_t GetSetting(std::string* userTemplate) = 0;
    virtual std::int32_t SetSetting(std::int32_t gridSize, const std::string& userTemplate) = 0;
    virtual std::string SaveGamePath() = 0;
    virtual std::string DataPath() = 0;
    // The name of player type number index, or "" past the last one.
    virtual std::string PlayerTemplate(std::int32_t index) = 0;

    // The folder of the library: data/cfg, data/Games and data/tmp lie below it.
    virtual std::filesystem::path GameDirectory() const = 0;

    // Not an export: the front end's note that the game just loaded is a practice game. The
    // library knows nothing of practice; a wrapper that records the game keeps the mark.
    virtual void MarkPractice() {}
    // Not an export: the game is over (died or came home). A wrapper that records the game
    // writes its end now, so the recording is whole while the player still reads the end.
    virtual void EndGame() {}
    // Not an export: the seed the running game was started with, when one is known (set in
    // the settings, or drawn for the game by a wrapper that records it).
    virtual std::optional<std::int64_t> GameSeed() const { return std::nullopt; }
};

// Every player type, in the order of the library's list (empty before the first game).
std::vector<std::string> PlayerTypes(CoreApi& core);
