// GameWatch: a game followed from its views alone, as a replay plays it: the turn, the goal's
// progress, the history of what was seen, practice, and how the game ended.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/model/history.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

class GameWatch {
public:
    // The first view of the game; floor is the lowest level of its world.
    void Begin(const Zone& zone, int floor);
    // A save was loaded: the game goes on at the save's turn, with the goal's progress of the note
    // kept beside that save (see Saved) when there is one, else with the progress so far. The
    // history goes on, so a replay's log reads through the load.
    void Loaded(const Zone& zone, int turn, const std::filesystem::path* note = nullptr);
    // A save was made: the goal's progress is kept in a note beside saveFile, as the client keeps
    // it.
    bool Saved(const std::filesystem::path& saveFile) const { return progress.WriteNote(saveFile); }
    // A command was played: the view before and after it and whether a turn ran. Gives the view
    // after it as it is shown: once the player died, dead (see ShowAsDead).
    Zone Played(const Zone& before, Zone after, bool turnRan);
    // The game is practice from here on.
    void MarkPractice() { practice = true; }

    int Turn() const { return turn; }
    bool Practice() const { return practice; }
    const Progress& GameProgress() const { return progress; }
    const MessageHistory& History() const { return history; }

private:
    Progress progress;
    MessageHistory history;
    int turn = 0;
    int floor = 0;
    bool practice = false;
};

// How a game ended, in one line: "Died on turn 41 to Stonejaw (12)", "Home on turn 230 with
// score 1840", or, for a game that was left running, "Quit on turn 57".
std::string EndingLine(const Progress& progress, int turn);
