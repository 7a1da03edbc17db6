// The sight search: the living actors in an actor's vision box, nearest first, and the target of
// a bot's decision, through the cell index.
#include "actions/sight.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/actor_list.h"
#include "game/main_game.h"
#include "utils/saturate.h"
#include "world/area.h"
#include "world/sight_offsets.h"

namespace {

using sight::kUntouchableLevel;
using sight::VisionBox;

// Up to this vision the bots' search walks a table of cell offsets sorted by distance; beyond,
// it looks at every actor.
constexpr int kLargestTableVision = SightOffsets::kLargestVision;

// The cells of a box within a grid, as inclusive bounds; empty when a high bound is below the
// low one.
struct CellRange {
    std::int64_t x0, x1, y0, y1, z0, z1;

    bool Empty() const { return x1 < x0 || y1 < y0 || z1 < z0; }
    std::int64_t Volume() const {
        return Empty() ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
    }
    bool Holds(std::int64_t x, std::int64_t y, std::int64_t z) const {
        return x0 <= x && x <= x1 && y0 <= y && y <= y1 && z0 <= z && z <= z1;
    }
};

CellRange CellsOf(const SightBox& box) {
    const Drovanek& world = theGame;
    return {std::max<std::int64_t>(box.x, 0),
            std::min<std::int64_t>(std::int64_t{box.x} + box.span, world.SizeX() - 1),
            std::max<std::int64_t>(box.y, 0),
            std::min<std::int64_t>(std::int64_t{box.y} + box.span, world.SizeY() - 1),
            std::max<std::int64_t>(box.z, 0),
            std::min<std::int64_t>(std::int64_t{box.z} + box.depth, world.SizeZ() - 1)};
}

// Whether looking at the cells of range costs more than looking at every actor.
bool CheaperToLookAtEveryone(const CellRange& range, int vision) {
    return vision > kLargestTableVision ||
           range.Volume() > static_cast<std::int64_t>(theGame.actors.size());
}

// The best candidate so far: the smallest distance, then the earliest in the actor list.
struct Best {
    Actor* actor = nullptr;
    int distance = 0;

    void Offer(Actor* candidate, int d) {
        if (actor == nullptr || d < distance ||
            (d == distance && candidate->ListOrder() < actor->ListOrder())) {
            actor = candidate;
            distance = d;
        }
    }
};

// Whether other is one that looker's bots would go for: alive, in the box, off level 0.
bool Chaseable(const Actor& looker, const Actor& other, const SightBox& box) {
    return &other != &looker && other.IsWithin(box) && other.location->Z != kUntouchableLevel;
}

Best NearestPlayer(const Actor& looker, const SightBox& box) {
    Best best;
    for (Actor* player : theGame.actors.Players()) {
        if (Chaseable(looker, *player, box)) {
            best.Offer(player, looker.location->Distance(*player->location));
        }
    }
    return best;
}

Best NearestOfEveryone(const Actor& looker, const SightBox& box) {
    Best best;
    for (const auto& other : theGame.actors) {
        if (Chaseable(looker, *other, box)) {
            best.Offer(other.get(), looker.location->Distance(*other->location));
        }
    }
    return best;
}

// The first living actor of a cell's awake group other than looker; the dead met on the way are
// put to rest.
Actor* FirstAwake(const Actor& looker, const CellActors& cell, std::vector<Actor*>& dead) {
    for (const CellMember& member : cell.awake) {
        Actor* other = member.actor;
        if (other == &looker) {
            continue;
        }
        if (other->CurLifePoints() >= 1) {
            return other;
        }
        dead.push_back(other);
    }
    return nullptr;
}

// The nearest chaseable actor, walking the cells of the box nearest first.
Best NearestThroughCells(const Actor& looker, const SightBox& box, const CellRange& range) {
    std::vector<Actor*>& dead = theGame.scratch.dead;
    dead.clear();
    Best best;
    for (const CellMember& member : theGame.actors.OffGrid()) {
        Actor* other = member.actor;
        if (Chaseable(looker, *other, box)) {
            best.Offer(other, looker.location->Distance(*other->location));
        }
    }
    const TArea& here = *looker.location;
    for (const CellOffset& offset : theGame.scratch.sightOffsets.For(looker.vision)) {
        if (best.actor != nullptr && offset.distance > best.distance) {
            break;  // every cell of the nearest distance that holds one has been looked at
        }
        const std::int64_t x = std::int64_t{here.X} + offset.dx;
        const std::int64_t y = std::int64_t{here.Y} + offset.dy;
        const std::int64_t z = std::int64_t{here.Z} + offset.dz;
        if (z == kUntouchableLevel || !range.Holds(x, y, z)) {
            continue;
        }
        const CellActors* cell =
            theGame.actors.At(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
        if (cell == nullptr) {
            continue;
        }
        if (Actor* found = FirstAwake(looker, *cell, dead)) {
            best.Offer(found, offset.distance);
        }
    }
    for (Actor* resting : dead) {
        theGame.actors.Rest(*resting);
    }
    return best;
}

sight::Target ToTarget(const Best& best) {
    return {best.actor, best.distance};
}

// The living actors of box other than looker, by distance, equal distances in list order: what
// the cells give when there are fewer actors than cells.
void LookAtEveryActor(Actor& looker, const SightBox& box, SightMap& out) {
    for (const auto& other : theGame.actors) {
        if (other.get() != &looker && other->IsWithin(box)) {
            out.emplace(looker.location->Distance(*other->location), other.get());
        }
    }
}

}  // namespace

namespace sight {

SightBox VisionBox(const TArea& cell, int v) {
    const std::int64_t reach = v;
    return SightBox{ClampToInt(std::max<std::int64_t>(0, cell.X - reach)),
                    ClampToInt(std::max<std::int64_t>(0, cell.Y - reach)),
                    ClampToInt(std::max<std::int64_t>(0, std::int64_t{cell.Z} - 1)),
                    ClampToInt(2 * reach), ClampToInt(reach - 1)};
}

Target NearestTarget(Actor& looker) {
    if (looker.location == nullptr) {
        return {};
    }
    theGame.actors.Sync();
    const SightBox box = VisionBox(*looker.location, looker.vision);
    if (box.depth < 0) {
        return {};  // no level lies in the box
    }
    if (const Best player = NearestPlayer(looker, box); player.actor != nullptr) {
        return ToTarget(player);
    }
    const CellRange range = CellsOf(box);
    if (CheaperToLookAtEveryone(range, looker.vision)) {
        return ToTarget(NearestOfEveryone(looker, box));
    }
    return ToTarget(NearestThroughCells(looker, box, range));
}

bool TargetInOwnCell(Actor& looker) {
    if (looker.location == nullptr) {
        return false;
    }
    theGame.actors.Sync();
    const SightBox box = VisionBox(*looker.location, looker.vision);
    if (box.depth < 0) {
        return false;
    }
    if (const Best player = NearestPlayer(looker, box); player.actor != nullptr) {
        return player.distance == 0;
    }
    // Off-grid actors and a large box: the whole search. Else only the own cell can hold one at
    // distance 0.
    const CellRange range = CellsOf(box);
    if (!theGame.actors.OffGrid().empty() || CheaperToLookAtEveryone(range, looker.vision)) {
        const Target target = NearestTarget(looker);
        return target.actor != nullptr && target.distance == 0;
    }
    const TArea& here = *looker.location;
    if (here.Z == kUntouchableLevel || !range.Holds(here.X, here.Y, here.Z)) {
        return false;
    }
    const CellActors* cell = theGame.actors.At(here.X, here.Y, here.Z);
    if (cell == nullptr) {
        return false;
    }
    std::vector<Actor*>& dead = theGame.scratch.dead;
    dead.clear();
    const bool found = FirstAwake(looker, *cell, dead) != nullptr;
    for (Actor* resting : dead) {
        theGame.actors.Rest(*resting);
    }
    return found;
}

bool OwnCellInSight(const Actor& looker) {
    if (looker.location == nullptr || looker.location->Z == kUntouchableLevel) {
        return false;
    }
    const SightBox box = VisionBox(*looker.location, looker.vision);
    const std::int64_t z = looker.location->Z;
    return box.depth >= 0 && box.z <= z && z <= std::int64_t{box.z} + box.depth;
}

}  // namespace sight

void Actor::LookAround(SightMap& out, bool includeSelf) {
    if (location == nullptr) {
        if (includeSelf) {
            out.emplace(0, this);
        }
        return;
    }
    theGame.actors.Sync();
    const SightBox box = VisionBox(*location, vision);
    const CellRange range = CellsOf(box);
    if (CheaperToLookAtEveryone(range, vision)) {
        LookAtEveryActor(*this, box, out);
        if (includeSelf) {
            out.emplace(0, this);
        }
        return;
    }
    struct Seen {
        int distance;
        Actor* actor;
    };
    std::vector<Seen> seen;
    const auto look = [&](const CellMember& member) {
        Actor* other = member.actor;
        if (other != this && other->IsWithin(box)) {
            seen.push_back({location->Distance(*other->location), other});
        }
    };
    for (const CellMember& member : theGame.actors.OffGrid()) {
        look(member);
    }
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
        for (std::int64_t y = range.y0; y <= range.y1; ++y) {
            for (std::int64_t z = range.z0; z <= range.z1; ++z) {
                const CellActors* cell = theGame.actors.At(static_cast<int>(x), static_cast<int>(y),
                                                           static_cast<int>(z));
                if (cell != nullptr) {
                    std::for_each(cell->awake.begin(), cell->awake.end(), look);
                    std::for_each(cell->resting.begin(), cell->resting.end(), look);
                }
            }
        }
    }
    // In the order the search over every actor inserts them: by distance, then list order.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.actor->ListOrder() < b.actor->ListOrder();
    });
    for (const Seen& one : seen) {
        out.emplace(one.distance, one.actor);
    }
    if (includeSelf) {
        out.emplace(0, this);
    }
}
