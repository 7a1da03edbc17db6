// Bot behaviour: every turn a bot looks around, trains, then fights, chases, wanders or idles.
#include <algorithm>
#include <iterator>

#include "actions/event_log.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "world/area.h"

namespace {

constexpr int kAttackNeeds = 4;  // action points an attack needs
constexpr int kPlayerType = 2;
// Actors standing on the top level are neither chased nor attacked.
constexpr int kUntouchableLevel = 0;
// The lowest level a bot steps to while chasing.
constexpr int kLowestChaseLevel = 1;

constexpr const char* kLazy = "Just got lazy for a while";
constexpr const char* kWandered = "wondered around";
constexpr const char* kFightAgainst = "Fight against ";
constexpr const char* kTargetOf = "target ";

// A random offset of -1, 0 or +1 from the shared generator.
int RandomOffset() {
    return static_cast<int>(sharedGen.Next(3)) - 1;
}

int Sign(int difference) {
    return std::clamp(difference, -1, 1);
}

void DropTopLevel(SightMap& seen) {
    std::erase_if(seen,
                  [](const auto& entry) { return entry.second->location->Z == kUntouchableLevel; });
}

// The nearest player in sight, else the nearest of all; seen is not empty.
SightMap::const_iterator ChooseTarget(const SightMap& seen) {
    const auto player = std::find_if(seen.begin(), seen.end(), [](const auto& entry) {
        return entry.second->GetType() == kPlayerType;
    });
    return player != seen.end() ? player : seen.begin();
}

// No one in sight: one random step, the level offset drawn first, then Y, then X.
void Wander(Bot& bot, int& points) {
    if (points < bot.Movement) {
        bot.LogEvent(event_log::kNothing, kLazy);
        return;
    }
    const TArea& here = *bot.location;
    const int dz = RandomOffset();
    const int dy = RandomOffset();
    const int dx = RandomOffset();
    bot.MoveTo(here.X + dx, here.Y + dy, here.Z + dz);
    points -= bot.Movement;
    bot.LogEvent(event_log::kMovement, kWandered);
}

// One step towards target on every axis, never up to the top level.
void Chase(Bot& bot, const Actor& target, int& points) {
    const TArea& here = *bot.location;
    const TArea& there = *target.location;
    const int x = here.X + Sign(there.X - here.X);
    const int y = here.Y + Sign(there.Y - here.Y);
    const int z = std::max(kLowestChaseLevel, here.Z + Sign(there.Z - here.Z));
    if (points < bot.Movement || (x == here.X && y == here.Y && z == here.Z)) {
        bot.LogEvent(event_log::kNothing, kLazy);
        return;
    }
    points -= bot.Movement;
    bot.MoveTo(x, y, z);
    bot.LogEvent(event_log::kMoveTo, kTargetOf + target.GetLabel());
}

}  // namespace

bool Bot::Act(int& points) {
    if (location == nullptr) {
        points = 0;  // a bot without a cell has nowhere to look from
        return false;
    }
    sightMap.clear();
    LookAround(sightMap, false);
    DropTopLevel(sightMap);
    points -= Train();

    if (sightMap.empty()) {
        Wander(*this, points);
    } else {
        const auto [distance, target] = *ChooseTarget(sightMap);
        if (distance != 0) {
            Chase(*this, *target, points);
        } else if (points >= kAttackNeeds) {
            LogEvent(event_log::kCombat, kFightAgainst + target->GetLabel());
            Attack(target);
        }
    }
    // One decision a turn.
    points = 0;
    return false;
}
