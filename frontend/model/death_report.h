// The death report: what the death screen shows, and the same kept as a text file.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/history.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// How many of the player's last log entries the report lists, and of the last turns it was hit
// in (fewer: the end screen shows the high scores below them).
inline constexpr std::size_t kDeathReportEntries = 10;
inline constexpr std::size_t kDeathReportBlowTurns = 5;

// The lines of the report: who died where, after how many turns and by whom, kills and
// experience, last entries; with the progress also the depth, the places, the score, and a game
// that ended at home instead; with the history the blows that killed the player and the entries
// by turn (without it, by the time of day the log gives).
std::vector<std::string> DeathReport(const Zone& zone, int turn, const Progress* progress = nullptr,
                                     const MessageHistory* history = nullptr);

// What changes for the player as it plays (its level does not: only bots train): "21 kills,
// 57 hits and dodges, 30 experience from the last kill." With the progress, the kills are those the
// goal counts (each creature once, however often it was beaten down), not every killing blow.
std::string ProgressionLine(const CreatureInfo& player, int lastKillExperience,
                            const Progress* progress = nullptr);

// Writes the report to folder/Death-YYYYMMDD-HHMMSS.txt (the local time of when), or to
// Home-YYYYMMDD-HHMMSS.txt for a game that came home (-2, -3... added when a report of that
// second is there), making the folder when needed. Gives the file, or nothing with the reason in
// error.
std::optional<std::filesystem::path> WriteDeathReport(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& lines,
                                                      std::time_t when, std::string& error,
                                                      bool home = false);

// The save of a game that ended, kept beside its report as REPORT.record (with its notes), so
// that it is never offered to go on. The record file, or nothing when it could not be moved.
std::optional<std::filesystem::path> RetireSave(const std::filesystem::path& save,
                                                const std::filesystem::path& report);
