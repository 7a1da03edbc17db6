// Choices: a fixed sequence of whole numbers, so that a long game plays the same every run.
#pragma once

#include <cstdint>

class Choices {
public:
    explicit Choices(std::uint64_t seed) : state(seed) {}

    // A whole number from 0 to range - 1.
    int Next(int range) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
    }

private:
    std::uint64_t state;
};
