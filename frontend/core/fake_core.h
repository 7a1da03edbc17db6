// FakeCore: a stand-in for the game library, for the tests of the layers above: a player that
// steps, waits and has its turns counted, and zone documents written as the library does, in a
// game directory the test gives.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/core/core_api.h"

// The zone document of a player in a cell, in the library's layout; cellmates: the IDs its
// ActionList offers to fight beside the player's own.
std::string PlayerZoneDocument(int id, int x, int y, int z, int actionPoints, int actionCredit,
                               int lifePoints, const std::string& events = "",
                               const std::vector<int>& cellmates = {});

class FakeCore : public CoreApi {
public:
    // The ID of "FIGHT" that names no creature of the player's cell.
    static constexpr const char* kNobody = "99";

    // The library of the game directory gameDirectory, which the test makes and removes.
    explicit FakeCore(std::filesystem::path gameDirectory);

    // The library's rules in small: a digit steps in X and Y for 1 action point, after "+" or
    // "-" also a level up or down; "FIGHT" takes 4 points (an attack on kNobody none); "WAIT", the
    // empty command or the last action point spent runs a turn, which refills the points.
    std::int32_t Setup() override;
    std::int32_t NewGame() override;
    std::int32_t ResetGame() override;
    std::int32_t LoadGame(const std::string& path) override;
    std::int32_t SaveGame(const std::string& path) override;
    std::int32_t ProcessTurn(const std::string& command) override;
    std::int32_t GenZoneInfo() override;
    std::int32_t GetSetting(std::string* userTemplate) override;
    std::int32_t SetSetting(std::int32_t gridSize, const std::string& userTemplate) override;
    std::string SaveGamePath() override { return (folder / "data/Games").string(); }
    std::string DataPath() override { return (folder / "data").string(); }
    std::string PlayerTemplate(std::int32_t index) override;
    std::filesystem::path GameDirectory() const override { return folder; }
    void MarkPractice() override { ++practiceMarks; }

    struct Player {
        int x = 5;
        int y = 5;
        int z = 0;
        int actionPoints = 6;
        int lifePoints = 10;
    };
    bool running = false;
    Player player;
    int actionCredit = 6;
    int turnsRun = 0;
    int practiceMarks = 0;  // how often the front end marked the loaded game practice
    // Life points lost in every turn.
    int damagePerTurn = 0;
    // The IDs the document offers to fight beside the player (no creature of them is seen).
    std::vector<int> cellmates;
    // <Event> elements the document's event log holds.
    std::string eventLog;
    std::string userTemplate;
    std::int32_t gridSize = 0;
    // Saves by path, as the state they hold.
    std::map<std::string, Player> saves;
    int saveCalls = 0;

    std::filesystem::path folder;  // the game directory

private:
    std::int32_t RunTurn();
};
