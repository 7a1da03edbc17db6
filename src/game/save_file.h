// The save file on disk: which file, writing the running game into it, loading a game from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ListInf;
class MainGame;

// path as given, or the default save file of the game folder when path is null or "".
std::string SaveFilePath(const char* path);

// Whether a parsed save file holds a world that can be rebuilt: its Workarea record gives
// three sizes of 1 or more and no more cells than a grid may have.
bool HoldsWorld(const ListInf& file);

// One creature of a parsed save file: its entry, a view into the file's text, and its stored ID
// (0 when it has none).
struct SavedCreature {
    std::string_view entry;
    int id = 0;
};
// The player's entry (the Player list: "" when there is none) and the bots' entries in file order.
struct SavedCreatures {
    SavedCreature player;
    std::vector<SavedCreature> bots;
};
// The creatures of file. Where its load noted the ID cards (ListInf::MarkCards), nothing of the
// text is scanned again.
SavedCreatures SavedCreaturesOf(const ListInf& file);

// Whether the creatures of a parsed save file leave IDs to hand out: none stores one above
// 1,000,000,000, so the IDs the game hands out later never run out.
bool LeavesIdsToHandOut(const ListInf& file);

// Writes the save file of game to path as a whole, so an earlier file survives a failure.
// False when no game is running (nothing is written) or the file was not written completely.
bool WriteSaveFile(MainGame& game, const std::string& path);

// Replaces the running game by the one saved at path. False, with the running game left as it
// was, when the file does not load, holds no world or stores an ID above 1,000,000,000.
bool LoadSaveFile(MainGame& game, const std::string& path);
