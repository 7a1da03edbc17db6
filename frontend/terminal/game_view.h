// GameView: draws the game screen (status, map, creatures, fight targets, log, message).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/history.h"
#include "frontend/model/play.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"
#include "frontend/terminal/screen.h"

// What the game screen shows besides the zone.
struct GameViewState {
    int turn = 0;
    std::optional<std::int64_t> seed;
    std::string message;  // the answer to the last key; empty: the key hints
    Style messageStyle = Style::Normal;
    int selectedId = 0;                       // the creature marked in look mode (0: none)
    const Progress* progress = nullptr;       // the goal on the status line, when given
    const MessageHistory* history = nullptr;  // the log by turn; none: the zone's events
    bool showIdle = false;                    // the log shows the bots' idle entries too
    bool practice = false;                    // kept out of the high scores: the line says so
};

// Life points at a third of the most or fewer are shown in the warning colour: LowOnLife of
// frontend/model/play.h.
// The lines below the map about the special place of the player's cell: at most two, one when
// the creatures that share the cell take the next line.
std::vector<std::string> HereLines(const Zone& zone, int width, std::size_t most = 2);

// Where the parts of the screen lie for a terminal of a given size.
struct GameLayout {
    int mapRows = 0;     // cells shown
    int mapColumns = 0;  // cells shown
    int mapTop = 1;      // the frame's top line
    int panelLeft = 0;   // the first column of the creature panel
    int panelWidth = 0;
    int listRows = 0;  // rows of the creature list below its title, the last "... and N more"
    int hereRow = 0;   // the fight targets, or the place of the player's cell
    int hereRows = 1;
    int logTop = 0;  // the log's title line
    int logRows = 0;
};
GameLayout LayOut(const Zone& zone, int width, int height);

void DrawGame(Screen& screen, const Zone& zone, const GameViewState& state);
// The colour of a log entry of that action.
Style StyleOfAction(const std::string& action);
