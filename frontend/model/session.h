// GameSession: one running game as the front end follows it: commands, turns, saves, the view.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/core/core_api.h"
#include "frontend/model/history.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// What one command did.
struct CommandOutcome {
    int result = 0;        // what ProcessTurn answered
    bool turnRan = false;  // the world moved: all creatures had their turn
    bool noGame = false;   // the library had no game to apply it to
    bool viewRead = true;  // the zone document after it was read (else see Error())
};

// The autosave is written every kAutosaveTurns turns (and when the player quits).
inline constexpr int kAutosaveTurns = 50;
// An attack needs this many action points (it costs 4 on a hit, 2 when dodged).
inline constexpr int kAttackActionPoints = 4;
// Resting stops after this many turns at the latest.
inline constexpr int kMaxRestTurns = 100;

class GameSession {
public:
    explicit GameSession(CoreApi& core);

    // The first game of the loaded library (Setup), then its view. False with Error() set when
    // the view could not be read.
    bool Start();
    bool NewGame();
    // "" loads the autosave. False with Error() set when the save does not load: the running
    // game then goes on.
    bool Load(const std::string& path);
    // "" writes the autosave.
    bool Save(const std::string& path);
    // Writes the autosave when the last command completed a multiple of kAutosaveTurns turns.
    // Returns whether it wrote one.
    bool AutosaveIfDue(const CommandOutcome& outcome);
    CommandOutcome Command(const std::string& text);
    // GenZoneInfo and read the document again.
    bool Refresh();

    const Zone& View() const { return zone; }
    // The view before the last command, for what changed.
    const Zone& PreviousView() const { return previous; }
    int Turn() const { return turn; }
    bool HasGame() const { return zone.hasGame; }
    // Dead for good: dismantled once, whatever stood the player up again, or out of life.
    bool PlayerDead() const;
    // Died or came home: the game is over and takes no more commands.
    bool GameOver() const { return progress.End() != Ending::None; }
    const Progress& GameProgress() const { return progress; }
    const MessageHistory& History() const { return history; }
    // Whether the autosave file holds this game (it was written or loaded by it).
    bool AutosaveIsThisGame() const { return autosaveIsThisGame; }
    const std::string& Error() const { return error; }
    CoreApi& Core() { return core; }
    std::filesystem::path ZoneFile() const;
    // The file a save or load path names ("" is the autosave).
    std::filesystem::path SaveFile(const std::string& path) const;

private:
    // A game begins from the view just read: new or loaded.
    void BeginGame();

    CoreApi& core;
    Zone zone;
    Zone previous;
    Progress progress;
    MessageHistory history;
    int turn = 0;
    bool autosaveIsThisGame = false;
    std::string error;
};

// Whether a turn ran, told from the answer of ProcessTurn and the views before and after: the
// answer 1 means either one action point left or a turn survived. A turn refills the action
// points to the credit; with a credit of 1 only a change of the player's cell or a command
// that always ends the turn tells.
bool TurnRan(int result, const Zone& before, const Zone& after, bool runsATurn);
// Whether the command always ends the player's part of the turn: the empty command, and a
// wait (the library finds "WAIT" anywhere in the text, in any case).
bool RunsATurn(const std::string& text);
