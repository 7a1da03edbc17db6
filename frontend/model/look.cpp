// The values a look at a creature shows.
#include "frontend/model/look.h"

#include "frontend/model/event_log.h"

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

namespace {

std::string KindName(const CreatureInfo& c) {
    if (c.IsPlayer()) {
        return "you";
    }
    return c.type == 1 ? "creature" : "thing";
}

LookRow ProgressionRow(const CreatureInfo& c, int lastKillExperience) {
    if (!c.IsPlayer()) {
        return {"Level", std::to_string(c.level)};
    }
    return {"Last kill", lastKillExperience > 0 ? std::to_string(lastKillExperience) + " experience"
                                                : "none yet"};
}

}  // namespace

std::vector<LookRow> LookRows(const CreatureInfo& c, int lastKillExperience) {
    return {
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
        {"Experience", std::to_string(c.xp) + " (practice " + std::to_string(c.pxp) +
                           ", improvement " + std::to_string(c.ip) + ")"},
        {"Kills", std::to_string(c.kills)},
    };
}
