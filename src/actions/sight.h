// The sight search of the bots: whom a bot goes for, found through the cell index of the actors.
#pragma once

#include "creatures/object.h"

class Actor;
class TArea;

namespace sight {

// Actors standing on the top level are neither chased nor attacked.
constexpr int kUntouchableLevel = 0;

// The box of an actor at cell with its own vision v (not the total of its contents): v cells
// around it in X and Y and v levels from the one above it, shifted, not shrunk, at the low edges.
SightBox VisionBox(const TArea& cell, int v);

// The actor a bot goes for and its distance; no actor when the bot sees nobody it would chase.
struct Target {
    Actor* actor = nullptr;
    int distance = 0;
};

// Among the living actors in looker's vision box that do not stand on level 0: the nearest
// player, else the nearest of all, equal distances going to the one earliest in the actor list.
// Visits the cells of the box in order of distance and stops at the first that holds one.
Target NearestTarget(Actor& looker);
// Whether the actor NearestTarget gives stands in looker's own cell, found without walking the
// rest of the box.
bool TargetInOwnCell(Actor& looker);
// Whether any actor could be that one: looker stands in a cell, not on level 0, and its box holds
// its own level. Where it is not, TargetInOwnCell is false whoever comes.
bool OwnCellInSight(const Actor& looker);

}  // namespace sight
