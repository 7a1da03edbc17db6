// The library-lifetime objects, defined in one translation unit so that they are constructed
// in this order and destroyed in the reverse order.
#include "core/lifetime.h"

#include "core/entry.h"
#include "game/main_game.h"
#include "platform/module.h"
#include "world/die.h"

std::ofstream traceLog;
MainGame theGame;
std::string basePath;
std::map<std::string, std::string> placeCards;
std::vector<std::string> placeTypes;
DiceTable diceTable;
int lastObjectId = 0;
ObjectRegistry objectRegistry;
Uniform sharedUniform;
RanGen sharedGen(sharedUniform);
constinit bool objectRegistryDestroyed = false;

// Last: process attach once everything above exists, process detach before any of it goes.
static platform::LibraryHook libraryHook(&DrovaEntry);
