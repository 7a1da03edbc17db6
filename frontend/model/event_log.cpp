// Creature labels, entry kinds and log rows.
#include "frontend/model/event_log.h"

#include <array>

std::string CreatureLabel(const CreatureInfo& creature) {
    return creature.name + " (" + std::to_string(creature.id) + ")";
}

LogKind KindOfAction(const std::string& action) {
    struct Entry {
        const char* action;
        LogKind kind;
    };
    // The categories the library logs.
    static constexpr std::array kKinds = {
        Entry{"KILL", LogKind::Kill},         Entry{"ATTACK", LogKind::Attack},
        Entry{"COMBAT", LogKind::Combat},     Entry{"MOVE TO", LogKind::Movement},
        Entry{"MOVEMENT", LogKind::Movement}, Entry{"NOTHING", LogKind::Idle},
    };
    for (const Entry& entry : kKinds) {
        if (action == entry.action) {
            return entry.kind;
        }
    }
    return LogKind::Other;
}

std::string LogRow(const LogEntry& entry, const Zone* zone) {
    // The time of day alone: the date part is the same for a whole session.
    const std::string time = entry.date.size() > 9 ? entry.date.substr(9) : entry.date;
    std::string owner;
    const CreatureInfo* creature = zone != nullptr ? zone->Creature(entry.ownerId) : nullptr;
    std::string ownId =
        "(";  // appended to: GCC 12 warns wrongly about "(" + std::to_string(...) at -O3
    ownId += std::to_string(entry.ownerId) + ")";
    if (creature != nullptr && entry.description.find(ownId) == std::string::npos) {
        owner = CreatureLabel(*creature) + ": ";
    }
    return time + " " + entry.action + " " + owner + entry.description;
}
