// The game folder of each player of an installed drova: found, made and brought up to the
// installed version at every start.
#include "frontend/terminal/user_game_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "DrovaCore.h"
#include "frontend/core/core_library.h"

namespace fs = std::filesystem;

namespace {

// The player's own files among the content: copied while the folder has none, then kept.
constexpr const char* kPlayerFiles[] = {"setup.cfg"};

bool IsPlayerFile(const fs::path& name) {
    for (const char* file : kPlayerFiles) {
        if (name == file) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::file_size(a, error) != fs::file_size(b, error) || error) {
        return false;
    }
    const std::optional<std::string> left = ReadFile(a);
    return left && left == ReadFile(b);
}

// Replaces target as a whole: a drova of the same player that runs already keeps the library
// it has loaded, and a failure part-way leaves the old file.
bool CopyOver(const fs::path& source, const fs::path& target, std::string& error) {
    if (fs::exists(target) && SameContent(source, target)) {
        return true;
    }
    // (Built up piece by piece: GCC 12 at -O3 warns of a false overlap in a + b + c here.)
    std::string temporaryName = ".";
    temporaryName += target.filename().string();
    temporaryName += ".new-";
    temporaryName += std::to_string(getpid());
    const fs::path temporary = target.parent_path() / temporaryName;
    std::error_code failure;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, failure);
    if (!failure) {
        fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, failure);
    }
    if (!failure) {
        fs::rename(temporary, target, failure);
    }
    if (failure) {
        fs::remove(temporary, failure);
        error = "cannot copy " + source.string() + " to " + target.string();
        return false;
    }
    return true;
}

// The folder itself is private: other users of the machine neither read nor write it.
bool MakePrivateFolder(const fs::path& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder.parent_path(), failure);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the game folder " + folder.string();
        return false;
    }
    struct stat status {};  // a link to a folder elsewhere is followed: it may be the player's
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "the game folder " + folder.string() + " is not a folder";
        return false;
    }
    if (status.st_uid != geteuid()) {
        error = "the game folder " + folder.string() + " belongs to another user";
        return false;
    }
    return true;
}

bool RefreshContent(const fs::path& installed, const fs::path& content, std::string& error) {
    std::error_code failure;
    fs::create_directories(content, failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(installed, failure)) {
        const fs::path name = entry.path().filename();
        if (!entry.is_regular_file() || (IsPlayerFile(name) && fs::exists(content / name))) {
            continue;
        }
        if (!CopyOver(entry.path(), content / name, error)) {
            return false;
        }
    }
    if (failure) {
        error = "cannot read the installed content " + installed.string();
        return false;
    }
    return true;
}

}  // namespace

std::optional<InstalledGame> FindInstalledGame(const fs::path& programFolder) {
    InstalledGame game{programFolder / DROVA_INSTALLED_LIBRARY,
                       programFolder / DROVA_INSTALLED_CONTENT};
    std::error_code error;
    if (!fs::is_regular_file(game.library, error) || !fs::is_directory(game.content, error)) {
        return std::nullopt;
    }
    game.library = game.library.lexically_normal();
    game.content = game.content.lexically_normal();
    return game;
}

std::optional<fs::path> UserGameFolder(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, as the base directory rules of the desktop say.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "drova";
    }
    if (home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local/share/drova";
    }
    return std::nullopt;
}

std::optional<fs::path> PrepareUserGameFolder(const InstalledGame& installed,
                                              const fs::path& folder, std::string& error) {
    if (!MakePrivateFolder(folder, error) ||
        !RefreshContent(installed.content, folder / "data/cfg", error)) {
        return std::nullopt;
    }
    const fs::path library = folder / DROVACORE_LIBRARY_FILE;
    if (!CopyOver(installed.library, library, error)) {
        return std::nullopt;
    }
    std::error_code ignored;
    fs::create_directories(folder / "data/Games", ignored);
    fs::create_directories(folder / "data/tmp", ignored);
    return library;
}

fs::path GameLibrary(std::string& error) {
    fs::path beside = CoreLibrary::DefaultFile();
    std::error_code failure;
    if (fs::exists(beside, failure)) {
        return beside;
    }
    const std::optional<InstalledGame> installed = FindInstalledGame(beside.parent_path());
    if (!installed) {
        return beside;  // loading it says what is missing
    }
    const char* home = getenv("HOME");
    if (home == nullptr) {
        const passwd* user = getpwuid(geteuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    const std::optional<fs::path> folder = UserGameFolder(getenv("XDG_DATA_HOME"), home);
    if (!folder) {
        error = "no folder for your games: set HOME or XDG_DATA_HOME";
        return {};
    }
    return PrepareUserGameFolder(*installed, *folder, error).value_or(fs::path());
}
