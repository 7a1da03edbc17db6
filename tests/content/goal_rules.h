// GoalRules: the goal with risk, followed beside a game session: the kinds of special place
// visited, the floor of the Hollow, the kills of creatures that fight back (each counted once),
// the climb that takes a whole turn, and the score.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "frontend/model/session.h"

inline constexpr int kGoalKinds = 5;
inline constexpr int kGoalWorth = 150;

class GoalRules {
public:
    using Place = std::tuple<int, int, int>;

    void Begin(const Zone& zone, int levels);
    void Observe(const Zone& zone);
    // A command the rules refuse before it costs: a climb without all action points, a step
    // in the turn in which the player fought.
    bool Refused(const std::string& command, const Zone& zone) const;
    static bool Climbs(const std::string& command);
    static bool Steps(const std::string& command);
    // The player's part of the turn: a fight locks it in its cell until the turn ends.
    void Commanded(const std::string& command, bool turnRan);

    bool Visited(int x, int y, int z) const { return places.count({x, y, z}) > 0; }
    bool KindVisited(const std::string& kind) const { return kinds.count(kind) > 0; }
    int KindsVisited() const { return static_cast<int>(kinds.size()); }
    int Floor() const { return floor; }
    bool FloorVisited() const { return floorVisited; }
    int FighterKills() const { return static_cast<int>(kills.size()); }
    bool GoalDone() const {
        return KindsVisited() >= kGoalKinds && floorVisited && killPoints >= kGoalWorth;
    }
    int Worth() const { return killPoints; }
    bool Home() const { return home; }
    int Score(int turns) const;

private:
    std::set<Place> places;
    std::map<Place, std::string> placeKinds;
    std::set<std::string> kinds;
    std::map<int, bool> fightsBack;  // by ID, as last seen
    std::map<int, int> strength;     // by ID: life points at most, as last seen
    std::set<int> kills;
    int killPoints = 0;
    int floor = 0;
    int deepest = 0;
    bool floorVisited = false;
    bool home = false;
    bool engaged = false;
};
