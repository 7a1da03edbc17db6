// Save names, the list of saves, and the turn note written beside each save.
#include "frontend/model/save_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

#include "DrovaCore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveExtension = ".sav";
constexpr const char* kTurnNoteExtension = ".turn";
// The note's one line: "turn" and the count.
constexpr const char* kTurnNoteWord = "turn ";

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
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

fs::path SaveFileFor(const fs::path& folder, const std::string& name) {
    const std::string extension = kSaveExtension;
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
    for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
        if (!item.is_regular_file(error) || item.path().extension() != kSaveExtension) {
            continue;
        }
        found.push_back({{item.path(), item.path().stem().string()}, item.last_write_time(error)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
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
    return saveFile.string() + kTurnNoteExtension;
}

bool WriteTurnNote(const fs::path& saveFile, int turn) {
    std::ofstream out(TurnNoteFile(saveFile), std::ios::binary | std::ios::trunc);
    out << kTurnNoteWord << turn << "\n";
    out.flush();
    return static_cast<bool>(out);
}

int ReadTurnNote(const fs::path& saveFile) {
    std::ifstream in(TurnNoteFile(saveFile), std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line.rfind(kTurnNoteWord, 0) != 0) {
        return 0;
    }
    const std::string digits = line.substr(std::string(kTurnNoteWord).size());
    int turn = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), turn);
    return failure == std::errc() && turn >= 0 ? turn : 0;
}
