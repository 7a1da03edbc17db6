// The fight and the bots' decision as first written, each log entry made as text when it is
// logged: its description joined piece by piece from the actors' labels as they are then. Tests
// play games with it to hold the entries of codes, whose text is made later, against it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "actions/log_entries.h"
#include "actions/sight.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "reference/log_entries.h"
#include "utils/saturate.h"
#include "world/area.h"

namespace reference {

// The description head, first's label, middle, second's label, tail; an absent actor adds
// nothing.
inline std::string Describe(std::string_view head, const Actor* first, std::string_view middle,
                            const Actor* second = nullptr, std::string_view tail = {}) {
    std::string text(head);
    if (first != nullptr) {
        text += GetLabel(*first);
    }
    text += middle;
    if (second != nullptr) {
        text += GetLabel(*second);
    }
    text += tail;
    return text;
}

inline void Practise(Experience& experience) {
    if (experience.pxp < std::numeric_limits<int>::max()) {
        ++experience.pxp;
    }
}

// Actor::Dodge.
inline bool Dodge(Actor& defender, int attackRoll) {
    using namespace event_log;
    const int dodgeRoll = defender.RollDodge();
    if (dodgeRoll >= attackRoll) {
        defender.LogEvent(kCombat, Describe({}, &defender, kDodged));
        Practise(defender);
        return true;
    }
    if (2 * std::int64_t{dodgeRoll} < attackRoll) {
        defender.LogEvent(kCombat, Describe({}, &defender, kNotDodgedAtAll));
        defender.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
        return false;
    }
    defender.LogEvent(kCombat, Describe({}, &defender, kNotDodgedCorrectly));
    return false;
}

// Actor::Attack.
inline bool Attack(Actor& attacker, Actor* target) {
    using namespace event_log;
    if (target == nullptr || attacker.actionPoints < Actor::kAttackNeeds) {
        return false;
    }
    const int attackRoll = attacker.RollAttack();
    if (Dodge(*target, attackRoll)) {
        attacker.actionPoints -= 2;
        attacker.LogEvent(kAttack,
                          Describe({}, &attacker, kAttackedWithout, target, kWithoutSuccess));
        return false;
    }
    Practise(attacker);
    if (target->TakeDamage(attacker.RollDamage())) {
        attacker.LogEvent(kKill, Describe({}, &attacker, kDismantled, target));
        attacker.AwardKill(*target);
    } else {
        attacker.LogEvent(kAttack, Describe({}, &attacker, kDamaged, target));
    }
    attacker.actionPoints -= 4;
    return true;
}

inline int RandomOffset() {
    return static_cast<int>(sharedGen.Next(3)) - 1;
}

// Bot::Act, with the wandering and chasing of a bot.
inline void Act(Bot& bot, int& points) {
    using namespace event_log;
    if (bot.location == nullptr) {
        points = 0;
        return;
    }
    const auto [target, distance] = sight::NearestTarget(bot);
    points = SaturatingSubtract(points, bot.Train());
    const TArea& here = *bot.location;
    if (target == nullptr) {
        if (points < bot.Movement) {
            LogLazy(bot);
        } else {
            const int dz = RandomOffset();
            const int dy = RandomOffset();
            const int dx = RandomOffset();
            bot.MoveTo(theGame, here.X + dx, here.Y + dy, here.Z + dz);
            points = SaturatingSubtract(points, bot.Movement);
            bot.LogEvent(kMovement, kWandered);
        }
    } else if (distance != 0) {
        const TArea& there = *target->location;
        const int x = here.X + std::clamp(there.X - here.X, -1, 1);
        const int y = here.Y + std::clamp(there.Y - here.Y, -1, 1);
        const int z = std::max(1, here.Z + std::clamp(there.Z - here.Z, -1, 1));
        if (points < bot.Movement || (x == here.X && y == here.Y && z == here.Z)) {
            LogLazy(bot);
        } else {
            points = SaturatingSubtract(points, bot.Movement);
            bot.MoveTo(theGame, x, y, z);
            bot.LogEvent(kMoveTo, Describe(kTargetOf, target, {}));
        }
    } else if (points >= Actor::kAttackNeeds) {
        bot.LogEvent(kCombat, Describe(kFightAgainst, target, {}));
        Attack(bot, target);
    }
    points = 0;
}

// Actor::PlayTurn of a bot deciding as above; any other actor plays its own turn.
inline void PlayTurnLoggingText(Actor& actor) {
    if (actor.GetType() != kBotType) {
        actor.PlayTurn();
        return;
    }
    Act(static_cast<Bot&>(actor), actor.actionPoints);
    actor.venom.PlayTurn();
    actor.DrovaObj::PlayTurn();
}

}  // namespace reference
