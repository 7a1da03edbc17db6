// Combat: one attack of an actor on another, the defender's dodge, damage, kills and their log.
#include <cstdint>
#include <limits>
#include <memory>

#include "actions/log_entries.h"
#include "creatures/actor.h"

namespace {

constexpr int kHitCost = 4;
constexpr int kDodgedCost = 2;

// The bonus-malus object that a complete failure to dodge leaves in the defender's bm.
constexpr int kMalusCurLP = 1;
constexpr int kMalusDodge = 1;

using event_log::Category;
using event_log::Description;

enum class DodgeOutcome { kCompleteFailure, kFailure, kSuccess };

// A dodge roll at least as good as the attack succeeds; one below half of it fails completely.
DodgeOutcome Judge(int dodgeRoll, int attackRoll) {
    if (dodgeRoll >= attackRoll) {
        return DodgeOutcome::kSuccess;
    }
    if (2 * std::int64_t{dodgeRoll} < attackRoll) {
        return DodgeOutcome::kCompleteFailure;
    }
    return DodgeOutcome::kFailure;
}

// One more practice point, without running past the largest int.
void Practise(Experience& experience) {
    if (experience.pxp < std::numeric_limits<int>::max()) {
        ++experience.pxp;
    }
}

}  // namespace

bool Actor::Attack(Actor* target) {
    if (target == nullptr || actionPoints < Actor::kAttackNeeds) {
        return false;
    }
    const int attackRoll = RollAttack();
    if (target->Dodge(attackRoll)) {
        actionPoints -= kDodgedCost;
        LogDescribed(Category::kAttack, Description::kAttackedWithout, this, target);
        return false;
    }
    Practise(*this);
    const bool killed = target->TakeDamage(RollDamage());
    // Labels are taken now: a victim has lost its qualifiers with its life.
    if (killed) {
        LogDescribed(Category::kKill, Description::kDismantled, this, target);
        AwardKill(*target);
    } else {
        LogDescribed(Category::kAttack, Description::kDamaged, this, target);
    }
    actionPoints -= kHitCost;
    return true;
}

bool Actor::Dodge(int attackRoll) {
    SetSettled(false);  // its bm may grow
    switch (Judge(RollDodge(), attackRoll)) {
        case DodgeOutcome::kCompleteFailure:
            LogDescribed(Category::kCombat, Description::kNotDodgedAtAll, this);
            // Counted as one more of the last, as they are alike: a long fight leaves many.
            bm.AddBonusMalus(kMalusCurLP, kMalusDodge, 0, 0, 0, 0, 0);
            bmTotals.repeatAdded = true;
            return false;
        case DodgeOutcome::kFailure:
            LogDescribed(Category::kCombat, Description::kNotDodgedCorrectly, this);
            return false;
        case DodgeOutcome::kSuccess:
            LogDescribed(Category::kCombat, Description::kDodged, this);
            Practise(*this);
            return true;
    }
    return false;
}
