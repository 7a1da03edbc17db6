// The sight search: the living actors in an actor's vision box, nearest first.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "world/area.h"

namespace {

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The box of an actor at cell with its own vision v (not the total of its contents): v cells
// around it in X and Y and v levels from the one above it, shifted, not shrunk, at the low edges.
SightBox VisionBox(const TArea& cell, int v) {
    const std::int64_t reach = v;
    return SightBox{Saturate(std::max<std::int64_t>(0, cell.X - reach)),
                    Saturate(std::max<std::int64_t>(0, cell.Y - reach)),
                    Saturate(std::max<std::int64_t>(0, std::int64_t{cell.Z} - 1)),
                    Saturate(2 * reach), Saturate(reach - 1)};
}

}  // namespace

void Actor::LookAround(SightMap& out, bool includeSelf) {
    if (location != nullptr) {
        const SightBox box = VisionBox(*location, vision);
        // Every actor of the game is looked at: the straightforward search.
        for (const auto& other : theGame.actors) {
            if (other.get() != this && other->IsWithin(box)) {
                out.emplace(location->Distance(*other->location), other.get());
            }
        }
    }
    if (includeSelf) {
        out.emplace(0, this);
    }
}
