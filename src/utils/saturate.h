// ClampToInt: a 64-bit sum brought back into the game's number type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Values come from files, so sums are taken in 64 bits; this is the nearest int to value.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
