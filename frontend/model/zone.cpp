// The zone info document read with the model's own XML reader into a Zone.
#include "frontend/model/zone.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "frontend/model/xml_tree.h"

namespace {

// A whole number at the start of text (blanks before it skipped); text that is no number reads
// as 0.
int NumberOf(std::string_view text) {
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') {
        ++begin;
    }
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

int Number(const XmlElement& node, const char* name) {
    const XmlElement* child = node.Child(name);
    return child != nullptr ? NumberOf(child->text) : 0;
}

// The text of the first child of that name, taken out of the tree (it is read once).
std::string Text(XmlElement& node, const char* name) {
    XmlElement* child = node.Child(name);
    return child != nullptr ? std::move(child->text) : std::string();
}

// "n:3 Old well" gives 3 and "Old well".
void SplitLevelName(const std::string& text, int& z, std::string& name) {
    z = 0;
    name = text;
    if (text.rfind("n:", 0) != 0) {
        return;
    }
    const std::size_t blank = text.find(' ');
    const std::string level = text.substr(2, blank == std::string::npos ? blank : blank - 2);
    std::from_chars(level.data(), level.data() + level.size(), z);
    name = blank == std::string::npos ? "" : text.substr(blank + 1);
}

// "5 / 6 Action Points"
void ReadActionPoints(const std::string& text, int& left, int& credit) {
    std::istringstream in(text);
    char slash = 0;
    left = 0;
    credit = 0;
    if (in >> left && in >> slash && slash == '/') {
        in >> credit;
    }
}

ZoneCell ReadCell(XmlElement& area) {
    ZoneCell cell;
    cell.x = Number(area, "x");
    cell.y = Number(area, "y");
    // Each Special is followed by its SpecialDesc.
    const XmlElement* previous = nullptr;
    for (XmlElement& child : area.children) {
        if (child.name == "id") {
            cell.creatureIds.push_back(NumberOf(child.text));
        } else if (child.name == "Special") {
            SpecialPlace place;
            SplitLevelName(child.text, place.z, place.name);
            cell.specials.push_back(std::move(place));
        } else if (child.name == "SpecialDesc" && previous != nullptr &&
                   previous->name == "Special") {
            cell.specials.back().description = std::move(child.text);
        }
        previous = &child;
    }
    return cell;
}

CreatureInfo ReadCreature(XmlElement& info) {
    CreatureInfo c;
    c.id = Number(info, "ID");
    int nameLevel = 0;
    SplitLevelName(Text(info, "Name"), nameLevel, c.name);
    c.type = Number(info, "Type");
    c.x = Number(info, "X");
    c.y = Number(info, "Y");
    c.z = Number(info, "Z");
    c.description = Text(info, "Description");
    c.vision = Number(info, "Vision");
    c.attack = Text(info, "Attack");
    c.damage = Text(info, "Damage");
    c.dodging = Text(info, "Dodging");
    c.regeneration = Text(info, "Regenate");
    c.armor = Text(info, "Armor");
    c.lifePoints = Number(info, "LifePoints");
    c.curLifePoints = Number(info, "CurLifePoints");
    c.level = Number(info, "Level");
    c.pxp = Number(info, "pxp");
    c.xp = Number(info, "xp");
    c.ip = Number(info, "ip");
    c.kills = Number(info, "NrKill");
    return c;
}

LogEntry ReadEvent(XmlElement& event) {
    return {Number(event, "ID"), Text(event, "Date"), Text(event, "Action"),
            Text(event, "Description")};
}

// Reads the texts out of the tree (moved, not copied): each is read once.
Zone ReadZone(XmlElement& root) {
    Zone zone;
    const XmlElement* rect = root.Child("GridRect");
    zone.hasGame = rect != nullptr;
    if (!zone.hasGame) {
        return zone;
    }
    zone.vision = Number(root, "Vision");
    zone.rectX = Number(*rect, "x");
    zone.rectY = Number(*rect, "y");
    zone.rectW = Number(*rect, "w");
    zone.rectH = Number(*rect, "h");
    ReadActionPoints(Text(root, "AP"), zone.actionPoints, zone.actionCredit);
    for (XmlElement& child : root.children) {
        if (child.name == "Area") {
            zone.cells.push_back(ReadCell(child));
        } else if (child.name == "INFO") {
            zone.creatures.push_back(ReadCreature(child));
        }
    }
    if (XmlElement* log = root.Child("EventLog")) {
        zone.events.reserve(log->children.size());
        for (XmlElement& event : log->children) {
            if (event.name == "Event") {
                zone.events.push_back(ReadEvent(event));
            }
        }
    }
    if (XmlElement* actions = root.Child("ActionList")) {
        for (XmlElement& action : actions->children) {
            if (action.name != "PlayerAction" || Text(action, "Label") != "Fight") {
                continue;
            }
            for (const XmlElement& target : action.children) {
                if (target.name == "TargetID") {
                    zone.fightTargets.push_back(NumberOf(target.text));
                }
            }
        }
    }
    return zone;
}

}  // namespace

const CreatureInfo* Zone::Player() const {
    for (const CreatureInfo& creature : creatures) {
        if (creature.IsPlayer()) {
            return &creature;
        }
    }
    return nullptr;
}

const CreatureInfo* Zone::Creature(int id) const {
    for (const CreatureInfo& creature : creatures) {
        if (creature.id == id) {
            return &creature;
        }
    }
    return nullptr;
}

const ZoneCell* Zone::Cell(int x, int y) const {
    for (const ZoneCell& cell : cells) {
        if (cell.x == x && cell.y == y) {
            return &cell;
        }
    }
    return nullptr;
}

const SpecialPlace* Zone::PlaceHere() const {
    const CreatureInfo* player = Player();
    const ZoneCell* cell = player != nullptr ? Cell(player->x, player->y) : nullptr;
    if (cell == nullptr) {
        return nullptr;
    }
    for (const SpecialPlace& place : cell->specials) {
        if (place.z == player->z) {
            return &place;
        }
    }
    return nullptr;
}

std::vector<const CreatureInfo*> Zone::Others() const {
    std::vector<const CreatureInfo*> others;
    for (const CreatureInfo& creature : creatures) {
        if (!creature.IsPlayer()) {
            others.push_back(&creature);
        }
    }
    return others;
}

namespace {

// The fight targets other than the player whose life is above 0 (up) or not (down).
std::vector<int> TargetsThatAre(const Zone& zone, bool up) {
    const CreatureInfo* player = zone.Player();
    std::vector<int> targets;
    for (int id : zone.fightTargets) {
        const CreatureInfo* creature = zone.Creature(id);
        // A target without its INFO block is taken as it is listed: the library offers it.
        const bool alive = creature == nullptr || creature->Alive();
        if ((player == nullptr || id != player->id) && alive == up) {
            targets.push_back(id);
        }
    }
    return targets;
}

}  // namespace

std::vector<int> Zone::Opponents() const {
    return TargetsThatAre(*this, true);
}

std::vector<int> Zone::Downed() const {
    return TargetsThatAre(*this, false);
}

std::vector<LogEntry> Zone::PlayerLog() const {
    const CreatureInfo* player = Player();
    std::vector<LogEntry> log;
    for (const LogEntry& entry : events) {
        if (player != nullptr && entry.ownerId == player->id) {
            log.push_back(entry);
        }
    }
    return log;
}

std::vector<std::size_t> Zone::EventOrderNewestFirst() const {
    // Each entry's date made a number once, in the order of SortableDate (a malformed date
    // first), not a text at every comparison.
    std::vector<std::uint64_t> dates;
    dates.reserve(events.size());
    for (const LogEntry& entry : events) {
        dates.push_back(SortableDateNumber(entry.date));
    }
    std::vector<std::size_t> order(events.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return dates[a] > dates[b]; });
    return order;
}

std::vector<LogEntry> Zone::EventsNewestFirst() const {
    std::vector<LogEntry> sorted;
    sorted.reserve(events.size());
    for (const std::size_t index : EventOrderNewestFirst()) {
        sorted.push_back(events[index]);
    }
    return sorted;
}

std::uint64_t SortableDateNumber(const std::string& date) {
    // MM/DD/YY HH:MM:SS read in the order YY MM DD HH MM SS, as SortableDate puts them.
    static constexpr std::size_t kDigits[] = {6, 7, 0, 1, 3, 4, 9, 10, 12, 13, 15, 16};
    if (date.size() != 17) {
        return 0;
    }
    std::uint64_t number = 0;
    for (const std::size_t at : kDigits) {
        const char c = date[at];
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // One more than a malformed date, which is 0 and sorts first as SortableDate's "" does.
    return number + 1;
}

std::string SortableDate(const std::string& date) {
    // MM/DD/YY HH:MM:SS
    constexpr std::size_t kLength = 17;
    if (date.size() != kLength) {
        return "";
    }
    return date.substr(6, 2) + date.substr(0, 2) + date.substr(3, 2) + date.substr(9, 2) +
           date.substr(12, 2) + date.substr(15, 2);
}

std::optional<Zone> ParseZone(const std::string& text, std::string& error) {
    std::string why;
    std::optional<XmlElement> root = ParseXml(text, why);
    if (!root) {
        error = "the zone document is not valid XML (" + why + ")";
        return std::nullopt;
    }
    if (root->name != "ZoneInfo") {
        error = "the zone document has no ZoneInfo element";
        return std::nullopt;
    }
    return ReadZone(*root);
}

std::optional<Zone> LoadZone(const std::filesystem::path& file, std::string& error) {
    // Read at once by its size: a stream copied into a string goes character by character, which
    // at the hundreds of kilobytes of a long game is most of a turn in the browser.
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(file, failure);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, failure) : 0;
    std::ifstream in(file, std::ios::binary);
    std::string text(failure ? 0 : static_cast<std::size_t>(size), '\0');
    if (!regular || failure || !in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read the zone document " + file.string();
        return std::nullopt;
    }
    return ParseZone(text, error);
}
