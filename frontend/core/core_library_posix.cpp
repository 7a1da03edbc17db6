// CoreLibrary on POSIX systems: dlopen, dlsym of the twelve exports, dlclose.
#include <dlfcn.h>

#include <system_error>
#include <utility>

#include "frontend/core/core_library.h"

namespace fs = std::filesystem;

namespace {

// Open turns a library file into a CoreLibrary: it loads the file, looks up every export and
// constructs the object with the handle and the library's folder. A failed load or lookup gives
// nullptr and a message in error. On success the object owns the handle until its destructor
// closes it, so the function pointers must not be used after the object is gone.
std::string LoaderError() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        // Names gather in one list so that a single message can tell them all: without Setup and
        // LoadGame, missing ends as "Setup, LoadGame".
        missing += missing.empty() ? name : std::string(", ") + name;
        return false;
    }
    return true;
}

// Every export, or the names of those the library lacks in missing.
CoreExports FindExports(void* handle, std::string& missing) {
    CoreExports e;
    Find(handle, "Setup", e.setup, missing);
    Find(handle, "NewGame", e.newGame, missing);
    Find(handle, "ResetGame", e.resetGame, missing);
    Find(handle, "LoadGame", e.loadGame, missing);
    Find(handle, "SaveGame", e.saveGame, missing);
    Find(handle, "ProcessTurn", e.processTurn, missing);
    Find(handle, "GenZoneInfo", e.genZoneInfo, missing);
    Find(handle, "GetSetting", e.getSetting, missing);
    Find(handle, "SetSetting", e.setSetting, missing);
    Find(handle, "GetSaveGamePath", e.getSaveGamePath, missing);
    Find(handle, "GetDataPath", e.getDataPath, missing);
    Find(handle, "GetPlayerTemplate", e.getPlayerTemplate, missing);
    return e;
}

// The folder the library was loaded from, as an absolute path.
fs::path FolderOf(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    // If no absolute path can be made, the folder is taken from the path as given.
    return (error ? file : absolute).parent_path();
}

}  // namespace

std::unique_ptr<CoreLibrary> CoreLibrary::Open(const fs::path& file, std::string& error) {
    // A bare file name would make dlopen search the system folders instead of this one.
    const fs::path loadName = file.has_parent_path() ? file : fs::path(".") / file;
    // RTLD_NOW resolves the library's own undefined functions here, so that a gap fails in Open
    // and not in the middle of a game; RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded later.
    void* handle = dlopen(loadName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = "cannot load the game library " + file.string() + ": " + LoaderError();
        return nullptr;
    }
    std::string missing;
    const CoreExports exports = FindExports(handle, missing);
    if (!missing.empty()) {
        // No CoreLibrary owns the handle yet, so it has to be closed here.
        dlclose(handle);
        error = "the library " + file.string() + " is not a DrovaCore library (it lacks " +
                missing + ")";
        return nullptr;
    }
    return std::make_unique<CoreLibrary>(OpenToken{}, handle, exports, FolderOf(loadName));
}

fs::path CoreLibrary::DefaultFile() {
    std::error_code error;
    // On Linux this link names the running program. Where it cannot be read, the bare file name is
    // returned, which Open looks for in the current folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(DROVACORE_LIBRARY_FILE)
                 : program.parent_path() / DROVACORE_LIBRARY_FILE;
}

CoreLibrary::CoreLibrary(OpenToken, void* handle, const CoreExports& exports,
                         fs::path gameDirectory)
    : handle(handle), exports(exports), gameDirectory(std::move(gameDirectory)) {}

CoreLibrary::~CoreLibrary() {
    dlclose(handle);
}
