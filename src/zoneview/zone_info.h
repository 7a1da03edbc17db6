// The zone info document: the XML view of the player's surroundings that GenZoneInfo writes.
#pragma once

#include <string>

class MainGame;

// The document of game: the player's vision, its rectangle of the grid, its action points, the
// cells of the rectangle with their actors and special places, the INFO element and event log
// of every visible actor, and the actors the player can fight. Without a running game, the XML
// declaration and an empty ZoneInfo element. Looks around with the player; changes nothing else.
std::string ZoneInfoDocument(MainGame& game);

// Writes ZoneInfoDocument(game) over the zone info file below basePath, as a whole (an earlier
// document stays in place when writing fails). False when it could not be written.
bool WriteZoneInfo(MainGame& game);
