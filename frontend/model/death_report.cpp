// The death report's lines and its file.
#include "frontend/model/death_report.h"

#include <array>
#include <fstream>
#include <system_error>

#include "frontend/model/event_log.h"
#include "frontend/model/log_lines.h"
#include "frontend/model/look.h"
#include "frontend/model/own_files.h"
#include "frontend/model/words.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeathTitle = "You have died.";
constexpr const char* kHomeTitle = "You came home: the goal is reached.";
constexpr const char* kRecordExtension = ".record";
constexpr const char* kDeathFilePrefix = "Death-";
constexpr const char* kHomeFilePrefix = "Home-";

}  // namespace

std::string ProgressionLine(const CreatureInfo& player, int lastKillExperience,
                            const Progress* progress) {
    // Only the count shown comes from the progress; the condition below still asks for the
    // player's own killing blows.
    const int kills = progress != nullptr ? progress->Kills() : player.kills;
    std::string line = Counted(kills, "kill", "kills") + ", " + HitsAndDodges(player.pxp);
    // Both must be above 0: a caller without a history passes 0, which drops this part and leaves
    // the sentence whole.
    if (player.kills > 0 && lastKillExperience > 0) {
        line += ", " + std::to_string(lastKillExperience) + " experience from the last kill";
    }
    return line + ".";
}

namespace {

// The player's own entries, newest first: by turn from the history, else by the log's time.
std::vector<std::string> LastEntries(const Zone& zone, const MessageHistory* history) {
    std::vector<std::string> rows;
    if (history != nullptr) {
        LogChoice own;
        own.ownOnly = true;
        own.limit = kDeathReportEntries;
        for (const LogLine& line : ReadableLog(*history, zone, own)) {
            rows.push_back(line.text);
        }
        // A history without own entries gives an empty list here and does not fall back to the
        // zone's log; the report then says that the log is empty.
        return rows;
    }
    const std::vector<LogEntry> log = zone.PlayerLog();
    for (std::size_t i = 0; i < log.size() && i < kDeathReportEntries; ++i) {
        rows.push_back(LogRow(log[i], &zone));
    }
    return rows;
}

}  // namespace

// Each section is added only when what it needs is there, since the player, the progress and the
// history can each be null. The title must stay the first line: FinishGame inserts its practice
// notice directly after it.
std::vector<std::string> DeathReport(const Zone& zone, int turn, const Progress* progress,
                                     const MessageHistory* history) {
    // Only the progress knows of a return, so without it the report tells of a death.
    const bool home = progress != nullptr && progress->End() == Ending::Returned;
    std::vector<std::string> lines = {home ? kHomeTitle : kDeathTitle, ""};
    const CreatureInfo* player = zone.Player();
    const std::string turns = std::to_string(turn) + (turn == 1 ? " turn" : " turns");
    if (player != nullptr && home) {
        lines.push_back(CreatureLabel(*player) + " climbed back to level 0 after " + turns + ".");
    } else if (player != nullptr) {
        // An empty killer stays empty through ShownLabel and the sentence ends at the turns;
        // "OldRootwyrm (121)" makes it end with ", dismantled by Rootwyrm (121, old)."
        const std::string killer = progress != nullptr ? ShownLabel(progress->Killer()) : "";
        lines.push_back(CreatureLabel(*player) + " fell on level " + std::to_string(player->z) +
                        " at " + std::to_string(player->x) + "," + std::to_string(player->y) +
                        " after " + turns +
                        (killer.empty() ? "." : ", dismantled by " + killer + "."));
    }
    if (player != nullptr) {
        lines.push_back(ProgressionLine(
            *player, history != nullptr ? history->LastKillExperience() : 0, progress));
    }
    if (player != nullptr && progress != nullptr) {
        lines.push_back(GoalLine(*progress));
        lines.push_back("Deepest level " + std::to_string(progress->Deepest()) + ". Score " +
                        std::to_string(progress->Score(turn)) + ".");
    }
    if (player != nullptr && history != nullptr && !home) {
        const std::vector<std::string> blows =
            BlowsTaken(*history, player->id, kDeathReportBlowTurns);
        // The heading waits for at least one blow, so it never stands over nothing.
        if (!blows.empty()) {
            lines.push_back("");
            lines.push_back("The blows you took, newest first:");
            for (const std::string& blow : blows) {
                lines.push_back("  " + blow);
            }
        }
    }
    const std::vector<std::string> entries = LastEntries(zone, history);
    lines.push_back("");
    lines.push_back(entries.empty() ? "Your log is empty."
                                    : "Your last log entries, newest first:");
    for (const std::string& entry : entries) {
        lines.push_back("  " + entry);
    }
    return lines;
}

std::optional<fs::path> WriteDeathReport(const fs::path& folder,
                                         const std::vector<std::string>& lines, std::time_t when,
                                         std::string& error, bool home) {
    const std::tm local = LocalTime(when);
    std::array<char, 32> stamp{};
    (void)std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Games that end within one second keep a report each: a number follows the first's name.
    fs::path file;
    // The empty path lets the first pass run without a look at the disk. After that the loop goes
    // on while the name just built is taken: Death-20240305-140709.txt, then
    // Death-20240305-140709-2.txt, then -3. Opening truncates, so an earlier report is kept only
    // because of this search.
    for (int number = 1; file.empty() || fs::exists(file, ignored); ++number) {
        std::string name = home ? kHomeFilePrefix : kDeathFilePrefix;
        name += stamp.data();
        if (number > 1) {
            name += '-';  // appended, not prefixed: mingw's GCC 12 warns falsely on "-" + text
            name += std::to_string(number);
        }
        name += ".txt";
        file = folder / name;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\n";
    }
    // Flushed before the test, so that text still in the buffer cannot fail after the file was
    // already given back as written.
    out.flush();
    if (!out) {
        error = "cannot write the death report " + file.string();
        return std::nullopt;
    }
    return file;
}

std::optional<fs::path> RetireSave(const fs::path& save, const fs::path& report) {
    fs::path record = report;
    record.replace_extension(kRecordExtension);
    std::error_code error;
    // The save moves before its notes: when this fails, the function leaves with the notes still
    // beside the save they belong to.
    fs::rename(save, record, error);
    if (error) {
        return std::nullopt;
    }
    // The notes beside the save go with it, under the record's name.
    for (const char* note : {".turn", ".progress", ".dates"}) {
        // A note that is absent or cannot be moved does not change the result, as the save itself
        // has already become the record.
        std::error_code ignored;
        // The suffix is added to the whole file name and replaces no extension, so the moved note
        // ends in ".record.turn", for example.
        const fs::path from = save.string() + note;
        if (fs::exists(from, ignored)) {
            fs::rename(from, record.string() + note, ignored);
        }
    }
    return record;
}
