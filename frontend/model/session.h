// GameSession: one running game as the front end follows it: commands, turns, saves, the view.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/core_api.h"
#include "frontend/model/history.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// What one command did.
struct CommandOutcome {
    int result = 0;        // what ProcessTurn answered
    bool turnRan = false;  // the world moved: all creatures had their turn
    int turns = 0;         // how many turns ran: two for a climb that waited for its turn
    bool noGame = false;   // the library had no game to apply it to
    bool viewRead = true;  // the zone document after it was read (else see Error())
    std::string refusal;   // why the rules refused the command before it cost anything, if so
};

// What a command of the library's command language does, as its rules read it.
enum class CommandKind { Wait, Fight, Step, Climb, Descend, Other };
CommandKind CommandKindOf(const std::string& text);

inline constexpr const char* kWaitCommand = "WAIT";

// The autosave is written every kAutosaveTurns turns (and when the player quits).
inline constexpr int kAutosaveTurns = 50;
// An attack needs this many action points (it costs 4 on a hit, 2 when dodged).
inline constexpr int kAttackActionPoints = 4;
// Resting stops after this many turns at the latest.
inline constexpr int kMaxRestTurns = 100;

// The save folder of the library (its "directory" setting, else data/Games beside it), given in
// home when the library runs away from it in a scratch directory.
std::filesystem::path SaveFolderOf(CoreApi& core, const std::filesystem::path& home);

class GameSession {
public:
    // home: the game directory whose saves the session reads and writes; by default the
    // library's own. A session whose library runs in a scratch directory names it, so that
    // its autosave and save names are the player's.
    explicit GameSession(CoreApi& core, std::filesystem::path home = {});

    // The first game of the loaded library (Setup), then its view. False with Error() set when
    // the view could not be read.
    bool Start();
    bool NewGame();
    // Loads a save ("" is the autosave) as practice: a game loaded from a save never enters the
    // high scores. Once the running game is over, Continue loads practice too. False with Error()
    // set when the save does not load: the running game then goes on.
    bool Load(const std::string& path);
    // Goes on with the autosave: the scored game is the one continued from its own save (unless
    // it was practice already). Its turn goes on with the action points it had when saved.
    bool Continue();
    // Loaded from another save than its own, or after its player died: kept out of the scores.
    bool Practice() const { return practice; }
    // "" writes the autosave. A game that is over is not saved (Error() says why).
    bool Save(const std::string& path);
    // Whether the command passed a multiple of kAutosaveTurns turns in a game that goes on.
    bool AutosaveDue(const CommandOutcome& outcome) const;
    // Writes the autosave when it is due. Returns whether it wrote one.
    bool AutosaveIfDue(const CommandOutcome& outcome);
    // Applies a command, unless the rules of the game refuse it (see Refusal). A climb (one level
    // up) is made at the start of a turn with no creature that fights back in the cell, and
    // takes the whole turn: a turn begun, or one in such company, is first played out where the
    // player stands (see ClimbWaitsForTheTurn), so that a pursuer gets its blow in at every
    // level. The outcome is that of the last turn run.
    CommandOutcome Command(const std::string& text);
    // Why the rules refuse the command now, or "": every command once the game is over, a climb
    // from level 0, and any other step in a turn in which the player fought.
    std::string Refusal(const std::string& text) const;
    // Why a game that is over takes no command and no save ("You are dead: ..."), or "".
    std::string GameOverRefusal() const;
    // The player fought in the turn that runs: it cannot leave its cell before the turn ends.
    bool Fought() const { return fought; }
    // The creatures on their feet in the player's cell that fight back (and those the view does
    // not describe, which may as well), in the view's order.
    std::vector<int> StrikersHere() const;
    // The ID of the creature the player last attacked in this game, if any.
    std::optional<long long> LastFought() const { return lastFought; }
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
    std::filesystem::path Home() const;
    std::filesystem::path SaveFolder() { return SaveFolderOf(core, Home()); }
    // A setting the player changed, kept: the library's settings file copied home when the
    // library runs away from it (true when there was nothing to copy).
    bool KeepSettings(std::string& error);
    std::filesystem::path ZoneFile() const;
    // The file a save or load path names ("" is the autosave).
    std::filesystem::path SaveFile(const std::string& path) const;

private:
    // Whether a climb now first waits for the end of the turn: points of the turn spent, a
    // fight in it, or a creature on its feet in the cell that fights back.
    bool ClimbWaitsForTheTurn() const;
    // A command the rules took, given to the library: one turn at most, but for a climb's.
    CommandOutcome Apply(const std::string& text);
    // A game begins from the view just read: new or loaded.
    // The game in the view begins here; fromSave: it was loaded, and its log is its past.
    // past: the turn dates the save carried, if any.
    void BeginGame(bool fromSave, const TurnDates* past = nullptr);
    // A new game of the library (Setup or NewGame has run) begins with nothing carried over.
    bool BeginFreshGame();
    // The path to hand the library for a save or load path: "" stays the library's default
    // unless the library runs away from home.
    std::string CorePath(const std::string& path) const;
    bool LoadSave(const std::string& path, bool asPractice);

    CoreApi& core;
    std::filesystem::path home;
    Zone zone;
    Zone previous;
    Progress progress;
    MessageHistory history;
    int turn = 0;
    bool fought = false;
    std::optional<long long> lastFought;
    bool practice = false;
    int spentBeforeSave = 0;  // of the turn that runs, spent before the save it was loaded from
    int rawActionPoints = 0;  // what the library's view says, before those are taken off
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
