// Readers for what the library writes about a running game: the save file and the zone
// document, taken apart into the few figures the content tests measure.
#pragma once

#include <string>
#include <vector>

// One creature of a save file.
struct SavedActor {
    int id = 0;
    std::string idStr;  // qualifiers and template name, as the save file names the creature
    int x = 0;
    int y = 0;
    int z = 0;
    int nrKill = 0;
    int killEntries = 0;    // "KILL" entries in its event log
    int combatEntries = 0;  // "COMBAT" entries in its event log
};

// A save file: the player, whether alive or not, and the living bots.
struct SavedGame {
    SavedActor player;
    std::vector<SavedActor> bots;

    int KillEntries() const;
    int CombatEntries() const;
};

// Reads a save file's text; an unreadable text gives an empty game.
SavedGame ReadSave(const std::string& text);

// One INFO block of the zone document.
struct SeenActor {
    int id = 0;
    int type = 0;  // 1 bot, 2 player
    int x = 0;
    int y = 0;
    int z = 0;
    int lifePoints = 0;
    int curLifePoints = 0;
    double dodgeAverage = 0;  // the mean of its dodge roll, from the dice formula
};

// The zone document: the creatures the player sees (nearest first, the player among them),
// the IDs it can fight, and its action points left.
struct ZoneView {
    std::vector<SeenActor> actors;
    std::vector<int> targetIds;
    int actionPoints = 0;

    // The player's own block; a default block when the document holds none.
    SeenActor Player() const;
};

ZoneView ReadZone(const std::string& text);

// The INFO blocks of a zone document, one after the other: what it says of each creature.
std::string InfoBlocks(const std::string& text);
