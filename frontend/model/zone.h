// Zone: what the player sees, read from the zone info document that GenZoneInfo writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A special place of a cell, on one level of the range searched.
struct SpecialPlace {
    int z = 0;
    std::string name;
    std::string description;
};

// One cell of the rectangle: the creatures standing in its column (any level), its special
// places lowest level first.
struct ZoneCell {
    int x = 0;
    int y = 0;
    std::vector<int> creatureIds;
    std::vector<SpecialPlace> specials;
};

// The INFO element of one visible creature (the player included).
struct CreatureInfo {
    int id = 0;
    std::string name;  // without its "n:Z " level prefix
    int type = 0;      // 0 plain actor, 1 bot, 2 player
    int x = 0;
    int y = 0;
    int z = 0;
    std::string description;
    int vision = 0;
    std::string attack;  // dice formulas: "2 D6 + 3", " + 3", ""
    std::string damage;
    std::string dodging;
    std::string regeneration;
    std::string armor;
    int lifePoints = 0;
    int curLifePoints = 0;
    int level = 0;
    int pxp = 0;
    int xp = 0;
    int ip = 0;
    int kills = 0;

    static constexpr int kPlayerType = 2;
    bool IsPlayer() const { return type == kPlayerType; }
    bool Alive() const { return curLifePoints > 0; }
};

// One entry of a creature's event log.
struct LogEntry {
    int ownerId = 0;
    std::string date;  // MM/DD/YY HH:MM:SS, local time
    std::string action;
    std::string description;
};

struct Zone {
    // False for the empty document the library writes while no game runs.
    bool hasGame = false;
    int vision = 0;
    int rectX = 0;
    int rectY = 0;
    int rectW = -1;  // the rectangle holds rectW + 1 columns and rectH + 1 rows
    int rectH = -1;
    int actionPoints = 0;
    int actionCredit = 0;
    std::vector<ZoneCell> cells;
    std::vector<CreatureInfo> creatures;  // nearest first, the player last of its own cell
    std::vector<LogEntry> events;         // per creature in the order above, each newest first
    std::vector<int> fightTargets;        // the player itself included, last

    const CreatureInfo* Player() const;
    const CreatureInfo* Creature(int id) const;
    const ZoneCell* Cell(int x, int y) const;
    // The special place of the player's own cell and level, if there is one.
    const SpecialPlace* PlaceHere() const;
    // The visible creatures other than the player.
    std::vector<const CreatureInfo*> Others() const;
    // The fight targets other than the player itself that are on their feet: one beaten down
    // to 0 or below can be struck again, but it cannot fight back and its kill counts no more.
    std::vector<int> Opponents() const;
    // The fight targets other than the player itself that are down (life 0 or below).
    std::vector<int> Downed() const;
    // The player's own log, newest first.
    std::vector<LogEntry> PlayerLog() const;
    // Every entry, newest first; entries of the same second keep the document order.
    std::vector<LogEntry> EventsNewestFirst() const;
    // The same order as indexes into events.
    std::vector<std::size_t> EventOrderNewestFirst() const;
};

// Reads a zone info document; on a malformed one gives nothing and the reason in error.
std::optional<Zone> ParseZone(const std::string& text, std::string& error);
std::optional<Zone> LoadZone(const std::filesystem::path& file, std::string& error);

// The date of an entry as a text that sorts in time order (YYMMDDHHMMSS), "" when malformed.
std::string SortableDate(const std::string& date);
// The same as a number: the order of SortableDate, 0 for a malformed date.
std::uint64_t SortableDateNumber(const std::string& date);
