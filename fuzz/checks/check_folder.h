// A game folder of a check's own, with small game content, and the files it reads and writes.
#pragma once

#include <string>
#include <string_view>

#include "checks.h"

// Small content shared by the checks: two bot types with a qualifying special template, two
// player types, two place types, a seed and an event log limit.
extern const char* const kCheckBots;
extern const char* const kCheckPlayer;
extern const char* const kCheckArea;
extern const char* const kCheckSettings;
// A saved game on a 4 x 4 x 3 grid: the player, an orc in its cell and a goblin beside it.
extern const char* const kCheckSave;

class CheckFolder {
public:
    // A fresh folder named after the check, in DROVA_CHECK_ROOT when set, else on a memory
    // file system when there is one (the library syncs every file it writes), with the content
    // above in data/cfg.
    explicit CheckFolder(const std::string& name);
    ~CheckFolder();
    CheckFolder(const CheckFolder&) = delete;
    CheckFolder& operator=(const CheckFolder&) = delete;

    // Points the library at this folder. When the game was last built in another folder (or
    // never), runs Setup here first, so the templates are this folder's.
    void Enter();
    // Points the library at this folder and runs Setup, whatever ran before.
    void Setup();
    // Whether the library was last set up in this folder: no other folder's check ran since.
    bool Built() const;

    // The folder's path followed by "/" and relative.
    std::string File(std::string_view relative) const;
    void Write(std::string_view relative, std::string_view text) const;
    // The whole file, "" when it cannot be read.
    std::string Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;

private:
    std::string path;
};

// A saved game written once into a check's folder, which every input starts from, loaded by
// LoadGame like any save. An input ends by loading it again (LoadBaseAtEnd): an execution then
// frees what it allocated, and libFuzzer sees no growth that it would run the input twice for to
// look for leaks.
class BaseGame {
public:
    BaseGame(const std::string& name, const char* saveText);

    CheckFolder folder;
    // Whether the base game runs; loads it when another check's game may run.
    bool Running();
    // Loads the base game.
    void Load();

private:
    bool running = false;
};

// Loads the base game when it goes out of scope.
struct LoadBaseAtEnd {
    BaseGame& base;
    ~LoadBaseAtEnd() { base.Load(); }
};

// The save text of the running game, through SaveGame into file; "" when it could not be saved.
std::string SavedText(const CheckFolder& folder, const char* file);
// The text SaveGame would write of the running game, without the file.
std::string RunningSaveText();

// The fixpoint rule of saved games: the running game's save may differ from the save of the game
// loaded from it (a load adds what only restored creatures write, and drops what is never written
// back), but from the second save on, a save, a load and a save give the same text byte for byte,
// and the games loaded from the second and the third save play a turn the same (dates aside).
// "" when the rule holds, else what broke it.
std::string FixpointProblem(const CheckFolder& folder);
// Its first half, the texts: the third save is the second byte for byte. Leaves the game of the
// second save running.
std::string SaveFixpointProblem(const CheckFolder& folder);

// Whether depth asks for the whole check of input: always for Depth::kWhole, and for one input in
// kWholeCheckSample by a hash of its bytes for Depth::kSampled.
inline constexpr unsigned kWholeCheckSample = 32;
bool InWholeCheckSample(std::string_view input, Depth depth);

// text with the date and time of every event log entry masked.
std::string WithoutDates(std::string text);

// "" when GenZoneInfo writes a well-formed zone document, else what is wrong with it.
std::string ZoneDocumentProblem(const CheckFolder& folder);
