// The turn as first written, for tests to hold the faster one against: every pass visits every
// creature, so a settled dead bot decides again each turn and logs its idle entry as it comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "actions/no_case_string.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace reference {

// Called with each actor just before it plays, for tests to look at the game as it decides.
using BeforePlay = std::function<void(Actor&)>;
// How an actor plays its part of the deciding pass; none: Actor::PlayTurn.
using Play = void (*)(Actor&);

// MainGame::RunTurn without stepping over the settled.
inline bool RunTurnVisitingEveryone(MainGame& game, const BeforePlay& beforePlay = {},
                                    Play play = nullptr) {
    if (!game.HasGame()) {
        return false;
    }
    const std::size_t count = game.actors.size();
    game.logBook.dates.StartTurn();
    for (std::size_t i = 0; i < count; ++i) {
        game.actors[i]->BeginTurn();
    }
    for (std::size_t i = 0; i < count; ++i) {
        game.logBook.dates.PlayingAt(static_cast<std::uint32_t>(i));
        if (beforePlay) {
            beforePlay(*game.actors[i]);
        }
        if (play != nullptr) {
            play(*game.actors[i]);
        } else {
            game.actors[i]->PlayTurn();
        }
    }
    game.logBook.dates.PlayPassDone();
    for (std::size_t i = 0; i < count; ++i) {
        game.actors[i]->EndTurn();
    }
    const int newBots = game.spawnDie.Roll(1);
    for (int i = 0; i < newBots; ++i) {
        game.SpawnBot();
    }
    game.logBook.dates.FinishTurn();
    return game.player->CurLifePoints() > 0;
}

// The export ProcessTurn over that turn.
inline std::int32_t ProcessTurnVisitingEveryone(const char* command,
                                                const BeforePlay& beforePlay = {},
                                                Play play = nullptr) {
    if (!theGame.HasGame()) {
        return -1;
    }
    if (command != nullptr && command[0] != '\0') {
        const int pointsLeft = theGame.player->ExecuteCommand(NoCaseString(command));
        if (pointsLeft != 0) {
            return pointsLeft;
        }
    }
    return RunTurnVisitingEveryone(theGame, beforePlay, play) ? 1 : 0;
}

}  // namespace reference
