// The turn of a crowded game timed through the exports alone, so that the same measure runs on
// libDrovaCore.so, on the DLL under wine and on the WebAssembly core under node.
#pragma once

#include <filesystem>
#include <ostream>

#include "scenario.h"

namespace scenario {

// Writes small content and a save of bots bots on a 20 × 20 × 5 grid into the game directory,
// then plays turns turns, each from that save loaded anew, and writes the median time of a turn
// (ProcessTurn, the load not counted) to out. False when the game did not load or a turn failed.
bool TimeTurns(const Exports& exports, const std::filesystem::path& gameDir, int bots, int turns,
               std::ostream& out);

}  // namespace scenario
