// Combat: one attack of an actor on another, the defender's dodge, damage, kills and their log.
#include <cstdint>
#include <limits>
#include <memory>

#include "actions/log_entries.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"

namespace {

constexpr int kHitCost = 4;
constexpr int kDodgedCost = 2;

// The bonus-malus object that a complete failure to dodge leaves in the defender's bm.
constexpr int kMalusCurLP = 1;
constexpr int kMalusDodge = 1;

// Descriptions: the attacker's entry names both actors, the defender's only itself.
constexpr const char* kAttackedWithout = " has attacked  ";
constexpr const char* kWithoutSuccess = " without any success";
constexpr const char* kDamaged = " Damaged ";
constexpr const char* kDismantled = " dismantled ";
constexpr const char* kNotDodgedAtAll = " was unable to dodge the attack at all!!!";
constexpr const char* kNotDodgedCorrectly = " was unable to dodge correctly the attack";
constexpr const char* kDodged = " Dodged perfectly the attack";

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
        LogEvent(event_log::kAttack,
                 event_log::Describe(theGame.scratch.entryText, {}, this, kAttackedWithout, target,
                                     kWithoutSuccess));
        return false;
    }
    Practise(*this);
    const bool killed = target->TakeDamage(RollDamage());
    // Labels are taken now: a victim has lost its qualifiers with its life.
    if (killed) {
        LogEvent(event_log::kKill,
                 event_log::Describe(theGame.scratch.entryText, {}, this, kDismantled, target));
        AwardKill(*target);
    } else {
        LogEvent(event_log::kAttack,
                 event_log::Describe(theGame.scratch.entryText, {}, this, kDamaged, target));
    }
    actionPoints -= kHitCost;
    return true;
}

bool Actor::Dodge(int attackRoll) {
    SetSettled(false);  // its bm may grow
    switch (Judge(RollDodge(), attackRoll)) {
        case DodgeOutcome::kCompleteFailure:
            LogEvent(event_log::kCombat,
                     event_log::Describe(theGame.scratch.entryText, {}, this, kNotDodgedAtAll));
            bm.Add(std::make_unique<DrovaObj>(kMalusCurLP, kMalusDodge, 0, 0, 0, 0, 0));
            return false;
        case DodgeOutcome::kFailure:
            LogEvent(event_log::kCombat,
                     event_log::Describe(theGame.scratch.entryText, {}, this, kNotDodgedCorrectly));
            return false;
        case DodgeOutcome::kSuccess:
            LogEvent(event_log::kCombat,
                     event_log::Describe(theGame.scratch.entryText, {}, this, kDodged));
            Practise(*this);
            return true;
    }
    return false;
}
