// The texts of the game screen's panels, made from the zone document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/event_log.h"
#include "frontend/model/look.h"
#include "frontend/model/progress.h"
#include "frontend/model/zone.h"

// "Level 2 at 5,7  LP 12/15  AP 4/6  Kills 0 (0/850)  Turn 12  Kinds 1/5  Seed 42" (the
// kinds with a progress, the seed when one is set), shortened to width as StatusLine does.
std::string StatusText(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                       const Progress* progress = nullptr, int width = 1000);

// The columns of a list of creatures in width characters: the ID, level, cell and life
// points as wide as their widest value (IDs of up to 7 digits and more stay whole), the name
// column as wide as the widest name (then the attack, then the damage, as long as they fit); a
// name column narrower than a name shortens it with a mark, and a row that does not fit even so
// ends in the mark.
// With a progress, a creature whose kill would count for the goal has kGoalMark and what the
// kill would add to the worth after its ID ("•21"; the mark's column is there only when one of
// the list has it).
inline constexpr const char* kGoalMark = "•";
struct CreatureColumns {
    int width = 40;
    int id = 5;
    int mark = 0;  // 0: no creature of the list is marked
    int name = 12;
    int level = 4;
    int cell = 6;
    int life = 7;
    int attack = 0;  // 0: left out
    int damage = 0;
    bool states = true;  // the names with their state ("Rootwyrm (old)"), where the attack fits
};
CreatureColumns ColumnsFor(const std::vector<const CreatureInfo*>& creatures, int width,
                           const Progress* progress = nullptr);
// One row of the list of visible creatures: ID, the goal's mark, name, level, cell, life points,
// attack and damage, in the columns given.
std::string CreatureRow(const CreatureInfo& creature, const CreatureColumns& columns,
                        const Progress* progress = nullptr);
// A row with the columns of that creature alone.
std::string CreatureRow(const CreatureInfo& creature, int width = 40);
// "Here with you: Orc (12), Rat (15)  (f: fight)" in at most width characters: the names
// that fit, then how many more there are.
std::string FightTargetsText(const Zone& zone, int width);

// Everything the INFO element holds, for look mode, in lines of at most width characters.
// The rows are the model's look (LookRows), with the player's last kill in place of its level.
std::vector<std::string> InfoLines(const CreatureInfo& creature, int width,
                                   int lastKillExperience = 0, const Progress* progress = nullptr);

// The text broken into lines of at most width characters, at blanks where it can be.
std::vector<std::string> Wrap(const std::string& text, int width);

// The text cut to at most width characters (UTF-8 sequences are kept whole).
std::string Fit(const std::string& text, int width);
// The mark that ends a shortened text.
inline constexpr const char* kShortMark = "…";
// The text in at most width characters: cut with the mark at its end when it is longer.
std::string Shorten(const std::string& text, int width);
// The same, cut after a whole word where one ends in the second half of the room.
std::string ShortenAtWord(const std::string& text, int width);
// A path in at most width characters: its leading folders give way to the mark, so the file
// name stays whole ("…/data/Games/Death-20261224-203312.txt").
std::string ShortenPath(const std::string& path, int width);
// The number of characters of a UTF-8 text.
int TextWidth(const std::string& text);
