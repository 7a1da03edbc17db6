// GoalRules: the goal, the kills, the climb and the score, read from the zone document.
#include "goal_rules.h"

#include <algorithm>

#include "frontend/model/event_log.h"

namespace {

// Keeps the running tallies of one game. Begin resets them, Observe adds what each new zone shows,
// and Commanded tracks whether a fight is under way, which Refused then uses to hold back steps.
// Score only reads the tallies, so it is as current as the last Observe.
constexpr const char* kDismantled = " dismantled ";

// The ID at the end of a label: "Stonejaw (12)" gives 12; -1 when there is none.
int TrailingId(const std::string& text) {
    if (text.empty() || text.back() != ')') {
        return -1;
    }
    const std::size_t open = text.rfind('(');
    if (open == std::string::npos) {
        return -1;
    }
    try {
        return std::stoi(text.substr(open + 1));
    } catch (...) {
        return -1;
    }
}

}  // namespace

void GoalRules::Begin(const Zone& zone, int levels) {
    *this = GoalRules();
    // Levels count from 0, so 5 levels put the floor at 4. It must be set before Observe, which
    // compares the player's level with it.
    floor = levels - 1;
    Observe(zone);
}

void GoalRules::Observe(const Zone& zone) {
    const CreatureInfo* me = zone.Player();
    if (me == nullptr) {
        return;
    }
    for (const CreatureInfo& creature : zone.creatures) {
        if (!creature.IsPlayer() && creature.Alive()) {
            // Noted while the creature lives, because the kill entry read later gives only its ID.
            fightsBack[creature.id] = creature.vision >= 2 && !creature.attack.empty();
            strength[creature.id] = creature.lifePoints;
        }
    }
    const std::string mine = CreatureLabel(*me) + kDismantled;
    for (const LogEntry& entry : zone.PlayerLog()) {
        if (entry.action != "KILL" || entry.description.rfind(mine, 0) != 0) {
            continue;
        }
        const int victim = TrailingId(entry.description);
        const auto seen = fightsBack.find(victim);
        // The insert succeeds once per ID, so an entry met again at a later call adds no points.
        if (seen != fightsBack.end() && seen->second && kills.insert(victim).second) {
            killPoints += strength[victim];
        }
    }
    if (!me->Alive()) {
        return;
    }
    deepest = std::max(deepest, me->z);
    if (const SpecialPlace* place = zone.PlaceHere()) {
        places.insert({me->x, me->y, me->z});
        placeKinds[{me->x, me->y, me->z}] = place->name;
        kinds.insert(place->name);
        floorVisited = floorVisited || me->z == floor;
    }
    // Checked last, so that this zone's kills and places already count; once true it stays true.
    home = home || (me->z == 0 && GoalDone());
}

bool GoalRules::Climbs(const std::string& command) {
    return command.size() >= 2 && command[0] == '+' && command[1] != '0';
}

bool GoalRules::Steps(const std::string& command) {
    // Index of the digit: 1 behind a sign, otherwise 0. "+5" and "-5" are steps, a bare "5" is
    // not.
    const std::size_t direction = !command.empty() && (command[0] == '+' || command[0] == '-');
    return command.size() > direction && command[direction] >= '1' && command[direction] <= '9' &&
           (direction == 1 || command[direction] != '5');
}

bool GoalRules::Refused(const std::string& command, const Zone& zone) const {
    return (Climbs(command) && zone.actionPoints < zone.actionCredit) ||
           (engaged && Steps(command));
}

void GoalRules::Commanded(const std::string& command, bool turnRan) {
    // A turn that ran ends the engagement, even if the command was the fight itself.
    engaged = !turnRan && (engaged || command.find("FIGHT") != std::string::npos);
}

// Places count by their depth, kills by the strength of the creature, the deepest level by
// itself; the goal doubles what the way home brought back.
int GoalRules::Score(int turns) const {
    // Depth 5, 40 kill points, one place on level 4 and one kind give 50 + 40 + 40 + 25 = 155;
    // home at turn 200 makes it 310 + 500 + 200 = 1010.
    int score = 10 * deepest + killPoints;
    for (const auto& [place, kind] : placeKinds) {
        score += 10 * std::get<2>(place);
    }
    score += 25 * KindsVisited();
    if (home) {
        score = 2 * score + 500 + std::max(0, 600 - turns) / 2;
    }
    return score;
}
