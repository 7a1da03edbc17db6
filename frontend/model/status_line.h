// The status line's parts, in the order every front end shows them: where the player stands,
// life, action points, the kills towards the goal, the turn, the kinds of place and the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// A front end that must shorten the line drops parts from the end; the first kAlwaysShownParts
// always stay.
inline constexpr std::size_t kAlwaysShownParts = 5;

std::vector<std::string> StatusParts(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                                     const Progress* progress);
