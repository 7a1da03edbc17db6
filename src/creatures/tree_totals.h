// TreeTotals: the totals of an object tree that the rolls and the turn passes of an actor use,
// summed in one walk.
#pragma once

#include <array>

#include "world/die.h"

class DrovaObj;

struct TreeTotals {
    // The dice the totals are kept for: every number of sides the dice table can hold.
    static constexpr int kMostSides = DiceTable::kMostSides;
    // By number of sides of the die, 0 for the flat part: AttackFor, DodgeFor and DamageFor.
    using ByDie = std::array<int, kMostSides + 1>;

    // The life points first: every sight search reads them, of every actor it passes.
    int curLP = 0;   // CurLifePoints
    int maxLP = 0;   // LifePoints
    int armour = 0;  // ArmorFor(0)
    int regen = 0;   // RegenFor(3), the count of regeneration dice
    // Whether an object below the root is timed (maxLP 1): only then can BeginTurn count anything
    // down in the tree or EndTurn remove anything from it.
    bool timedContents = false;
    ByDie attack{};
    ByDie dodge{};
    ByDie damage{};

    // The totals of object and everything it holds, each subtree's sums brought back into int
    // range as the walks of DrovaObj do, so every total equals the walk it stands for.
    static TreeTotals Of(const DrovaObj& object);
};

// The roll DrovaObj::RollAttack (and the others) makes from the totals of one kind: the flat
// part and one roll of each die of diceTable for its total, the same dice in the same order.
int RollFromTotals(const TreeTotals::ByDie& totals);
