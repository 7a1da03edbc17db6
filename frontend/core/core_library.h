// CoreLibrary: the game library loaded at run time with dlopen and called through its exports.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "DrovaCore.h"
#include "frontend/core/core_api.h"

// The exports looked up in the loaded library, through the types DrovaCore.h gives them.
struct CoreExports {
    DrovaSetupFn setup = nullptr;
    DrovaNewGameFn newGame = nullptr;
    DrovaResetGameFn resetGame = nullptr;
    DrovaLoadGameFn loadGame = nullptr;
    DrovaSaveGameFn saveGame = nullptr;
    DrovaProcessTurnFn processTurn = nullptr;
    DrovaGenZoneInfoFn genZoneInfo = nullptr;
    DrovaGetSettingFn getSetting = nullptr;
    DrovaSetSettingFn setSetting = nullptr;
    DrovaGetSaveGamePathFn getSaveGamePath = nullptr;
    DrovaGetDataPathFn getDataPath = nullptr;
    DrovaGetPlayerTemplateFn getPlayerTemplate = nullptr;
};

class CoreLibrary : public CoreApi {
public:
    // Loads the library file; on failure gives nothing and a message for the person in error.
    static std::unique_ptr<CoreLibrary> Open(const std::filesystem::path& file, std::string& error);
    // The library beside the running program.
    static std::filesystem::path DefaultFile();

    ~CoreLibrary() override;
    CoreLibrary(const CoreLibrary&) = delete;
    CoreLibrary& operator=(const CoreLibrary&) = delete;

    std::int32_t Setup() override;
    std::int32_t NewGame() override;
    std::int32_t ResetGame() override;
    std::int32_t LoadGame(const std::string& path) override;
    std::int32_t SaveGame(const std::string& path) override;
    std::int32_t ProcessTurn(const std::string& command) override;
    std::int32_t GenZoneInfo() override;
    std::int32_t GetSetting(std::string* userTemplate) override;
    std::int32_t SetSetting(std::int32_t gridSize, const std::string& userTemplate) override;
    std::string SaveGamePath() override;
    std::string DataPath() override;
    std::string PlayerTemplate(std::int32_t index) override;
    std::filesystem::path GameDirectory() const override { return gameDirectory; }

private:
    // Only Open makes a CoreLibrary, and only with a library that has every export.
    struct OpenToken {
        explicit OpenToken() = default;
    };

public:
    CoreLibrary(OpenToken, void* handle, const CoreExports& exports,
                std::filesystem::path gameDirectory);

private:
    void* handle;
    CoreExports exports;
    std::filesystem::path gameDirectory;
};
