// The sight search of the bots: whom a bot goes for, found through the cell index of the actors
// or, as the reference, by looking at every actor of the game.
#pragma once

class Actor;

namespace sight {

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
// The same as NearestTarget, from the whole sight map of looker (the reference of the above).
Target NearestTargetEveryone(Actor& looker);

}  // namespace sight
