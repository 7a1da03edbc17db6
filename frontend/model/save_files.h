// Save files as the front end names, lists and annotates them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The default save file that SaveGame("") and LoadGame("") use: the autosave.
std::filesystem::path AutosaveFile(const std::filesystem::path& gameDirectory);

// A save name typed by the player: letters, digits, '-', '_' and '.' (not first), at most
// kMaxSaveNameLength characters, so that it can only name a file of the save folder.
inline constexpr std::size_t kMaxSaveNameLength = 40;
bool IsValidSaveName(const std::string& name);
// A character a save name may hold somewhere.
bool IsSaveNameCharacter(char c);
// folder/name.sav (".sav" is not doubled).
std::filesystem::path SaveFileFor(const std::filesystem::path& folder, const std::string& name);

struct SaveEntry {
    std::filesystem::path file;
    std::string name;  // the file name without ".sav"
};
// The .sav files of the folder, the most recently written first.
std::vector<SaveEntry> ListSaves(const std::filesystem::path& folder);

// The turn count of a save, kept beside it since the save file itself does not hold it.
std::filesystem::path TurnNoteFile(const std::filesystem::path& saveFile);
// What the note beside a save holds: the turn count; the action points already spent in the
// turn the save was made in (the save file has no field for them); and whether the game is
// practice (loaded from another save than its own, or after its player died), which the high
// scores leave out; and, for the list of saves, the seed the world was built from and the
// player type.
struct TurnNote {
    int turn = 0;
    int spent = 0;
    bool practice = false;
    std::optional<int> seed = std::nullopt;
    std::string player = {};
};
bool WriteTurnNote(const std::filesystem::path& saveFile, const TurnNote& note);
// The note, all 0 when there is no readable note; lines it does not know are left out.
TurnNote ReadWholeTurnNote(const std::filesystem::path& saveFile);
// The noted turn count, 0 when there is no readable note.
int ReadTurnNote(const std::filesystem::path& saveFile);
// What the list of saves tells of a save from its note: "turn 12, Delver, seed 42" (the type
// and the seed when noted), "turn 12, practice".
std::string SaveSummary(const TurnNote& note);
