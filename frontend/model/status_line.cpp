// The status line's parts.
#include "frontend/model/status_line.h"

std::vector<std::string> StatusParts(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                                     const Progress* progress) {
    const CreatureInfo* player = zone.Player();
    if (!zone.hasGame || player == nullptr) {
        return {"No game is running"};
    }
    const auto n = [](int value) { return std::to_string(value); };
    std::vector<std::string> parts = {
        "Level " + n(player->z) + " at " + n(player->x) + "," + n(player->y),
        "LP " + n(player->curLifePoints) + "/" + n(player->lifePoints),
        "AP " + n(zone.actionPoints) + "/" + n(zone.actionCredit),
        progress != nullptr ? "Kills " + n(progress->Kills()) + " (" + n(progress->Worth()) + "/" +
                                  n(kGoalWorth) + ")"
                            : "Kills " + n(player->kills),
        "Turn " + n(turn),
    };
    if (progress != nullptr) {
        parts.push_back("Kinds " + n(progress->KindsVisited()) + "/" + n(kGoalKinds) +
                        (progress->FloorVisited() ? "+floor" : ""));
    }
    if (seed) {
        parts.push_back("Seed " + std::to_string(*seed));
    }
    return parts;
}
