// ModuleCore: the twelve exports of a core instance, called through the page's JavaScript.
#include "frontend/page/module_core.h"

#include <emscripten.h>

#include <array>

#include "DrovaCore.h"

namespace {

// clang-format off
EM_JS(int, DrovaOpenCore, (const char* directory), {
    return Module["drovaCores"].open(UTF8ToString(directory));
});
EM_JS(void, DrovaCloseCore, (int handle), {
    Module["drovaCores"].close(handle);
});
// The pointers are offsets into the module's memory, so UTF8ToString makes JavaScript strings of
// them before the call; each is read up to its first zero byte.
EM_JS(int, DrovaCallCore, (int handle, const char* name, int number, const char* text), {
    return Module["drovaCores"].call(handle, UTF8ToString(name), number, UTF8ToString(text));
});
// Brings back the text and the result of one call together: the text goes into the caller's
// buffer, the result is returned. stringToUTF8 writes at most size bytes, the closing zero
// included, so a longer text is cut.
EM_JS(int, DrovaCoreText, (int handle, const char* name, int number, char* buffer, int size), {
    var answer = Module["drovaCores"].text(handle, UTF8ToString(name), number);
    stringToUTF8(answer.text, buffer, size);
    return answer.result;
});
// clang-format on

constexpr int kTextCapacity = DROVACORE_PLAYER_TEMPLATE_CAPACITY;

}  // namespace

std::unique_ptr<CoreApi> ModuleCore::Open(const std::filesystem::path& libraryFile,
                                          std::string& error) {
    // Only the directory counts; the file name is dropped, so "/game/core.bin" opens "/game".
    const std::filesystem::path directory = libraryFile.parent_path();
    const int handle = DrovaOpenCore(directory.string().c_str());
    // Only a handle above 0 is a running core. On failure no ModuleCore is made, so the destructor
    // never closes a handle that was not opened.
    if (handle <= 0) {
        error = "the page could not start the game core for " + directory.string();
        return nullptr;
    }
    return std::make_unique<ModuleCore>(handle, directory);
}

// Takes over the handle, which the destructor closes. Inside the parentheses the names mean the
// parameters, not the members.
ModuleCore::ModuleCore(int handle, std::filesystem::path gameDirectory)
    : handle(handle), gameDirectory(std::move(gameDirectory)) {}

ModuleCore::~ModuleCore() {
    DrovaCloseCore(handle);
}

std::int32_t ModuleCore::Call(const char* name, std::int32_t number, const std::string& text) {
    return DrovaCallCore(handle, name, number, text.c_str());
}

// Every text answer passes through this one buffer of kTextCapacity bytes, which bounds its length
// to one byte less. The returned string is a copy ending at the first zero byte; result may be
// null when the caller needs only the text.
std::string ModuleCore::Text(const char* name, std::int32_t number, std::int32_t* result) {
    std::array<char, kTextCapacity> buffer{};
    const int answer = DrovaCoreText(handle, name, number, buffer.data(), kTextCapacity);
    if (result != nullptr) {
        *result = answer;
    }
    return buffer.data();
}

std::int32_t ModuleCore::Setup() {
    return Call("Setup", 0, "");
}
std::int32_t ModuleCore::NewGame() {
    return Call("NewGame", 0, "");
}
std::int32_t ModuleCore::ResetGame() {
    return Call("ResetGame", 0, "");
}
std::int32_t ModuleCore::LoadGame(const std::string& path) {
    return Call("LoadGame", 0, path);
}
std::int32_t ModuleCore::SaveGame(const std::string& path) {
    return Call("SaveGame", 0, path);
}
std::int32_t ModuleCore::ProcessTurn(const std::string& command) {
    return Call("ProcessTurn", 0, command);
}
std::int32_t ModuleCore::GenZoneInfo() {
    return Call("GenZoneInfo", 0, "");
}
// The grid size comes back as the call's result and the template as its text, so one call reads
// both; with a null userTemplate the text is dropped.
std::int32_t ModuleCore::GetSetting(std::string* userTemplate) {
    std::int32_t grid = 0;
    std::string text = Text("GetSetting", 0, &grid);
    if (userTemplate != nullptr) {
        *userTemplate = std::move(text);
    }
    return grid;
}
// Both arguments of Call carry data here; the other commands fill the one they do not need with 0
// or "".
std::int32_t ModuleCore::SetSetting(std::int32_t gridSize, const std::string& userTemplate) {
    return Call("SetSetting", gridSize, userTemplate);
}
std::string ModuleCore::SaveGamePath() {
    return Text("GetSaveGamePath", 0);
}
std::string ModuleCore::DataPath() {
    return Text("GetDataPath", 0);
}
std::string ModuleCore::PlayerTemplate(std::int32_t index) {
    return Text("GetPlayerTemplate", index);
}
