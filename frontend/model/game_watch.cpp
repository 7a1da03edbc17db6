// GameWatch: the turn, progress and history of a game followed from its views; its ending.
#include "frontend/model/game_watch.h"

void GameWatch::Begin(const Zone& zone, int floor) {
    turn = 0;
    practice = false;
    progress.Begin(zone, floor);
    history.Begin(zone, turn);
}

void GameWatch::Loaded(const Zone& zone, int savedTurn) {
    turn = savedTurn;
    history.Add(zone, zone, turn, false);
    progress.Observe(zone);
}

void GameWatch::Played(const Zone& before, const Zone& after, bool turnRan) {
    if (turnRan) {
        ++turn;
    }
    progress.Observe(after);
    history.Add(before, after, turn, turnRan);
}

std::string EndingLine(const Progress& progress, int turn) {
    const std::string onTurn = " on turn " + std::to_string(turn);
    switch (progress.End()) {
        case Ending::Died:
            return "Died" + onTurn + (progress.Killer().empty() ? "" : " to " + progress.Killer());
        case Ending::Returned:
            return "Home" + onTurn + " with score " + std::to_string(progress.Score(turn));
        case Ending::None:
            break;
    }
    return "Quit" + onTurn;
}
