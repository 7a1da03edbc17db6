// CoreLibrary: the calls of the twelve exports with C++ strings (the loading is in the files of
// each platform: core_library_posix.cpp, core_library_win32.cpp).
#include "frontend/core/core_library.h"

#include <array>

// Each method passes its C++ arguments as C strings to the matching pointer in exports and returns
// the library's number unchanged. Texts come back the other way, through a zeroed local array that
// is copied into a std::string before the method returns. The pointers are not tested here,
// because Open makes an object only when every export was found.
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
    // Null goes straight through, so a caller who wants only the grid size needs no buffer.
    if (userTemplate == nullptr) {
        return exports.getSetting(nullptr);
    }
    std::array<char, DROVACORE_USER_TEMPLATE_CAPACITY> buffer{};
    const std::int32_t gridSize = exports.getSetting(buffer.data());
    // Forces an end on the text, so that reading it as a C string stays inside the array even when
    // every byte was filled.
    buffer.back() = '\0';
    *userTemplate = buffer.data();
    return gridSize;
}

std::int32_t CoreLibrary::SetSetting(std::int32_t gridSize, const std::string& userTemplate) {
    return exports.setSetting(gridSize, userTemplate.c_str());
}

std::string CoreLibrary::SaveGamePath() {
    std::array<char, DROVACORE_PATH_CAPACITY> buffer{};
    exports.getSaveGamePath(buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string CoreLibrary::DataPath() {
    std::array<char, DROVACORE_PATH_CAPACITY> buffer{};
    exports.getDataPath(buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string CoreLibrary::PlayerTemplate(std::int32_t index) {
    std::array<char, DROVACORE_PLAYER_TEMPLATE_CAPACITY> buffer{};
    // Zero or less counts as no such type and becomes "", the answer that ends the loop in
    // PlayerTypes.
    if (exports.getPlayerTemplate(index, buffer.data()) <= 0) {
        return "";
    }
    buffer.back() = '\0';
    return buffer.data();
}
