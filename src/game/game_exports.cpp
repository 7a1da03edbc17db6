// The game exports: Setup, NewGame, ResetGame, LoadGame, SaveGame and GetPlayerTemplate.
#include <cstdint>
#include <cstring>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "game/main_game.h"
#include "game/save_file.h"

namespace {

constexpr std::int32_t kDone = 0;
constexpr std::int32_t kNotLoaded = 1;
constexpr std::int32_t kNotSaved = 1;

}  // namespace

extern "C" {

DROVACORE_API std::int32_t DROVACORE_CALL Setup() {
    try {
        // Build expects an empty world; a second Setup would grow a second grid and player into
        // the first, so it starts over like NewGame.
        if (theGame.HasGame() || !theGame.Areas().empty()) {
            theGame.Reset();
        }
        theGame.ConfigureAndBuild();
    } catch (...) {
    }
    return kDone;
}

DROVACORE_API std::int32_t DROVACORE_CALL NewGame() {
    try {
        theGame.Reset();
        theGame.ConfigureAndBuild();
    } catch (...) {
    }
    return kDone;
}

DROVACORE_API std::int32_t DROVACORE_CALL ResetGame() {
    try {
        theGame.Reset();
    } catch (...) {
    }
    return kDone;
}

DROVACORE_API std::int32_t DROVACORE_CALL LoadGame(const char* path) {
    try {
        return LoadSaveFile(theGame, SaveFilePath(path)) ? kDone : kNotLoaded;
    } catch (...) {
        return kNotLoaded;
    }
}

DROVACORE_API std::int32_t DROVACORE_CALL SaveGame(const char* path) {
    try {
        return WriteSaveFile(theGame, SaveFilePath(path)) ? kDone : kNotSaved;
    } catch (...) {
        return kNotSaved;
    }
}

DROVACORE_API std::int32_t DROVACORE_CALL GetPlayerTemplate(std::int32_t index, char* buffer) {
    try {
        const auto& types = theGame.playerTypes;
        if (buffer == nullptr || index < 0 || static_cast<std::size_t>(index) >= types.size()) {
            return 0;
        }
        const std::string& name = types[static_cast<std::size_t>(index)];
        std::memcpy(buffer, name.c_str(), name.size() + 1);
        return static_cast<std::int32_t>(name.size());
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
