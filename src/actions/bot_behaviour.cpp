// Bot behaviour: every turn a bot looks around, trains, then fights, chases, wanders or idles.
#include <algorithm>
#include <iterator>

#include "actions/log_entries.h"
#include "actions/sight.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "utils/saturate.h"
#include "world/area.h"

namespace {

// The lowest level a bot steps to while chasing.
constexpr int kLowestChaseLevel = 1;

using event_log::Category;
using event_log::Description;

// A random offset of -1, 0 or +1 from the shared generator.
int RandomOffset() {
    return static_cast<int>(sharedGen.Next(3)) - 1;
}

int Sign(int difference) {
    return std::clamp(difference, -1, 1);
}

// No one in sight: one random step, the level offset drawn first, then Y, then X.
void Wander(Bot& bot, int& points) {
    if (points < bot.Movement) {
        bot.LogLazy();
        return;
    }
    const TArea& here = *bot.location;
    const int dz = RandomOffset();
    const int dy = RandomOffset();
    const int dx = RandomOffset();
    bot.MoveTo(theGame, here.X + dx, here.Y + dy, here.Z + dz);
    points = SaturatingSubtract(points, bot.Movement);
    bot.LogDescribed(Category::kMovement, Description::kWandered, nullptr);
}

// One step towards target on every axis, never up to the top level.
void Chase(Bot& bot, const Actor& target, int& points) {
    const TArea& here = *bot.location;
    const TArea& there = *target.location;
    const int x = here.X + Sign(there.X - here.X);
    const int y = here.Y + Sign(there.Y - here.Y);
    const int z = std::max(kLowestChaseLevel, here.Z + Sign(there.Z - here.Z));
    if (points < bot.Movement || (x == here.X && y == here.Y && z == here.Z)) {
        bot.LogLazy();
        return;
    }
    points = SaturatingSubtract(points, bot.Movement);
    bot.MoveTo(theGame, x, y, z);
    bot.LogDescribed(Category::kMoveTo, Description::kTargetOf, &target);
}

}  // namespace

bool Bot::Act(int& points) {
    if (location == nullptr) {
        points = 0;  // a bot without a cell has nowhere to look from
        return false;
    }
    if (points < Movement && points < Actor::kAttackNeeds) {
        // Too few points to step or strike (the dead have none): whatever it sees, it idles,
        // unless its target stands in its own cell. Only that needs looking at, not the whole
        // search, which late in a game runs for every dead bot that still has practice to train.
        const bool targetHere = sight::TargetInOwnCell(*this);
        points = SaturatingSubtract(points, TrainInDecision());
        if (!targetHere) {
            LogLazy();
        }
        points = 0;
        return false;
    }
    // Whom the bot goes for is settled before it trains.
    const auto [target, distance] = sight::NearestTarget(*this);
    points = SaturatingSubtract(points, TrainInDecision());

    if (target == nullptr) {
        Wander(*this, points);
    } else {
        if (distance != 0) {
            Chase(*this, *target, points);
        } else if (points >= Actor::kAttackNeeds) {
            LogDescribed(Category::kCombat, Description::kFightAgainst, target);
            Attack(target);
        }
    }
    // One decision a turn.
    points = 0;
    return false;
}

void Bot::IdleTurn() {
    // With no action points the decision only ever idles: it logs that, unless its target stands
    // in its own cell (an attack it cannot pay logs nothing). An open idle run of its log holds
    // the entry already.
    if (location == nullptr || sight::TargetInOwnCell(*this)) {
        eventLog.SkipIdleTurn();
        return;
    }
    if (!eventLog.IdleRunOpen()) {
        LogLazy();
    }
}

bool Bot::SeesOwnCell() const {
    // A bot that cannot see its own cell idles whoever comes to it.
    return sight::OwnCellInSight(*this);
}
