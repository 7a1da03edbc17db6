// The death report's lines and its file.
#include "frontend/death_report.h"

#include <array>
#include <fstream>
#include <system_error>

#include "frontend/panels.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeathTitle = "You have died.";
constexpr const char* kDeathFilePrefix = "Death-";

}  // namespace

// Builds text only and touches no file; WriteDeathReport takes the finished lines. With no player
// in the zone its two sentences are left out, yet the title and the log section still come, so the
// result is never empty.
std::vector<std::string> DeathReport(const Zone& zone, int turn) {
    std::vector<std::string> lines = {kDeathTitle, ""};
    const CreatureInfo* player = zone.Player();
    if (player != nullptr) {
        lines.push_back(CreatureLabel(*player) + " fell on level " + std::to_string(player->z) +
                        " at " + std::to_string(player->x) + "," + std::to_string(player->y) +
                        " after " + std::to_string(turn) + (turn == 1 ? " turn." : " turns."));
        lines.push_back("Experience level " + std::to_string(player->level) + ", " +
                        std::to_string(player->kills) +
                        (player->kills == 1 ? " kill." : " kills."));
    }
    const std::vector<LogEntry> log = zone.PlayerLog();
    lines.push_back("");
    lines.push_back(log.empty() ? "Your log is empty." : "Your last log entries, newest first:");
    // Rows are taken from the front, so the heading's "newest first" rests on the order PlayerLog
    // gives.
    for (std::size_t i = 0; i < log.size() && i < kDeathReportEntries; ++i) {
        lines.push_back("  " + LogRow(log[i], &zone));
    }
    return lines;
}

std::optional<fs::path> WriteDeathReport(const fs::path& folder,
                                         const std::vector<std::string>& lines, std::time_t when,
                                         std::string& error) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const fs::path file = folder / (std::string(kDeathFilePrefix) + stamp.data() + ".txt");

    // A failure here is not lost: without a usable folder the stream below cannot open, and that
    // is reported.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\n";
    }
    // Buffered text must go out before the test. A stream's failure state stays set, so this one
    // check covers the opening, every write and the flush.
    out.flush();
    if (!out) {
        error = "cannot write the death report " + file.string();
        return std::nullopt;
    }
    return file;
}
