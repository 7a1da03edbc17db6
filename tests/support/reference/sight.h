// The sight search as first written, for tests and benchmarks to hold the cell index against:
// every actor of the game is looked at.
#pragma once

#include <algorithm>

#include "actions/sight.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace reference {

// Actor::LookAround by looking at every actor of the game.
inline void LookAroundEveryone(Actor& looker, SightMap& out, bool includeSelf) {
    if (looker.location != nullptr) {
        const SightBox box = sight::VisionBox(*looker.location, looker.vision);
        for (const auto& other : theGame.actors) {
            if (other.get() != &looker && other->IsWithin(box)) {
                out.emplace(looker.location->Distance(*other->location), other.get());
            }
        }
    }
    if (includeSelf) {
        out.emplace(0, &looker);
    }
}

// sight::NearestTarget from the whole sight map of looker: the first player of the map off
// level 0, else the first of all.
inline sight::Target NearestTargetEveryone(Actor& looker) {
    if (looker.location == nullptr) {
        return {};
    }
    SightMap seen;
    LookAroundEveryone(looker, seen, false);
    std::erase_if(seen, [](const auto& entry) {
        return entry.second->location->Z == sight::kUntouchableLevel;
    });
    if (seen.empty()) {
        return {};
    }
    const auto player = std::find_if(seen.begin(), seen.end(), [](const auto& entry) {
        return entry.second->GetType() == kPlayerType;
    });
    const auto chosen = player != seen.end() ? player : seen.begin();
    return {chosen->second, chosen->first};
}

}  // namespace reference
