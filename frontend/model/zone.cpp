// The zone info document read with pugixml into a Zone.
#include "frontend/model/zone.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Whole numbers of the document; text that is no number reads as 0.
int Number(const pugi::xml_node& node, const char* name) {
    const std::string text = node.child(name).text().get();
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') {
        ++begin;
    }
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

std::string Text(const pugi::xml_node& node, const char* name) {
    return node.child(name).text().get();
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

ZoneCell ReadCell(const pugi::xml_node& area) {
    ZoneCell cell;
    cell.x = Number(area, "x");
    cell.y = Number(area, "y");
    for (const pugi::xml_node& id : area.children("id")) {
        cell.creatureIds.push_back(id.text().as_int());
    }
    // Each Special is followed by its SpecialDesc.
    for (const pugi::xml_node& special : area.children("Special")) {
        SpecialPlace place;
        SplitLevelName(special.text().get(), place.z, place.name);
        const pugi::xml_node description = special.next_sibling();
        if (std::string(description.name()) == "SpecialDesc") {
            place.description = description.text().get();
        }
        cell.specials.push_back(std::move(place));
    }
    return cell;
}

CreatureInfo ReadCreature(const pugi::xml_node& info) {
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

LogEntry ReadEvent(const pugi::xml_node& event) {
    return {Number(event, "ID"), Text(event, "Date"), Text(event, "Action"),
            Text(event, "Description")};
}

Zone ReadZone(const pugi::xml_node& root) {
    Zone zone;
    zone.hasGame = !root.child("GridRect").empty();
    if (!zone.hasGame) {
        return zone;
    }
    zone.vision = Number(root, "Vision");
    const pugi::xml_node rect = root.child("GridRect");
    zone.rectX = Number(rect, "x");
    zone.rectY = Number(rect, "y");
    zone.rectW = Number(rect, "w");
    zone.rectH = Number(rect, "h");
    ReadActionPoints(Text(root, "AP"), zone.actionPoints, zone.actionCredit);
    for (const pugi::xml_node& area : root.children("Area")) {
        zone.cells.push_back(ReadCell(area));
    }
    for (const pugi::xml_node& info : root.children("INFO")) {
        zone.creatures.push_back(ReadCreature(info));
    }
    for (const pugi::xml_node& event : root.child("EventLog").children("Event")) {
        zone.events.push_back(ReadEvent(event));
    }
    for (const pugi::xml_node& action : root.child("ActionList").children("PlayerAction")) {
        if (Text(action, "Label") != "Fight") {
            continue;
        }
        for (const pugi::xml_node& target : action.children("TargetID")) {
            zone.fightTargets.push_back(target.text().as_int());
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

std::vector<int> Zone::Opponents() const {
    const CreatureInfo* player = Player();
    std::vector<int> opponents;
    for (int id : fightTargets) {
        if (player == nullptr || id != player->id) {
            opponents.push_back(id);
        }
    }
    return opponents;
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

std::vector<LogEntry> Zone::EventsNewestFirst() const {
    std::vector<LogEntry> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(), [](const LogEntry& a, const LogEntry& b) {
        return SortableDate(a.date) > SortableDate(b.date);
    });
    return sorted;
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
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("the zone document is not valid XML (") + parsed.description() +
                " at offset " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("ZoneInfo");
    if (root.empty()) {
        error = "the zone document has no ZoneInfo element";
        return std::nullopt;
    }
    return ReadZone(root);
}

std::optional<Zone> LoadZone(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the zone document " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseZone(text.str(), error);
}
