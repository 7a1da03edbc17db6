// BundledGame: the built library in a temporary game directory that holds the bundled
// content of data/cfg, played through the exports alone, as a front end plays it.
#pragma once

#include <string>
#include <vector>

#include "game_records.h"
#include "library_fixture.h"

// The bundled data/cfg files by name, with their contents.
std::map<std::string, std::string> BundledConfigFiles();

// The grid size of the bundled settings (GridSize=).
int BundledGridSize();

// The bundled settings text with a "Seed" key in its Settings section, so that a game replays.
std::string SettingsWithSeed(const std::string& settings, int seed);

class BundledGame : public LibraryFixture {
protected:
    // Lays out the bundled content with the given seed, loads the library and starts a new
    // game with the given player type.
    void StartGame(int seed, const std::string& playerType);
    // Starts a new game with the given player type; the seed replays the same world.
    void NewGameAs(const std::string& playerType);
    // The player types the library offers, in order.
    std::vector<std::string> PlayerTypes() const;

    std::int32_t ProcessTurn(const std::string& command) const;
    // Saves the game to the default save file and reads it back.
    SavedGame Save() const;
    // Has the zone document written and reads it.
    ZoneView Zone() const;
    std::string ZoneText() const;
    // Loads the default save file; the export's result.
    std::int32_t LoadSave() const;
};
