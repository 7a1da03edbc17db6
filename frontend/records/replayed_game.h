// ReplayedGame: a recording played back turn by turn, with the game as it was at every turn:
// its view, the goal's progress, the history seen, the turn, the checkpoints that matched, and
// how the game ended.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/model/game_watch.h"
#include "frontend/model/zone.h"
#include "frontend/records/replayer.h"

class ReplayedGame {
public:
    // The scratch game holds the library and content to replay with (LayOut has run); complete:
    // the recording has its end line.
    ReplayedGame(Recording recording, bool complete, const ScratchGame& game, LibraryOpener open);

    // Opens the library with the recording's settings and reads its first view.
    bool Start(std::string& error);
    // Plays entries until a turn has run, the player's game ended, a load began another part of
    // the game, the recording ends or the replay stops on a difference.
    void NextTurn();
    // Played to its end, or stopped.
    bool Finished() const { return replayer.AtEnd() || !problem.empty(); }

    const Zone& View() const { return zone; }
    const Progress& GameProgress() const { return watch.GameProgress(); }
    const MessageHistory& History() const { return watch.History(); }
    int Turn() const { return watch.Turn(); }
    // The recording marks its game practice from here on.
    bool Practice() const { return watch.Practice(); }
    // The saves and checkpoints replayed so far that came out as recorded.
    int Matched() const { return matched; }
    // Why the replay stopped before the end ("" while it goes on or ended well).
    const std::string& Problem() const { return problem; }
    const RecordingHeader& Header() const { return replayer.Played().header; }
    // How the scored game ended, once a load made the recording's game practice ("Died on turn
    // 41 to Stonejaw (12)", "Left on turn 237" for one left for a practice game); "" before.
    const std::string& ScoredEnding() const { return scoredEnding; }
    // How the recorded game ended, once Finished: the report of a death or of the way home, or
    // what the recording ends with; empty before. A recording that went on with practice games
    // tells first how the scored game ended, and then the last practice game's end.
    std::vector<std::string> Ending() const;
    // How each game of the recording ended, in one line each, once Finished: the scored game
    // first when practice games followed it, then each practice game, the last one being what
    // the screen shows ("Died on turn 41 to Stonejaw (12)", "Left on turn 60", "Quit on turn
    // 80"); empty before.
    std::vector<std::string> Endings() const;

private:
    bool Refresh();
    std::filesystem::path NoteFor(const std::string& saveName);
    // The practice mark that follows a load belongs to it: taken with the load, so that no turn
    // of the loaded game is shown unmarked. Whether there was one.
    bool TakePracticeMark();

    Replayer replayer;
    const ScratchGame& game;
    bool complete;
    Zone zone;
    GameWatch watch;
    int matched = 0;
    std::string problem;
    std::string leftScoredGame;  // how the scored game stood when the last load replaced it
    std::string scoredEnding;
    std::vector<std::string> practiceEndings;  // of the practice games a later load replaced
    // What each save name held when it was saved: its turn and the goal's progress (kept as the
    // note a save of the front end has beside it), so that a load goes on from them.
    std::map<std::string, int> savedTurns;
    std::map<std::string, std::filesystem::path> notes;
};
