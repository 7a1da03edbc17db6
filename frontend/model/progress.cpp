// Progress: the depth, the places, the goal and the end of a game, and its note beside a save.
#include "frontend/model/progress.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "frontend/model/event_log.h"

namespace {

constexpr const char* kNoteExtension = ".progress";
// A note is a few lines; one larger than this was not written by the front end.
constexpr std::uintmax_t kMaxNoteBytes = std::uintmax_t{64} * 1024;
// Levels and cells of a note lie within the largest grid a game can have.
constexpr int kMaxNoteCoordinate = 100'000;

// A kill is worth a few times the creature's life points, which no creature of a game comes
// near.
constexpr int kMaxNoteWorth = 100'000;

bool InNoteRange(int value) {
    return value >= 0 && value <= kMaxNoteCoordinate;
}

std::string EntryKey(const LogEntry& entry) {
    return std::to_string(entry.ownerId) + "|" + entry.date + "|" + entry.description;
}

// The ID of the creature a KILL entry of the player names as its victim.
std::optional<int> OwnKillVictim(const LogEntry& entry, const CreatureInfo& player) {
    if (entry.ownerId != player.id) {
        return std::nullopt;
    }
    const LogEvent event = ReadLogEvent(entry);
    if (event.kind != LogEvent::Kind::Kill || event.actor != CreatureLabel(player)) {
        return std::nullopt;
    }
    return IdOfLabel(event.target);
}

}  // namespace

std::optional<std::string> KillerOf(const LogEntry& entry, const CreatureInfo& player) {
    LogEvent event = ReadLogEvent(entry);
    if (event.kind != LogEvent::Kind::Kill || event.target != CreatureLabel(player)) {
        return std::nullopt;
    }
    return std::move(event.actor);
}

std::string NewGameGoalLine(const Progress& progress) {
    return "A new game begins: " + std::to_string(kGoalKinds) + " kinds of place, one on level " +
           std::to_string(progress.Floor()) + ", kills worth " + std::to_string(kGoalWorth) +
           ", home.";
}

std::string GoalLine(const Progress& progress) {
    const auto n = [](int value) { return std::to_string(value); };
    return "Kinds of place " + n(progress.KindsVisited()) + " of " + n(kGoalKinds) +
           ", the floor (level " + n(progress.Floor()) + ") " +
           (progress.FloorVisited() ? "reached" : "not yet") + "; kills that fought back " +
           n(progress.Kills()) + ", worth " + n(progress.Worth()) + " of " + n(kGoalWorth) + ".";
}

int KillWorth(const CreatureInfo& creature) {
    const std::int64_t below = std::clamp(creature.z, 1, kMaxNoteCoordinate) - 1;
    const std::int64_t worth =
        std::int64_t{creature.lifePoints} * (kWorthLevelsPerShare + below) / kWorthLevelsPerShare;
    return static_cast<int>(std::clamp<std::int64_t>(worth, 0, kMaxNoteWorth));
}

bool FightsBack(const CreatureInfo& creature) {
    return creature.vision >= 2 && !creature.attack.empty();
}

bool KillCounts(const CreatureInfo& creature) {
    return !creature.IsPlayer() && creature.Alive() && FightsBack(creature);
}

void Progress::Begin(const Zone& zone, int lowestLevel) {
    *this = Progress();
    floor = lowestLevel;
    const CreatureInfo* player = zone.Player();
    if (player == nullptr) {
        return;
    }
    for (const LogEntry& entry : zone.events) {
        if (KillerOf(entry, *player)) {
            oldKills.insert(EntryKey(entry));
        }
        if (OwnKillVictim(entry, *player)) {
            ownKillEntries.insert(EntryKey(entry));
        }
    }
    Observe(zone);
}

void Progress::Observe(const Zone& zone) {
    risen.clear();
    const CreatureInfo* player = zone.Player();
    if (player == nullptr || End() != Ending::None) {
        return;
    }
    // The kills of this view first: a blow with the last points of a turn may kill a creature
    // in the very view whose turn then kills the player.
    CountKills(zone, *player);
    FollowDowned(zone);
    for (const LogEntry& entry : zone.events) {
        const std::optional<std::string> by = KillerOf(entry, *player);
        if (by && oldKills.count(EntryKey(entry)) == 0) {
            killer = *by;
            return;
        }
    }
    if (!player->Alive()) {
        lifeGone = true;
        return;
    }
    deepest = std::max(deepest, player->z);
    if (const SpecialPlace* place = zone.PlaceHere()) {
        places[{player->x, player->y, player->z}] = place->name;
        kinds.insert(place->name);
        floorVisited = floorVisited || player->z == floor;
    }
    returned = player->z == kHomeLevel && GoalDone();
}

// Every creature in sight that fights back is remembered with its worth, so that the player's
// KILL entries can be counted when the victim is gone from the view; a victim counts once,
// however often its corpse is struck.
void Progress::CountKills(const Zone& zone, const CreatureInfo& player) {
    for (const CreatureInfo& creature : zone.creatures) {
        if (KillCounts(creature)) {
            fighters[creature.id] = KillWorth(creature);
        }
    }
    for (const LogEntry& entry : zone.events) {
        const std::optional<int> victim = OwnKillVictim(entry, player);
        if (!victim) {
            continue;
        }
        if (ownKillEntries.insert(EntryKey(entry)).second) {
            downed.insert(*victim);
        }
        const auto fighter = fighters.find(*victim);
        if (fighter != fighters.end()) {
            kills.emplace(fighter->first, fighter->second);
        }
    }
}

// A creature beaten down is alive again once a view shows it with life points: the kill entry
// of this very view may have been followed by the regeneration at the end of the turn.
void Progress::FollowDowned(const Zone& zone) {
    for (const CreatureInfo& creature : zone.creatures) {
        if (!creature.IsPlayer() && creature.Alive() && downed.erase(creature.id) > 0) {
            risen.push_back(CreatureLabel(creature));
        }
    }
}

void ShowAsDead(Zone& zone) {
    for (CreatureInfo& creature : zone.creatures) {
        if (creature.IsPlayer()) {
            creature.curLifePoints = std::min(creature.curLifePoints, 0);
        }
    }
}

int Progress::Worth() const {
    int worth = 0;
    for (const auto& [id, points] : kills) {
        worth += points;
    }
    return worth;
}

bool Progress::GoalDone() const {
    return KindsVisited() >= kGoalKinds && floorVisited && Worth() >= kGoalWorth;
}

Ending Progress::End() const {
    return Dead() ? Ending::Died : returned ? Ending::Returned : Ending::None;
}

int Progress::Score(int turns) const {
    // Counted wide and clamped: a score never wraps, whatever a note or a view held.
    std::int64_t score =
        std::int64_t{kKindPoints} * KindsVisited() + std::int64_t{kDepthPoints} * deepest + Worth();
    for (const auto& [place, kind] : places) {
        score += std::int64_t{kPlaceLevelPoints} * std::get<2>(place);
    }
    if (returned) {
        score += kGoalPoints + std::max(0, kQuickBonus - turns / 2);
    }
    return static_cast<int>(std::clamp<std::int64_t>(score, 0, std::numeric_limits<int>::max()));
}

std::filesystem::path Progress::NoteFile(const std::filesystem::path& saveFile) {
    return saveFile.string() + kNoteExtension;
}

// "deepest 3" on the first line, then "floor 9", one "place X Y Z KIND" line per place visited
// and one "kill ID WORTH" line per kill that counts.
bool Progress::WriteNote(const std::filesystem::path& saveFile) const {
    std::ofstream out(NoteFile(saveFile), std::ios::binary | std::ios::trunc);
    out << "deepest " << deepest << "\n";
    out << "floor " << floor << "\n";
    for (const auto& [place, kind] : places) {
        const auto& [x, y, z] = place;
        out << "place " << x << " " << y << " " << z << " " << kind << "\n";
    }
    for (const auto& [id, worth] : kills) {
        out << "kill " << id << " " << worth << "\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

// Notes of older clients hold no floor, no kinds and no kills: what they hold is kept.
bool Progress::ReadNote(const std::filesystem::path& saveFile) {
    const std::filesystem::path note = NoteFile(saveFile);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(note, error);
    if (error || size > kMaxNoteBytes) {
        return false;  // missing, or larger than any note written: damaged
    }
    std::ifstream in(note, std::ios::binary);
    std::string line;
    std::string word;
    int depth = 0;
    if (!std::getline(in, line) || !(std::istringstream(line) >> word >> depth) ||
        word != "deepest" || !InNoteRange(depth)) {
        return false;
    }
    std::map<Place, std::string> readPlaces;
    std::map<int, int> readKills;
    std::optional<int> readFloor;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields >> word;
        int x = 0;
        int y = 0;
        int z = 0;
        if (word == "place" && fields >> x >> y >> z && InNoteRange(x) && InNoteRange(y) &&
            InNoteRange(z)) {
            std::string kind;
            fields >> kind;
            readPlaces[{x, y, z}] = kind;
        } else if (word == "kill" && fields >> x >> y && y >= 0 && y <= kMaxNoteWorth) {
            readKills[x] = y;
        } else if (word == "floor" && fields >> x && InNoteRange(x)) {
            readFloor = x;
        } else {
            return false;
        }
    }
    deepest = std::max(deepest, depth);
    floor = readFloor.value_or(floor);
    for (const auto& [place, kind] : readPlaces) {
        places[place] = kind;
        if (!kind.empty()) {
            kinds.insert(kind);
        }
        floorVisited = floorVisited || std::get<2>(place) == floor;
    }
    kills.insert(readKills.begin(), readKills.end());
    return true;
}
