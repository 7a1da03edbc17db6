// The status line's parts, in the order every front end shows them: where the player stands,
// life, action points, the kills towards the goal, the turn, the kinds of place and the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// practice: the game is kept out of the high scores, which the line says first.
std::vector<std::string> StatusParts(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                                     const Progress* progress, bool practice = false);

// The status line in at most width characters (the parts are plain ASCII). What the goal
// needs, the kills and the kinds, and the mark of a practice game always stay; to fit, the seed
// goes first (the end report names it), then the place, the turn and the practice mark take
// their short forms ("L6 12,34", "T49", "Practice"), then the parts stand one blank apart, then
// the turn goes.
std::string StatusLine(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                       const Progress* progress, int width, bool practice = false);
