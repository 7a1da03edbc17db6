// Progress: what the front end follows of a game beyond the zone document: the deepest level
// reached, the special places visited, the goal, the score, and the blow that ended it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/model/zone.h"

// The goal: visit special places of kGoalKinds kinds (a place is a cell and level of the deep),
// one of them on the floor of the Hollow (its lowest level); kill creatures that fight back,
// worth kGoalWorth between them (see KillWorth; each creature counted once); and climb back to
// the village commons, level 0, alive.
inline constexpr int kGoalKinds = 5;
inline constexpr int kGoalWorth = 850;
inline constexpr int kHomeLevel = 0;

// The lowest level of a world of the grid size setting G: it is 5 (G + 1) levels deep.
inline int FloorOfGrid(int gridSize) {
    return 5 * (gridSize + 1) - 1;
}

// The score: kPlaceLevelPoints for every level of depth of every special place visited,
// kKindPoints for every kind of place, kDepthPoints for every level of the deepest one reached,
// the worth of the kills; coming home adds kGoalPoints and kQuickBonus less half a point for
// every turn taken (never below 0).
inline constexpr int kPlaceLevelPoints = 10;
inline constexpr int kKindPoints = 25;
inline constexpr int kDepthPoints = 20;
inline constexpr int kGoalPoints = 1000;
inline constexpr int kQuickBonus = 300;

// How a game ended, if it did.
enum class Ending { None, Died, Returned };

// What a kill of the creature is worth where it stands: its life points on the first level,
// and a share more for every level below it (twice as much on level 1 + kWorthLevelsPerShare,
// three times on the floor of the bundled world), so that going down is the risk taken for
// points. A creature on level 0 or above counts as on the first level.
inline constexpr int kWorthLevelsPerShare = 4;
int KillWorth(const CreatureInfo& creature);

// Whether a creature fights back: it sees (vision 2 or more: vision 1 sees only the level
// above) and has an attack. Only kills of such creatures count for the goal.
bool FightsBack(const CreatureInfo& creature);
// Whether killing this creature (seen alive) would count for the goal: a creature, not the
// player, alive, that fights back. The count of the kills and the marks of the lists both ask.
bool KillCounts(const CreatureInfo& creature);

class Progress {
public:
    using Place = std::tuple<int, int, int>;  // x, y, z

    // A game starts or is loaded: the view as it is holds no news (a kill of the player that a
    // save kept from an older client is history, not this game's end). floor is the lowest
    // level of the world.
    void Begin(const Zone& zone, int floor);
    // The view after a command: a new level, a place visited, a kill, the player dismantled or
    // home.
    void Observe(const Zone& zone);

    Ending End() const;
    bool Dead() const { return !killer.empty() || lifeGone; }
    // The label of the creature that dismantled the player ("Stonejaw (12)"), "" if unknown.
    const std::string& Killer() const { return killer; }
    int Deepest() const { return deepest; }
    int Floor() const { return floor; }
    int PlacesVisited() const { return static_cast<int>(places.size()); }
    bool Visited(int x, int y, int z) const { return places.count({x, y, z}) > 0; }
    int KindsVisited() const { return static_cast<int>(kinds.size()); }
    bool KindVisited(const std::string& kind) const { return kinds.count(kind) > 0; }
    bool FloorVisited() const { return floorVisited; }
    // The creatures that fought back which the player killed, and what they were worth.
    int Kills() const { return static_cast<int>(kills.size()); }
    // Whether a kill of the creature counts already: another kill of it is worth nothing.
    bool Counted(int id) const { return kills.count(id) > 0; }
    // The creatures the player beat down that stood up again (a healer regenerates back above 0
    // at the end of a turn), as the last view showed them: "Sapwight (12)".
    const std::vector<std::string>& Risen() const { return risen; }
    int Worth() const;
    // Whether killing this creature now adds to the kills: one that counts and is not yet
    // counted (a creature that rose again after its kill counts once).
    bool KillWouldCount(const CreatureInfo& creature) const {
        return KillCounts(creature) && kills.count(creature.id) == 0;
    }
    // What killing the creature now adds to the worth of the kills: 0 unless it would count.
    int WorthIfKilled(const CreatureInfo& creature) const {
        return KillWouldCount(creature) ? KillWorth(creature) : 0;
    }
    // Everything but the way home is done.
    bool GoalDone() const;
    bool GoalReached() const { return returned; }
    int Score(int turns) const;

    // The note kept beside a save ("NAME.sav.progress"), so that a loaded game keeps its goal.
    bool WriteNote(const std::filesystem::path& saveFile) const;
    // Reads the note back into this progress; false (and nothing changed) when there is none.
    bool ReadNote(const std::filesystem::path& saveFile);
    static std::filesystem::path NoteFile(const std::filesystem::path& saveFile);

private:
    void CountKills(const Zone& zone, const CreatureInfo& player);
    void FollowDowned(const Zone& zone);

    std::set<std::string> oldKills;       // KILL entries naming the player when the game began
    std::map<Place, std::string> places;  // the kind of every place visited
    std::set<std::string> kinds;
    std::map<int, int> fighters;           // the creatures seen that fight back, by ID: their
                                           // worth where they were seen last
    std::map<int, int> kills;              // the kills that count, by ID: their worth
    std::set<std::string> ownKillEntries;  // the player's KILL entries seen so far
    std::set<int> downed;                  // beaten down by the player and not seen up since
    std::vector<std::string> risen;
    std::string killer;
    bool lifeGone = false;
    bool returned = false;
    bool floorVisited = false;
    int deepest = 0;
    int floor = 0;
};

// The goal as it stands: "Kinds of place 3 of 5, the floor (level 9) not yet; kills that
// fought back 4, worth 61 of 150."
std::string GoalLine(const Progress& progress);
// The first words of a new game: what it takes to win.
std::string NewGameGoalLine(const Progress& progress);

// A player dismantled once stays dead, whatever the end of the turn did: its life is shown as 0
// at most (the regeneration of the turn it died in may have raised it above 0 again).
void ShowAsDead(Zone& zone);

// The label the killer's KILL entry gives, when the entry says the player was dismantled.
std::optional<std::string> KillerOf(const LogEntry& entry, const CreatureInfo& player);
