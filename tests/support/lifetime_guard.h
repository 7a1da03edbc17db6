// LifetimeTables: the library-lifetime dice and place tables kept out of a test's way.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "world/die.h"

// Swaps the running library's dice table, place types and place cards out while it lives, so a
// test starts from empty tables, and puts them back at its end.
class LifetimeTables {
public:
    LifetimeTables() { Swap(); }
    ~LifetimeTables() { Swap(); }
    LifetimeTables(const LifetimeTables&) = delete;
    LifetimeTables& operator=(const LifetimeTables&) = delete;

private:
    void Swap() {
        savedDice.swap(diceTable);
        savedTypes.swap(placeTypes);
        savedCards.swap(placeCards);
    }

    DiceTable savedDice;
    std::vector<std::string> savedTypes;
    std::map<std::string, std::string> savedCards;
};
