// The values a look at a creature shows.
#include "frontend/model/look.h"

#include "frontend/model/event_log.h"
#include "frontend/model/progress.h"
#include "frontend/model/words.h"

std::string ShortFormula(const std::string& formula) {
    std::string compact;
    for (char c : formula) {
        if (c != ' ') {
            compact += c;
        }
    }
    if (!compact.empty() && compact[0] == '+') {
        compact.erase(0, 1);
    }
    return compact.empty() ? "-" : compact;
}

std::string HitsAndDodges(int count) {
    return Counted(count, "hit or dodge", "hits and dodges");
}

namespace {

std::string KindName(const CreatureInfo& c) {
    if (c.IsPlayer()) {
        return "you";
    }
    return c.type == 1 ? "creature" : "thing";
}

LookRow ProgressionRow(const CreatureInfo& c, int lastKillExperience) {
    if (!c.IsPlayer()) {
        // "Rank", not "Level": a level is a depth everywhere else (the map, the list's L5).
        return {"Rank", std::to_string(c.level) + " (from training)"};
    }
    // A game loaded or continued knows its kills but not what the last of them gave.
    if (lastKillExperience > 0) {
        return {"Last kill", std::to_string(lastKillExperience) + " experience"};
    }
    return {"Last kill", c.kills > 0 ? "before this session" : "none yet"};
}

// Why a kill of the creature counts for the goal or does not, by the rule the lists mark those
// that do by.
LookRow FightsBackRow(const CreatureInfo& c, const Progress* progress) {
    if (FightsBack(c) && (progress == nullptr || progress->KillWouldCount(c))) {
        return {"Fights back", "yes: its kill counts for the goal"};
    }
    if (FightsBack(c)) {
        return {"Fights back", progress->Counted(c.id)
                                   ? "yes, but it was killed once: another kill does not count"
                                   : "yes, but it is down: its kill does not count"};
    }
    return {"Fights back",
            std::string(c.attack.empty() ? "no, it has no attack" : "no, it is blind") +
                ": its kill does not count"};
}

}  // namespace

std::vector<LookRow> LookRows(const CreatureInfo& c, int lastKillExperience,
                              const Progress* progress) {
    std::vector<LookRow> rows = {
        {"Name", CreatureLabel(c)},
        {"Kind", KindName(c)},
        {"Description", c.description.empty() ? "-" : c.description},
        {"Position", "level " + std::to_string(c.z) + ", cell " + std::to_string(c.x) + "," +
                         std::to_string(c.y)},
        {"Life points", std::to_string(c.curLifePoints) + " of " + std::to_string(c.lifePoints)},
        {"Vision", std::to_string(c.vision)},
        {"Attack", ShortFormula(c.attack)},
        {"Damage", ShortFormula(c.damage)},
        {"Dodging", ShortFormula(c.dodging)},
        {"Regeneration", ShortFormula(c.regeneration)},
        {"Armour", ShortFormula(c.armor)},
        ProgressionRow(c, lastKillExperience),
        {"Experience", std::to_string(c.xp) + " from kills, " + HitsAndDodges(c.pxp) + ", " +
                           std::to_string(c.ip) + " spent on training"},
        {"Kills", std::to_string(c.kills)},
    };
    if (!c.IsPlayer()) {
        rows.push_back(FightsBackRow(c, progress));
    }
    return rows;
}
