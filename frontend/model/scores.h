// The high-score list, data/Games/scores: one line per game that ended, the best first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One finished game.
struct ScoreEntry {
    int score = 0;
    std::string playerType;
    std::string ending;  // "returned" or "died"
    int deepest = 0;
    int places = 0;
    int kills = 0;
    int turns = 0;
    std::string date;    // YYYY-MM-DD
    std::string killer;  // who dismantled the player, "" when it came home
};

// The list keeps this many games.
inline constexpr std::size_t kMaxScores = 20;

std::filesystem::path ScoresFile(const std::filesystem::path& gameDirectory);

// The entries of the file, best first; lines that do not read are left out. A missing file
// is an empty list.
std::vector<ScoreEntry> ReadScores(const std::filesystem::path& file);
// Writes the list (best first, at most kMaxScores), replacing the file; false when it could
// not be written.
bool WriteScores(const std::filesystem::path& file, const std::vector<ScoreEntry>& entries);
// The entry put into the list of the file; its place in the list (0 for the best), or -1 when
// it did not make the list or the file could not be written.
int RecordScore(const std::filesystem::path& file, const ScoreEntry& entry);

// The width of the table on the smallest screen: 80 columns less a margin on each side.
inline constexpr int kScoreTableWidth = 78;

// The lines of the list as the screen shows it, the given place marked, each row with its date
// and in at most width characters (never less than kScoreTableWidth): the killer's label gives
// up its ID, then ends in "…", where the row would be longer.
std::vector<std::string> ScoreTable(const std::vector<ScoreEntry>& entries, int marked = -1,
                                    int width = kScoreTableWidth);
