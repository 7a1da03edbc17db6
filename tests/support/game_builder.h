// Games put together by hand on theGame: actors made from template text and placed in a cell.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace game_builder {

// Where a player goes among the actors; either way it becomes the game's player when the game
// has none, and kFirst always makes it the game's player.
enum class PlayerPlace { kFirst, kLast };

// A player made from text at (x, y, z).
inline Player& AddPlayer(const std::string& name, std::string text, int x, int y, int z,
                         PlayerPlace place = PlayerPlace::kLast) {
    auto player = std::make_unique<Player>(name, text, -1);
    player->MoveTo(theGame, x, y, z);
    Player& added = *player;
    if (place == PlayerPlace::kFirst) {
        theGame.actors.insert(theGame.actors.begin(), std::move(player));
        theGame.player = &added;
    } else {
        theGame.actors.push_back(std::move(player));
        if (theGame.player == nullptr) {
            theGame.player = &added;
        }
    }
    return added;
}

// A bot made from text at (x, y, z), appended to the actors.
inline Bot& AddBot(const std::string& name, std::string text, int x, int y, int z) {
    auto bot = std::make_unique<Bot>(name, std::move(text), -1);
    bot->MoveTo(theGame, x, y, z);
    Bot& added = *bot;
    theGame.actors.push_back(std::move(bot));
    return added;
}

// No actors and an empty world.
inline void EmptyGame() {
    theGame.actors.clear();
    theGame.player = nullptr;
    theGame.Reset();
}

}  // namespace game_builder
