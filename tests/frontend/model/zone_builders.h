// Zones made by hand for the model's tests: a creature seen with its values, and a game whose
// player (ID 113) stands at a level.
#pragma once

#include <string>

#include "frontend/model/zone.h"

inline CreatureInfo Creature(int id, const std::string& name, int type = 1) {
    CreatureInfo creature;
    creature.id = id;
    creature.name = name;
    creature.type = type;
    creature.lifePoints = 30;
    creature.curLifePoints = 30;
    return creature;
}

inline Zone PlayerAt(int z, int lifePoints = 30) {
    Zone zone;
    zone.hasGame = true;
    CreatureInfo player = Creature(113, "Delver", CreatureInfo::kPlayerType);
    player.x = 4;
    player.y = 9;
    player.z = z;
    player.curLifePoints = lifePoints;
    zone.creatures.push_back(player);
    return zone;
}
