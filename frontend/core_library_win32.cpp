// CoreLibrary on Windows: LoadLibraryA, GetProcAddress of the twelve exports, FreeLibrary.
#include <windows.h>

#include <array>
#include <system_error>
#include <utility>

#include "frontend/core_library.h"

namespace fs = std::filesystem;

namespace {

// Loads the game library on Windows and carries every call to it. Open finds the exports by name
// and makes an object only when none is missing, so the call methods use the pointers without
// testing them. Arguments travel as C strings; texts return through zeroed local arrays, which
// Text copies into a std::string. The object owns the module from construction to destruction, and
// the pointers are valid for just that time.
constexpr std::size_t kPlayerTemplateCapacity = 4096;

template <typename Function>
void Find(HMODULE module, const char* name, Function& function, std::string& missing) {
    // GetProcAddress returns one general function pointer type; going through void* avoids
    // compiler warnings about the cast to the export's real type.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (function == nullptr) {
        // The comma goes in front of every name but the first: "Setup", then "Setup, SaveGame".
        missing += missing.empty() ? name : std::string(", ") + name;
    }
}

// A missing export does not stop the lookup, so the error message can list them all at once.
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

// N is deduced from the array, so one function serves every capacity. The copy ends at the first
// null character, which the callers guarantee by setting the last byte.
template <std::size_t N>
std::string Text(const std::array<char, N>& buffer) {
    return std::string(buffer.data());
}

}  // namespace

std::unique_ptr<CoreLibrary> CoreLibrary::Open(const fs::path& file, std::string& error) {
    std::error_code failure;
    // A full path keeps LoadLibraryA from searching other folders for a file of the same name. If
    // it cannot be made, the path as given serves both for loading and for the game directory.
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
        // Nothing owns the module yet, so it is freed here; after construction the destructor does
        // it.
        FreeLibrary(module);
        error = "the library " + file.string() + " is not a DrovaCore library (it lacks " +
                missing + ")";
        return nullptr;
    }
    // make_unique needs a public constructor, while OpenToken is private to the class, so outside
    // code cannot name the token and has to come through Open.
    return std::make_unique<CoreLibrary>(OpenToken{}, reinterpret_cast<void*>(module), exports,
                                         (failure ? file : absolute).parent_path());
}

fs::path CoreLibrary::DefaultFile() {
    char name[MAX_PATH * 4] = "";
    // Null stands for the running program, not for a loaded library; the library is expected in
    // the same folder.
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    return fs::path(std::string(name, length)).parent_path() / "DrovaCore.dll";
}

CoreLibrary::CoreLibrary(OpenToken, void* handle, const CoreExports& exports,
                         fs::path gameDirectory)
    : handle(handle), exports(exports), gameDirectory(std::move(gameDirectory)) {}

// The handle is kept as void* so that the class can be declared without the Windows types, and is
// cast back here.
CoreLibrary::~CoreLibrary() {
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
}

std::int32_t CoreLibrary::Setup() {
    return exports.setup();
}
std::int32_t CoreLibrary::NewGame() {
    return exports.newGame();
}
std::int32_t CoreLibrary::ResetGame() {
    return exports.resetGame();
}
std::int32_t CoreLibrary::LoadGame(const std::string& path) {
    return exports.loadGame(path.c_str());
}
std::int32_t CoreLibrary::SaveGame(const std::string& path) {
    return exports.saveGame(path.c_str());
}
std::int32_t CoreLibrary::ProcessTurn(const std::string& command) {
    return exports.processTurn(command.c_str());
}
std::int32_t CoreLibrary::GenZoneInfo() {
    return exports.genZoneInfo();
}

std::int32_t CoreLibrary::GetSetting(std::string* userTemplate) {
    // A caller who needs only the grid size passes null, and no text is copied.
    if (userTemplate == nullptr) {
        return exports.getSetting(nullptr);
    }
    std::array<char, DROVACORE_USER_TEMPLATE_CAPACITY> buffer{};
    const std::int32_t gridSize = exports.getSetting(buffer.data());
    // The array starts zeroed, but the library may fill it to the end; this byte keeps Text from
    // reading past it.
    buffer.back() = '\0';
    *userTemplate = Text(buffer);
    return gridSize;
}

std::int32_t CoreLibrary::SetSetting(std::int32_t gridSize, const std::string& userTemplate) {
    return exports.setSetting(gridSize, userTemplate.c_str());
}

std::string CoreLibrary::SaveGamePath() {
    std::array<char, DROVACORE_PATH_CAPACITY> buffer{};
    exports.getSaveGamePath(buffer.data());
    buffer.back() = '\0';
    return Text(buffer);
}

std::string CoreLibrary::DataPath() {
    std::array<char, DROVACORE_PATH_CAPACITY> buffer{};
    exports.getDataPath(buffer.data());
    buffer.back() = '\0';
    return Text(buffer);
}

std::string CoreLibrary::PlayerTemplate(std::int32_t index) {
    std::array<char, kPlayerTemplateCapacity> buffer{};
    // A result of zero or less is treated as past the last type, and the buffer is not looked at.
    if (exports.getPlayerTemplate(index, buffer.data()) <= 0) {
        return "";
    }
    buffer.back() = '\0';
    return Text(buffer);
}
