// Progress: what the front end follows of a game beyond the zone document: the deepest level
// reached, the special places visited, the goal, the score, and the blow that ended it.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "frontend/model/zone.h"

// The goal of the bundled game: visit this many special places of the deep (a cell and level
// each), kill this many creatures, and climb back to the village commons, level 0, alive.
inline constexpr int kGoalPlaces = 3;
inline constexpr int kGoalKills = 3;
inline constexpr int kHomeLevel = 0;

// The score: kPlacePoints for every special place visited, kDepthPoints for every level of the
// deepest one reached, kKillPoints for every kill; reaching the goal adds kGoalPoints and a
// bonus of kQuickBonus less one point for every turn taken (never below 0).
inline constexpr int kPlacePoints = 100;
inline constexpr int kDepthPoints = 50;
inline constexpr int kKillPoints = 10;
inline constexpr int kGoalPoints = 1000;
inline constexpr int kQuickBonus = 500;

// How a game ended, if it did.
enum class Ending { None, Died, Returned };

class Progress {
public:
    using Place = std::tuple<int, int, int>;  // x, y, z

    // A game starts or is loaded: the view as it is holds no news (a kill of the player that a
    // save kept from an older client is history, not this game's end).
    void Begin(const Zone& zone);
    // The view after a command: a new level, a place visited, the player dismantled or home.
    void Observe(const Zone& zone);

    Ending End() const;
    bool Dead() const { return !killer.empty() || lifeGone; }
    // The label of the creature that dismantled the player ("Stonejaw (12)"), "" if unknown.
    const std::string& Killer() const { return killer; }
    int Deepest() const { return deepest; }
    int PlacesVisited() const { return static_cast<int>(places.size()); }
    bool Visited(int x, int y, int z) const { return places.count({x, y, z}) > 0; }
    bool GoalReached() const { return returned; }
    int Score(int kills, int turns) const;

    // The note kept beside a save ("NAME.sav.progress"), so that a loaded game keeps its goal.
    bool WriteNote(const std::filesystem::path& saveFile) const;
    // Reads the note back into this progress; false (and nothing changed) when there is none.
    bool ReadNote(const std::filesystem::path& saveFile);
    static std::filesystem::path NoteFile(const std::filesystem::path& saveFile);

private:
    std::set<std::string> oldKills;  // KILL entries naming the player when the game began
    std::set<Place> places;
    std::string killer;
    bool lifeGone = false;
    bool returned = false;
    int deepest = 0;
};

// The label the killer's KILL entry gives, when the entry says the player was dismantled.
std::optional<std::string> KillerOf(const LogEntry& entry, const CreatureInfo& player);
