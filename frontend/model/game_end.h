// The end of a game (death or home) as data: its report written beside the saves, the autosave
// retired as the game's record, and its entry in the high scores.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/scores.h"
#include "frontend/model/session.h"

struct GameEnd {
    bool home = false;                                // came back to level 0, not died
    std::vector<std::string> report;                  // the lines of the report
    std::optional<std::int64_t> seed;                 // the game's seed, when known
    std::optional<std::filesystem::path> reportFile;  // where the report is kept
    std::string reportError;                          // why it is not, when it is not
    std::optional<std::filesystem::path> record;      // the retired autosave, if any
    int place = -1;  // the game's place in the high scores, -1 when not in them (or practice)
    std::vector<ScoreEntry> scores;  // the high scores with the game in them
};

// The line the report file ends in when the game's seed is known, so that a world can be
// played again on purpose.
std::string SeedLine(std::int64_t seed);

// Everything that follows the end of the session's game at the time now: writes the report,
// retires the autosave when it holds this game, and records the score.
GameEnd FinishGame(GameSession& session, std::time_t now);
