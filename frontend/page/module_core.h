// ModuleCore: the game library as the page has it, a WebAssembly module of its own that the
// page's JavaScript instantiates on the model's file system (web/page_cores.js). Opening one
// again gives a fresh instance, as loading the library anew does elsewhere.
#pragma once

#include <memory>
#include <string>

#include "frontend/core/core_api.h"

class ModuleCore : public CoreApi {
public:
    // A fresh instance of the core whose game directory is the folder of libraryFile; nothing
    // and the reason in error when the page cannot make one.
    static std::unique_ptr<CoreApi> Open(const std::filesystem::path& libraryFile,
                                         std::string& error);

    explicit ModuleCore(int handle, std::filesystem::path gameDirectory);
    ~ModuleCore() override;
    ModuleCore(const ModuleCore&) = delete;
    ModuleCore& operator=(const ModuleCore&) = delete;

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
    std::int32_t Call(const char* name, std::int32_t number, const std::string& text);
    std::string Text(const char* name, std::int32_t number, std::int32_t* result = nullptr);

    int handle;
    std::filesystem::path gameDirectory;
};
