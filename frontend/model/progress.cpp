// Progress: the depth, the places, the goal and the end of a game, and its note beside a save.
#include "frontend/model/progress.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontend/model/event_log.h"

namespace {

constexpr const char* kNoteExtension = ".progress";

std::string EntryKey(const LogEntry& entry) {
    return std::to_string(entry.ownerId) + "|" + entry.date + "|" + entry.description;
}

}  // namespace

std::optional<std::string> KillerOf(const LogEntry& entry, const CreatureInfo& player) {
    LogEvent event = ReadLogEvent(entry);
    if (event.kind != LogEvent::Kind::Kill || event.target != CreatureLabel(player)) {
        return std::nullopt;
    }
    return std::move(event.actor);
}

void Progress::Begin(const Zone& zone) {
    *this = Progress();
    const CreatureInfo* player = zone.Player();
    if (player == nullptr) {
        return;
    }
    for (const LogEntry& entry : zone.events) {
        if (KillerOf(entry, *player)) {
            oldKills.insert(EntryKey(entry));
        }
    }
    Observe(zone);
}

void Progress::Observe(const Zone& zone) {
    const CreatureInfo* player = zone.Player();
    if (player == nullptr || End() != Ending::None) {
        return;
    }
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
    if (zone.PlaceHere() != nullptr) {
        places.insert({player->x, player->y, player->z});
    }
    returned =
        player->z == kHomeLevel && PlacesVisited() >= kGoalPlaces && player->kills >= kGoalKills;
}

Ending Progress::End() const {
    return Dead() ? Ending::Died : returned ? Ending::Returned : Ending::None;
}

int Progress::Score(int kills, int turns) const {
    int score = kPlacePoints * PlacesVisited() + kDepthPoints * deepest + kKillPoints * kills;
    if (returned) {
        score += kGoalPoints + std::max(0, kQuickBonus - turns);
    }
    return score;
}

std::filesystem::path Progress::NoteFile(const std::filesystem::path& saveFile) {
    return saveFile.string() + kNoteExtension;
}

// "deepest 3" on the first line, then one "place X Y Z" line per place visited.
bool Progress::WriteNote(const std::filesystem::path& saveFile) const {
    std::ofstream out(NoteFile(saveFile), std::ios::binary | std::ios::trunc);
    out << "deepest " << deepest << "\n";
    for (const auto& [x, y, z] : places) {
        out << "place " << x << " " << y << " " << z << "\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

bool Progress::ReadNote(const std::filesystem::path& saveFile) {
    std::ifstream in(NoteFile(saveFile), std::ios::binary);
    std::string line;
    std::string word;
    int depth = 0;
    if (!std::getline(in, line) || !(std::istringstream(line) >> word >> depth) ||
        word != "deepest" || depth < 0) {
        return false;
    }
    std::set<Place> read;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int x = 0;
        int y = 0;
        int z = 0;
        if (!(fields >> word >> x >> y >> z) || word != "place") {
            return false;
        }
        read.insert({x, y, z});
    }
    deepest = std::max(deepest, depth);
    places.insert(read.begin(), read.end());
    return true;
}
