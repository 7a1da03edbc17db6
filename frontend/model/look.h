// What a look at one creature shows, as name and value pairs that every front end lays out in
// its own way: the terminal in its look box, the page in its look page.
#pragma once

#include <string>
#include <vector>

#include "frontend/model/zone.h"

class Progress;

// A dice formula of the document in short: "2 D6 + 3" gives "2D6+3", " + 3" gives "3", and
// nothing gives "-".
std::string ShortFormula(const std::string& formula);

// The hits a creature landed and the attacks it dodged perfectly (its practice points) in words:
// "12 hits and dodges", "1 hit or dodge".
std::string HitsAndDodges(int count);

struct LookRow {
    std::string name;   // "Life points"
    std::string value;  // "12 of 15"
};

// Every value of the creature's INFO element, in the order a look shows them. The player's
// level never moves (only bots train): its look shows the experience its last kill gave instead
// (lastKillExperience, 0 before the first or when it came before the game was loaded). With the
// progress, a creature's look says whether its kill would still count, as the lists' marks do.
std::vector<LookRow> LookRows(const CreatureInfo& creature, int lastKillExperience = 0,
                              const Progress* progress = nullptr);
