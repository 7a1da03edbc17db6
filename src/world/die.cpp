// Dice rolls, with a die of its own or with one of diceTable, and the slots of DiceTable.
#include "world/die.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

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
    Die* const die = diceTable.DieOf(sides);
    return die == nullptr ? 0 : die->Roll(count);
}

DiceTable::DiceTable() {
    for (int sides = 0; sides <= kMostSides; ++sides) {
        slots[sides].first = sides;
    }
}

DiceTable::~DiceTable() = default;

bool DiceTable::emplace(int sides, std::unique_ptr<Die> die) {
    if (!Holds(sides) || slots[sides].second) {
        return false;
    }
    slots[sides].second = std::move(die);
    return true;
}

std::unique_ptr<Die>& DiceTable::operator[](int sides) {
    if (!Holds(sides)) {
        throw std::out_of_range("no die of that many sides fits the dice table");
    }
    return slots[sides].second;
}

std::size_t DiceTable::size() const {
    std::size_t held = 0;
    for (const Entry& slot : slots) {
        held += slot.second ? 1 : 0;
    }
    return held;
}

void DiceTable::clear() {
    for (Entry& slot : slots) {
        slot.second.reset();
    }
}
