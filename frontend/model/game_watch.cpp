// GameWatch: the turn, progress and history of a game followed from its views; its ending.
#include "frontend/model/game_watch.h"

#include <ctime>

#include "frontend/model/event_log.h"

void GameWatch::Begin(const Zone& zone, int lowestLevel) {
    turn = 0;
    floor = lowestLevel;
    practice = false;
    progress.Begin(zone, floor);
    history.Begin(zone, turn);
}

void GameWatch::Loaded(const Zone& zone, int savedTurn, const std::filesystem::path* note) {
    turn = savedTurn;
    history.Loaded(zone, turn);
    if (note != nullptr) {
        // The note holds what the save's game had reached; the loaded log is not counted again.
        progress.Begin(zone, floor);
        progress.ReadNote(*note);
        return;
    }
    progress.Observe(zone);
}

Zone GameWatch::Played(const Zone& before, Zone after, bool turnRan) {
    if (turnRan) {
        ++turn;
    }
    progress.Observe(after);
    if (progress.Dead()) {
        ShowAsDead(after);
    }
    // As the session adds a command: the date the history stamps the turn with is the clock's,
    // as the entries of the library the replay runs are.
    history.Add(before, after, turn, turnRan, LogDate(std::time(nullptr)));
    return after;
}

std::string EndingLine(const Progress& progress, int turn) {
    const std::string onTurn = " on turn " + std::to_string(turn);
    switch (progress.End()) {
        case Ending::Died:
            return "Died" + onTurn +
                   (progress.Killer().empty() ? "" : " to " + ShownLabel(progress.Killer()));
        case Ending::Returned:
            return "Home" + onTurn + " with score " + std::to_string(progress.Score(turn));
        case Ending::None:
            break;
    }
    return "Quit" + onTurn;
}
