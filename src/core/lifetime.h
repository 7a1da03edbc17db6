// The library-lifetime objects: constructed in this order when the library is loaded, destroyed
// in reverse order when it is unloaded. Reach them through this header only.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/object_registry.h"
#include "utils/random.h"

class MainGame;
// Dice by number of sides, ascending; owns its dice (world/die.h).
class DiceTable;

extern std::ofstream traceLog;                         // 1
extern MainGame theGame;                               // 2
extern std::string basePath;                           // 3 the library's folder and "/"
extern std::map<std::string, std::string> placeCards;  // 4 special-place type id -> its card
extern std::vector<std::string> placeTypes;            // 5 special-place type ids by index
extern DiceTable diceTable;                            // 6
extern int lastObjectId;                               // 7 highest object ID handed out or seen
extern ObjectRegistry objectRegistry;                  // 8
extern Uniform sharedUniform;                          // 9
extern RanGen sharedGen;                               // 10 the generator bots draw from
// Set when objectRegistry is destroyed at unload. The game object is destroyed after the
// registry and its objects still remove themselves then; a plain bool, constant-initialised and
// without a destructor, can still be read at that point.
extern constinit bool objectRegistryDestroyed;
