// Batch mode: game commands and meta commands read line by line, one summary line each.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "frontend/model/session.h"

// The exit status of a batch run.
inline constexpr int kBatchDone = 0;
inline constexpr int kBatchFailed = 1;

// The state of the game in one line without dates, so that two runs compare:
// "turn 3 | at 4,7,0 | LP 9/10 | AP 6/6 | lv 1 | kills 0 | seen 2 (14 27) | kinds 1/5 |
// worth 0/850" ("| dead" or "| home" after).
std::string StateSummary(const GameSession& session);

// Runs every line of in against the session (which has a game: Start has run) and prints a
// summary line for each to out. Lines are game commands for ProcessTurn, or meta commands:
// ":new", ":save [PATH]", ":load [PATH]" (no PATH: the autosave), ":zone" (prints the zone
// document), ":seed N" (0 removes the seed), ":player TYPE", ":finish" (a game that is over is
// finished as the client finishes it: its report, the retired autosave, its score). Blank
// lines and lines starting with '#' are skipped. Stops at the first meta command that fails, with
// kBatchFailed.
int RunBatch(GameSession& session, const std::filesystem::path& settingsFile, std::istream& in,
             std::ostream& out);
