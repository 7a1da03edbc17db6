// The seed catalogue: for one seed, what a new game holds (the player's cell, the special
// places by type, the first ten bots) and the digest of the game after a fixed command script
// of 200 turns. Played through the twelve exports alone, so every build prints the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/records/scratch_game.h"

inline constexpr int kCatalogueTurns = 200;
inline constexpr int kCatalogueBots = 10;

// The catalogue lines of seeds first to last, played with the library and content laid out in
// game; the bundled settings file in cfgFolder gives the grid size and the event log limit,
// the first player type the player. Each seed is played on a library loaded anew. False with
// the reason in error when a library does not load or a game does not save.
bool CatalogueLines(const ScratchGame& game, const LibraryOpener& open,
                    const std::string& bundledSettings, std::int64_t first, std::int64_t last,
                    std::vector<std::string>& lines, std::string& error);

// The lines of one new game's save text (exposed for the tests).
std::vector<std::string> NewGameLines(std::int64_t seed, const std::string& saveText);
