// The high-score list: its file (tab-separated fields, one game a line) and its table.
#include "frontend/model/scores.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "frontend/model/event_log.h"
#include "frontend/model/own_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader =
    "# Drova high scores: score, player type, ending, deepest level, "
    "places, kills, turns, date, killer";
constexpr char kSeparator = '\t';
constexpr std::size_t kFields = 9;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, kSeparator)) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == kSeparator) {
        fields.emplace_back();
    }
    return fields;
}

// A number of the list: no score, level, count or turn of a game comes near this.
constexpr int kLargestNumber = 100'000'000;
constexpr std::size_t kMaxReadBytes = std::size_t{64} * 1024;

bool ReadNumber(const std::string& text, int& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= 0 &&
           value <= kLargestNumber;
}

// A text field holds no separator and no line end.
std::string Clean(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == kSeparator || c == '\n' || c == '\r'; },
        ' ');
    return text;
}

bool Better(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score != b.score ? a.score > b.score : a.turns < b.turns;
}

}  // namespace

fs::path ScoresFile(const fs::path& gameDirectory) {
    return gameDirectory / "data/Games/scores";
}

std::vector<ScoreEntry> ReadScores(const fs::path& file) {
    std::vector<ScoreEntry> entries;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // The list is short; what lies beyond the first kMaxReadBytes of a damaged file is not read.
    std::size_t read = 0;
    while (read < kMaxReadBytes && std::getline(in, line)) {
        read += line.size() + 1;
        const std::vector<std::string> f = Split(line);
        if (line.empty() || line[0] == '#' || f.size() != kFields) {
            continue;
        }
        ScoreEntry entry;
        entry.playerType = f[1];
        entry.ending = f[2];
        entry.date = f[7];
        entry.killer = f[8];
        if (ReadNumber(f[0], entry.score) && ReadNumber(f[3], entry.deepest) &&
            ReadNumber(f[4], entry.places) && ReadNumber(f[5], entry.kills) &&
            ReadNumber(f[6], entry.turns)) {
            entries.push_back(entry);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), Better);
    return entries;
}

namespace {

// A temporary file of this writer's own beside the list: two games ending at once never write
// into one file.
fs::path OwnTemporary(const fs::path& file) {
    static std::atomic<unsigned> written{0};
    return file.string() + "." + std::to_string(ProcessNumber()) + "-" + std::to_string(written++) +
           ".new";
}

// Holds the lock of the list (a lock on a file beside it) while it lives, so that a read, the
// new entry and the write of one game are not mixed with another's.
class ScoresLock {
public:
    explicit ScoresLock(const fs::path& file) : lock(LockFile(file)) {}

private:
    static fs::path LockFile(const fs::path& file) {
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
        return file.string() + ".lock";
    }
    FileLock lock;
};

}  // namespace

bool WriteScores(const fs::path& file, const std::vector<ScoreEntry>& entries) {
    std::vector<ScoreEntry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), Better);
    sorted.resize(std::min(sorted.size(), kMaxScores));
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    const fs::path temporary = OwnTemporary(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kHeader << "\n";
        for (const ScoreEntry& e : sorted) {
            out << e.score << kSeparator << Clean(e.playerType) << kSeparator << Clean(e.ending)
                << kSeparator << e.deepest << kSeparator << e.places << kSeparator << e.kills
                << kSeparator << e.turns << kSeparator << Clean(e.date) << kSeparator
                << Clean(e.killer) << "\n";
        }
        out.flush();
        if (!out) {
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    return !error;
}

int RecordScore(const fs::path& file, const ScoreEntry& entry) {
    const ScoresLock lock(file);
    std::vector<ScoreEntry> entries = ReadScores(file);
    const auto place = std::upper_bound(entries.begin(), entries.end(), entry, Better);
    const auto index = place - entries.begin();
    if (static_cast<std::size_t>(index) >= kMaxScores) {
        return -1;
    }
    entries.insert(place, entry);
    return WriteScores(file, entries) ? static_cast<int>(index) : -1;
}

namespace {

constexpr const char* kTableHeader =
    "  # Score Player type Depth Places Kills Turns  Date        Killed by";
constexpr int kTypeWidth = 11;
constexpr int kDateWidth = 10;  // YYYY-MM-DD
constexpr const char* kCutMark = "\u2026";

int CharacterCount(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The text in at most width characters, ending in the mark when it had to be cut (UTF-8
// sequences are kept whole).
std::string Cut(const std::string& text, int width) {
    if (CharacterCount(text) <= width) {
        return text;
    }
    std::string cut;
    int count = 0;
    for (char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && ++count > width - 1) {
            break;
        }
        cut += c;
    }
    return width > 0 ? cut + kCutMark : "";
}

std::string PaddedTo(const std::string& text, int width) {
    return text +
           std::string(static_cast<std::size_t>(std::max(0, width - CharacterCount(text))), ' ');
}

// The killer's label as the log shows it (older lists hold the glued "ScarredBurrowhound
// (415)"), or "(came home)", in the room there is: without its state when the whole label does
// not fit, else cut with the mark, so that a cut never passes for a whole label.
std::string EndingText(const ScoreEntry& e, int room) {
    if (e.ending == "returned") {
        return Cut("(came home)", room);
    }
    if (e.killer.empty()) {
        return "?";
    }
    std::string label = ShownLabel(e.killer);
    if (CharacterCount(label) <= room) {
        return label;
    }
    return Cut(ShownLabel(e.killer, false), room);
}

}  // namespace

std::vector<std::string> ScoreTable(const std::vector<ScoreEntry>& entries, int marked, int width) {
    if (entries.empty()) {
        return {"No game has ended yet: the list is empty."};
    }
    std::vector<std::string> lines = {kTableHeader};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScoreEntry& e = entries[i];
        std::ostringstream row;
        row << (static_cast<int>(i) == marked ? '>' : ' ');
        row.width(2);
        row << i + 1 << ' ';
        row.width(5);
        row << e.score << ' ' << PaddedTo(Cut(e.playerType, kTypeWidth), kTypeWidth);
        row.width(6);
        row << e.deepest;
        row.width(7);
        row << e.places;
        row.width(6);
        row << e.kills;
        row.width(6);
        row << e.turns << "  "
            << PaddedTo(e.date.empty() ? "-" : Cut(e.date, kDateWidth), kDateWidth) << "  ";
        const int room = std::max(width, kScoreTableWidth) - CharacterCount(row.str());
        row << EndingText(e, room);
        lines.push_back(row.str());
    }
    return lines;
}
