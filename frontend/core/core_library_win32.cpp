// CoreLibrary on Windows: LoadLibraryA, GetProcAddress of the twelve exports, FreeLibrary.
#include <windows.h>

#include <system_error>
#include <utility>

#include "frontend/core/core_library.h"

namespace fs = std::filesystem;

namespace {

// Open loads the file, fills a CoreExports by name and hands the module, the pointers and the
// library's folder to a new CoreLibrary. A file that does not load or lacks an export gives
// nullptr and a message in error. The finished object owns the module, and its destructor frees
// it, which ends the life of the function pointers too.
template <typename Function>
void Find(HMODULE module, const char* name, Function& function, std::string& missing) {
    // The step through void* keeps compilers from warning about a cast between unlike function
    // pointer types.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (function == nullptr) {
        missing += missing.empty() ? name : std::string(", ") + name;
    }
}

// The lookup goes on after a failure, so missing names every absent export; an empty missing is
// the sign of success that Open tests.
CoreExports FindExports(HMODULE module, std::string& missing) {
    CoreExports e;
    Find(module, "Setup", e.setup, missing);
    Find(module, "NewGame", e.newGame, missing);
    Find(module, "ResetGame", e.resetGame, missing);
    Find(module, "LoadGame", e.loadGame, missing);
    Find(module, "SaveGame", e.saveGame, missing);
    Find(module, "ProcessTurn", e.processTurn, missing);
    Find(module, "GenZoneInfo", e.genZoneInfo, missing);
    Find(module, "GetSetting", e.getSetting, missing);
    Find(module, "SetSetting", e.setSetting, missing);
    Find(module, "GetSaveGamePath", e.getSaveGamePath, missing);
    Find(module, "GetDataPath", e.getDataPath, missing);
    Find(module, "GetPlayerTemplate", e.getPlayerTemplate, missing);
    return e;
}

}  // namespace

std::unique_ptr<CoreLibrary> CoreLibrary::Open(const fs::path& file, std::string& error) {
    std::error_code failure;
    // With a bare name LoadLibraryA would search a list of folders; a full path names one file.
    const fs::path absolute = fs::absolute(file, failure);
    HMODULE module = LoadLibraryA((failure ? file : absolute).string().c_str());
    if (module == nullptr) {
        error = "cannot load the game library " + file.string() + " (error " +
                std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    std::string missing;
    const CoreExports exports = FindExports(module, missing);
    if (!missing.empty()) {
        // The module has no owner until a CoreLibrary is made, so this way out must free it.
        FreeLibrary(module);
        error = "the library " + file.string() + " is not a DrovaCore library (it lacks " +
                missing + ")";
        return nullptr;
    }
    return std::make_unique<CoreLibrary>(OpenToken{}, reinterpret_cast<void*>(module), exports,
                                         (failure ? file : absolute).parent_path());
}

fs::path CoreLibrary::DefaultFile() {
    char name[MAX_PATH * 4] = "";
    // A null module asks for the path of the running program, whose folder is then searched for
    // the library.
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    return fs::path(std::string(name, length)).parent_path() / "DrovaCore.dll";
}

CoreLibrary::CoreLibrary(OpenToken, void* handle, const CoreExports& exports,
                         fs::path gameDirectory)
    : handle(handle), exports(exports), gameDirectory(std::move(gameDirectory)) {}

CoreLibrary::~CoreLibrary() {
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
}
