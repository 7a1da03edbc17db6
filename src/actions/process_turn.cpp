// The export ProcessTurn: one player command and, once its credit is spent, one turn.
#include <cstdint>

#include "DrovaCore.h"
#include "actions/no_case_string.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace {

// Without a running game, and after a failure that left the call unfinished.
constexpr std::int32_t kNoTurn = -1;
constexpr std::int32_t kPlayerAlive = 1;
constexpr std::int32_t kPlayerDead = 0;

}  // namespace

extern "C" {

DROVACORE_API std::int32_t DROVACORE_CALL ProcessTurn(const char* command) {
    try {
        if (!theGame.HasGame()) {
            return kNoTurn;
        }
        if (command != nullptr && command[0] != '\0') {
            const int pointsLeft = theGame.player->ExecuteCommand(NoCaseString(command));
            if (pointsLeft != 0) {
                return pointsLeft;
            }
        }
        return theGame.RunTurn() ? kPlayerAlive : kPlayerDead;
    } catch (...) {
        return kNoTurn;
    }
}

}  // extern "C"
