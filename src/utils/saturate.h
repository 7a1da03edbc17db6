// ClampToInt: a 64-bit sum brought back into the game's number type; SaturatingSubtract.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Values come from files, so sums are taken in 64 bits; this is the nearest int to value.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// a - b, stopping at the limits of int: action points and what a step costs are any 32-bit
// number a template gives, so a step of negative cost adds to points that may be the largest.
inline int SaturatingSubtract(int a, int b) {
    return ClampToInt(std::int64_t{a} - b);
}
