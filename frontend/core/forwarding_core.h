// ForwardingCore: a CoreApi that passes every call on to another one, for the wrappers that
// change a few calls (the recorder) or that must stay one object while the library behind
// them is loaded anew (the replayer).
#pragma once

#include "frontend/core/core_api.h"

class ForwardingCore : public CoreApi {
public:
    std::int32_t Setup() override { return Target().Setup(); }
    std::int32_t NewGame() override { return Target().NewGame(); }
    std::int32_t ResetGame() override { return Target().ResetGame(); }
    std::int32_t LoadGame(const std::string& path) override { return Target().LoadGame(path); }
    std::int32_t SaveGame(const std::string& path) override { return Target().SaveGame(path); }
    std::int32_t ProcessTurn(const std::string& command) override {
        return Target().ProcessTurn(command);
    }
    std::int32_t GenZoneInfo() override { return Target().GenZoneInfo(); }
    std::int32_t GetSetting(std::string* userTemplate) override {
        return Target().GetSetting(userTemplate);
    }
    std::int32_t SetSetting(std::int32_t gridSize, const std::string& userTemplate) override {
        return Target().SetSetting(gridSize, userTemplate);
    }
    std::string SaveGamePath() override { return Target().SaveGamePath(); }
    std::string DataPath() override { return Target().DataPath(); }
    std::string PlayerTemplate(std::int32_t index) override {
        return Target().PlayerTemplate(index);
    }
    std::filesystem::path GameDirectory() const override { return Target().GameDirectory(); }
    void MarkPractice() override { Target().MarkPractice(); }
    void EndGame() override { Target().EndGame(); }
    std::optional<std::int64_t> GameSeed() const override { return Target().GameSeed(); }

protected:
    // The library the calls go to now.
    virtual CoreApi& Target() const = 0;
};
