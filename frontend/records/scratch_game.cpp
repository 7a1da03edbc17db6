// The scratch game directory and the digest of a running game.
#include "frontend/records/scratch_game.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "DrovaCore.h"
#include "frontend/records/digest.h"

namespace fs = std::filesystem;

// Sets up a private game folder, opens library instances in it, and reads digests and action
// points from a running game. The constructor makes the folder, LayOut copies the library and
// content in, and Open writes the settings before it loads the copy, so LayOut has to run before
// Open. The destructor removes the whole folder, so instances opened from it should be gone by
// then. DigestOfGame and ActionPointsOf need only a running core, and get their answers through
// files it writes.
std::string SettingsText(const GameSettings& settings) {
    std::string text = "[Settings]\nUserTemplate=" + settings.player +
                       "\nGridSize=" + std::to_string(settings.grid) +
                       "\nSeed=" + std::to_string(settings.seed) + "\n";
    // An empty limit leaves the key out altogether rather than writing it without a value.
    if (!settings.logLimit.empty()) {
        text += "EventLogLimit=" + settings.logLimit + "\n";
    }
    return text;
}

// The counter is shared by all scratch games of the process, so two made within one clock tick
// still get different names.
ScratchGame::ScratchGame(const std::string& purpose) {
    static std::atomic<int> made{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        root = fs::temp_directory_path() /
               ("drova-" + purpose + "-" + std::to_string(stamp) + "-" + std::to_string(made++));
        std::error_code error;
        // True only when this call created the folder. An existing one leads to another attempt
        // with the next number, so the destructor never removes a folder that was already there.
        if (fs::create_directory(root, error)) {
            directory = root / "game";
            fs::create_directories(directory / "data/cfg");
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder in " +
                             fs::temp_directory_path().string());
}

ScratchGame::~ScratchGame() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ignored);
}

bool ScratchGame::LayOut(const fs::path& libraryFile, const fs::path& cfgFolder,
                         std::string& error) {
    std::error_code failure;
    // Remembered for Open, which loads this copy and not the file passed in.
    library = directory / libraryFile.filename();
    fs::copy_file(libraryFile, library, fs::copy_options::overwrite_existing, failure);
    if (failure) {
        error = "cannot copy the library " + libraryFile.string() + ": " + failure.message();
        return false;
    }
    for (const char* name : kContentFiles) {
        if (!fs::exists(cfgFolder / name, failure)) {
            continue;  // missing content is the library's to answer for
        }
        fs::copy_file(cfgFolder / name, directory / "data/cfg" / name,
                      fs::copy_options::overwrite_existing, failure);
        if (failure) {
            error = "cannot copy " + (cfgFolder / name).string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

bool ScratchGame::WriteSettings(const GameSettings& settings, std::string& error) const {
    const fs::path file = directory / DROVACORE_SETTINGS_FILE;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << SettingsText(settings);
    // Flushed before the test so that a failed write shows in the stream state; a file that did
    // not open is caught by the same test.
    out.flush();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::unique_ptr<CoreApi> ScratchGame::Open(const LibraryOpener& open, const GameSettings& settings,
                                           std::string& error) const {
    if (!WriteSettings(settings, error)) {
        return nullptr;
    }
    return open(library, error);
}

// On false the digest is left as it was. The saved file stays on disk for the caller to use or
// remove.
bool DigestOfGame(CoreApi& core, const fs::path& file, std::string& digest) {
    std::string text;
    if (core.SaveGame(file.string()) != 0 || !ReadWholeFile(file, text)) {
        return false;
    }
    digest = SaveTextDigest(text);
    return true;
}

// For "<AP>5/12" this gives 5 and 12. With "<AP>5<" there is no second number to parse, so the
// credit stays 0.
std::optional<std::pair<int, int>> ActionPointsOf(CoreApi& core) {
    if (core.GenZoneInfo() != 0) {
        return std::nullopt;
    }
    std::string text;
    ReadWholeFile(core.GameDirectory() / DROVACORE_ZONE_INFO_FILE, text);
    const std::size_t open = text.find("<AP>");
    if (open == std::string::npos) {
        return std::nullopt;
    }
    // Skips the four characters of the tag; from_chars skips no blanks, so the first number has to
    // follow directly.
    const char* at = text.data() + open + 4;
    const char* end = text.data() + text.size();
    int left = 0;
    int credit = 0;
    at = std::from_chars(at, end, left).ptr;
    while (at < end && (*at == ' ' || *at == '/')) {
        ++at;
    }
    std::from_chars(at, end, credit);
    return std::make_pair(left, credit);
}
