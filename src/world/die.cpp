// Dice rolls, with a die of its own or with one of diceTable.
#include "world/die.h"

#include <cstdint>
#include <limits>

#include "core/lifetime.h"

int Die::Roll(int count) {
    if (count < 1) {
        return 0;
    }
    // Summed in 64 bits: a template may ask for more dice than an int can total.
    const int throws = count < kMostThrows ? count : kMostThrows;
    std::int64_t sum = 0;
    for (int i = 0; i < throws; ++i) {
        sum += static_cast<std::int64_t>(gen.Next(sides)) + 1;
    }
    if (throws < count) {
        sum = sum * count / throws;  // at most (sides + 1) * 1000 * 2^31: within 64 bits
    }
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(sum < kMax ? sum : kMax);
}

int RollTableDie(int sides, int count) {
    const auto found = diceTable.find(sides);
    return found == diceTable.end() ? 0 : found->second->Roll(count);
}
