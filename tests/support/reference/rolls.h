// The rolls and totals as first written, each total its own walk of the tree, for tests to hold
// the one-walk rolls and the kept totals against.
#pragma once

#include <cstdint>

#include "creatures/actor.h"
#include "creatures/drova_obj.h"
#include "utils/saturate.h"
#include "world/die.h"

namespace reference {

// The flat total plus one roll of each die of diceTable for its total.
template <typename TotalFor>
int RollTotals(TotalFor totalFor) {
    std::int64_t sum = totalFor(0);
    for (const auto& [sides, die] : diceTable) {
        sum += die->Roll(totalFor(sides));
    }
    return ClampToInt(sum);
}

inline int RollAttack(const DrovaObj& object) {
    return RollTotals([&object](int die) { return object.AttackFor(die); });
}
inline int RollDodge(const DrovaObj& object) {
    return RollTotals([&object](int die) { return object.DodgeFor(die); });
}
inline int RollDamage(const DrovaObj& object) {
    return RollTotals([&object](int die) { return object.DamageFor(die); });
}

// The die of the effects of venom and bm.
constexpr int kEffectDie = 3;

// Actor::BmTotals from walks of bm: its armour for die 0 and its regeneration for the effects'
// die.
inline Actor::BonusMalusTotals BmTotals(const Actor& actor) {
    return {.count = actor.bm.Contents().size(),
            .repeats = actor.bm.Contents().Repeats(),
            .armour = actor.bm.ArmorFor(0),
            .regen = actor.bm.RegenFor(kEffectDie)};
}

}  // namespace reference
