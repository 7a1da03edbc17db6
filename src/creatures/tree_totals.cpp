// TreeTotals: one walk of an object tree for all the totals an actor rolls and heals with.
#include "creatures/tree_totals.h"

#include <cstdint>

#include "core/lifetime.h"
#include "creatures/drova_obj.h"
#include "utils/saturate.h"

namespace {

constexpr int kRegenDie = 3;

// The sums of a subtree in 64 bits, before they are brought back into int range.
struct WideTotals {
    std::array<std::int64_t, TreeTotals::kMostSides + 1> attack{};
    std::array<std::int64_t, TreeTotals::kMostSides + 1> dodge{};
    std::array<std::int64_t, TreeTotals::kMostSides + 1> damage{};
    std::int64_t armour = 0;
    std::int64_t regen = 0;
    std::int64_t curLP = 0;
    std::int64_t maxLP = 0;
    bool timedContents = false;
};

// A value counts under its die when the die is one the totals are kept for.
void AddUnderDie(std::array<std::int64_t, TreeTotals::kMostSides + 1>& sums, int die, int value) {
    if (die >= 0 && die <= TreeTotals::kMostSides) {
        sums[die] += value;
    }
}

void AddClamped(TreeTotals::ByDie& into,
                const std::array<std::int64_t, TreeTotals::kMostSides + 1>& sums) {
    for (std::size_t i = 0; i < into.size(); ++i) {
        into[i] = ClampToInt(sums[i]);
    }
}

}  // namespace

TreeTotals TreeTotals::Of(const DrovaObj& object) {
    WideTotals sum;
    AddUnderDie(sum.attack, object.GetDiceAttack(), object.attack);
    AddUnderDie(sum.dodge, object.GetDiceDodge(), object.dodge);
    AddUnderDie(sum.damage, object.GetDiceDamage(), object.damage);
    sum.armour = object.GetDiceArmor() == 0 ? object.armor : 0;
    sum.regen = object.GetDiceRegen() == kRegenDie ? object.regen : 0;
    sum.curLP = object.CurLP;
    sum.maxLP = object.maxLP >= 2 ? object.maxLP : 0;
    const ObjectList& held = object.Contents();
    for (std::size_t held_i = 0; held_i < held.size(); ++held_i) {
        const DrovaObj& inner = *held[held_i];
        const TreeTotals child = Of(inner);
        // An object that repeats the last one counts as often as it stands there.
        const auto times = static_cast<std::int64_t>(held.TimesOf(held_i));
        for (std::size_t i = 0; i < child.attack.size(); ++i) {
            sum.attack[i] += child.attack[i] * times;
            sum.dodge[i] += child.dodge[i] * times;
            sum.damage[i] += child.damage[i] * times;
        }
        sum.armour += child.armour * times;
        sum.regen += child.regen * times;
        sum.curLP += child.curLP * times;
        sum.maxLP += child.maxLP * times;
        sum.timedContents = sum.timedContents || inner.maxLP == 1 || child.timedContents;
    }
    TreeTotals totals;
    AddClamped(totals.attack, sum.attack);
    AddClamped(totals.dodge, sum.dodge);
    AddClamped(totals.damage, sum.damage);
    totals.armour = ClampToInt(sum.armour);
    totals.regen = ClampToInt(sum.regen);
    totals.curLP = ClampToInt(sum.curLP);
    totals.maxLP = ClampToInt(sum.maxLP);
    totals.timedContents = sum.timedContents;
    return totals;
}

int RollFromTotals(const TreeTotals::ByDie& totals) {
    std::int64_t sum = totals[0];
    // A die rolled for fewer than one throw gives 0 and draws nothing: only the dice the totals
    // use are looked up, in the table's ascending order of sides.
    for (int sides = 0; sides <= TreeTotals::kMostSides; ++sides) {
        const int count = totals[static_cast<std::size_t>(sides)];
        if (count >= 1) {
            if (Die* const die = diceTable.DieOf(sides); die != nullptr) {
                sum += die->Roll(count);
            }
        }
    }
    return ClampToInt(sum);
}
