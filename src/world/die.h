// A die with its own generator, and DiceTable, the array of dice by sides that diceTable is: it
// holds one for each of 1 to 10 sides.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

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

// Holds at most one die for each number of sides from 0 to kMostSides, and owns them. It reads
// as the ordered map it replaces: looked up by sides, walked in ascending order of sides, each
// entry a pair of sides and die. A number of sides beyond the array has no die.
class DiceTable {
public:
    static constexpr int kMostSides = 10;
    using Entry = std::pair<int, std::unique_ptr<Die>>;
    using Slots = std::array<Entry, kMostSides + 1>;

    // Walks the slots that hold a die.
    template <typename Slot>
    class Walk {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Slot*;
        using reference = Slot&;

        Walk() = default;
        Walk(Slot* at, Slot* end) : at(at), end(end) { SkipEmpty(); }
        reference operator*() const { return *at; }
        pointer operator->() const { return at; }
        Walk& operator++() {
            ++at;
            SkipEmpty();
            return *this;
        }
        Walk operator++(int) {
            Walk before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Walk& other) const { return at == other.at; }

    private:
        void SkipEmpty() {
            while (at != end && !at->second) {
                ++at;
            }
        }
        Slot* at = nullptr;
        Slot* end = nullptr;
    };
    using iterator = Walk<Entry>;
    using const_iterator = Walk<const Entry>;

    DiceTable();
    ~DiceTable();
    DiceTable(const DiceTable&) = delete;
    DiceTable& operator=(const DiceTable&) = delete;

    iterator begin() { return {slots.data(), slots.data() + slots.size()}; }
    iterator end() { return {slots.data() + slots.size(), slots.data() + slots.size()}; }
    const_iterator begin() const { return {slots.data(), slots.data() + slots.size()}; }
    const_iterator end() const {
        return {slots.data() + slots.size(), slots.data() + slots.size()};
    }

    // The die of that many sides, or nullptr: what a roll looks up.
    Die* DieOf(int sides) const { return Holds(sides) ? slots[sides].second.get() : nullptr; }
    iterator find(int sides) {
        return DieOf(sides) != nullptr ? iterator(&slots[sides], slots.data() + slots.size())
                                       : end();
    }
    bool contains(int sides) const { return DieOf(sides) != nullptr; }
    std::size_t count(int sides) const { return contains(sides) ? 1 : 0; }
    // Stores die under sides unless one is there; a number of sides beyond the array is refused.
    bool emplace(int sides, std::unique_ptr<Die> die);
    // The place of the die of that many sides, which must lie in 0 to kMostSides.
    std::unique_ptr<Die>& operator[](int sides);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();
    void swap(DiceTable& other) noexcept { slots.swap(other.slots); }

private:
    static bool Holds(int sides) { return sides >= 0 && sides <= kMostSides; }
    Slots slots;
};
