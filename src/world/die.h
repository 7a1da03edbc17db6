// A die with its own generator; diceTable holds one for each of 1 to 10 sides.
#pragma once

#include "utils/random.h"

struct Die {
    // gen only keeps a reference to src, so binding it before src exists is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
    explicit Die(int sides) : gen(src), sides(sides) {}
#pragma GCC diagnostic pop

    // A roll throws at most this many dice, so that a count from a file costs a bounded time.
    static constexpr int kMostThrows = 1000;

    // The sum of count throws of 1 to sides; 0 for a count below 1. A count above kMostThrows
    // throws kMostThrows dice and scales their sum by count / kMostThrows (the same mean).
    int Roll(int count);

    RanGen gen;  // bound to src before src is constructed: it keeps the reference only
    int sides;
    Uniform src;
};

// Roll of count dice of the given number of sides from diceTable, or 0 when the table has no
// die of that size; never adds an entry to the table.
int RollTableDie(int sides, int count);
