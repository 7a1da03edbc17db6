// Save names, the list of saves, and the turn note written beside each save.
#include "frontend/model/save_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "DrovaCore.h"

namespace fs = std::filesystem;

namespace {

// Turns typed names into paths in a save folder, lists the saves there, and keeps a small text
// note beside each save. The note's path is derived from the save's path alone, so WriteTurnNote
// and ReadWholeTurnNote meet at the same file through TurnNoteFile. Both also use the word
// constants below, so a changed word makes notes already on disk unreadable. Apart from these
// constants the functions share no state; a parsed TurnNote is what SaveSummary turns into text.
constexpr const char* kSaveExtension = ".sav";
constexpr const char* kTurnNoteExtension = ".turn";
// The note's one line: "turn" and the count.
constexpr const char* kTurnNoteWord = "turn ";
// Then, when there is something to say: "spent" and the action points spent in the turn, and
// "practice".
constexpr const char* kSpentWord = "spent ";
constexpr const char* kPracticeLine = "practice";
// The trailing space belongs to the match: what follows it must be the bare value, since
// NumberAfter skips no blanks.
constexpr const char* kSeedWord = "seed ";
constexpr const char* kPlayerWord = "player ";

}  // namespace

fs::path AutosaveFile(const fs::path& gameDirectory) {
    return gameDirectory / DROVACORE_DEFAULT_SAVE_FILE;
}

bool IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > kMaxSaveNameLength || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), IsSaveNameCharacter);
}

bool IsSaveNameCharacter(char c) {
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

fs::path SaveFileFor(const fs::path& folder, const std::string& name) {
    const std::string extension = kSaveExtension;
    // "a" becomes "a.sav" and "a.sav" stays as it is. The strict size test means a bare ".sav"
    // does not count as having the extension.
    const bool hasExtension =
        name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return folder / (hasExtension ? name : name + extension);
}

std::vector<SaveEntry> ListSaves(const fs::path& folder) {
    struct Found {
        SaveEntry entry;
        fs::file_time_type written;
    };
    std::vector<Found> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
        if (!item.is_regular_file(error) || item.path().extension() != kSaveExtension) {
            continue;
        }
        found.push_back({{item.path(), item.path().stem().string()}, item.last_write_time(error)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Equal write times fall back to the name, so the order stays definite.
        return a.written != b.written ? a.written > b.written : a.entry.name < b.entry.name;
    });
    std::vector<SaveEntry> saves;
    saves.reserve(found.size());
    for (Found& item : found) {
        saves.push_back(std::move(item.entry));
    }
    return saves;
}

fs::path TurnNoteFile(const fs::path& saveFile) {
    // Appended, not swapped in: "a.sav" gets "a.sav.turn", whose extension is ".turn", so
    // ListSaves passes over it.
    return saveFile.string() + kTurnNoteExtension;
}

namespace {

bool IsNoteWord(const std::string& text) {
    // Blanks, control characters and non-ASCII bytes fail, so a player type cannot break the
    // note's line structure.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

bool WriteTurnNote(const fs::path& saveFile, const TurnNote& note) {
    std::ofstream out(TurnNoteFile(saveFile), std::ios::binary | std::ios::trunc);
    out << kTurnNoteWord << note.turn << "\n";
    // A zero is left out because the reader starts from the same default.
    if (note.spent > 0) {
        out << kSpentWord << note.spent << "\n";
    }
    if (note.practice) {
        out << kPracticeLine << "\n";
    }
    if (note.seed) {
        out << kSeedWord << *note.seed << "\n";
    }
    // A type name is one word of the content files; anything else is left out of the note.
    if (IsNoteWord(note.player)) {
        out << kPlayerWord << note.player << "\n";
    }
    // Flushed before the check, so that a failed write of buffered text shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

namespace {

// The number after word at the start of line, if the line is that and nothing else.
std::optional<int> NumberAfter(const std::string& line, const std::string& word) {
    if (line.rfind(word, 0) != 0) {
        return std::nullopt;
    }
    const std::string digits = line.substr(word.size());
    int value = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be a number: "turn 12" gives 12, while "turn 12x", "turn ", "turn -1"
    // and a value too large for int give none.
    if (failure != std::errc() || end != digits.data() + digits.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

TurnNote ReadWholeTurnNote(const fs::path& saveFile) {
    std::ifstream in(TurnNoteFile(saveFile), std::ios::binary);
    std::string line;
    TurnNote note;
    // A missing or empty note ends here with the defaults.
    if (!std::getline(in, line)) {
        return note;
    }
    const std::optional<int> turn = NumberAfter(line, kTurnNoteWord);
    // Without a valid turn line first, the rest of the note is ignored.
    if (!turn) {
        return note;
    }
    note.turn = *turn;
    // Later lines may come in any order; of repeated valid ones the last wins, and a malformed one
    // leaves its field unchanged.
    while (std::getline(in, line)) {
        if (const std::optional<int> spent = NumberAfter(line, kSpentWord)) {
            note.spent = *spent;
        }
        if (const std::optional<int> seed = NumberAfter(line, kSeedWord)) {
            note.seed = *seed;
        }
        const std::size_t playerWord = std::string_view(kPlayerWord).size();
        if (line.rfind(kPlayerWord, 0) == 0 && IsNoteWord(line.substr(playerWord))) {
            note.player = line.substr(playerWord);
        }
        note.practice = note.practice || line == kPracticeLine;
    }
    return note;
}

std::string SaveSummary(const TurnNote& note) {
    // The word already ends in a space, so turn 12 reads "turn 12".
    std::string text = kTurnNoteWord + std::to_string(note.turn);
    if (!note.player.empty()) {
        text += ", " + note.player;
    }
    if (note.seed) {
        text += ", seed " + std::to_string(*note.seed);
    }
    if (note.practice) {
        text += ", practice";
    }
    return text;
}

int ReadTurnNote(const fs::path& saveFile) {
    return ReadWholeTurnNote(saveFile).turn;
}
