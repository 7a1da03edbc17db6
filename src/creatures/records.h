// What a template and a saved record say about a creature, as plain values: read from the text
// once, then given to as many objects as need them. Reading touches no game object, so the loader
// can work out a creature's type from its record before the creature exists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/shared_text.h"

// The profile keys of a template, as DrovaObj::InitFromTemplate takes them out of the text.
struct ProfileTemplate {
    int vision = 0;
    int attack = 0;
    int diceAttack = 0;
    int damage = 0;
    int diceDamage = 0;
    int dodge = 0;
    int diceDodge = 0;
    int regen = 0;
    int diceRegen = 0;
    int lifePoints = 0;    // 0: none of its own, a timed object
    SharedText qualifier;  // shared by every object made from the template
    bool operator==(const ProfileTemplate&) const = default;
};

// An actor template (without its Description): its own keys, then one contained object per item
// template and per further set of profile keys, in the order they are made.
struct ActorTemplate {
    std::optional<int> movement;  // absent: the actor keeps its value
    std::optional<int> actionCredit;
    ProfileTemplate own;
    std::vector<ProfileTemplate> contents;
    // The last pass over the rest of the text took nothing out: its object was made (and took an
    // ID) but is not kept.
    bool dropsLastObject = false;
    bool operator==(const ActorTemplate&) const = default;
};

// A whole creature template: its description and its keys.
struct CreatureTemplate {
    SharedText description;  // shared by every creature made from the template
    ActorTemplate keys;
    // The name the template was made for, when its maker gives one: the creatures of that name
    // share it.
    SharedText name;
    bool operator==(const CreatureTemplate&) const = default;
};

// Takes the profile keys of a template out of text.
ProfileTemplate ReadProfileTemplate(std::string& text);
// The text of the item template of a name, "" when there is none; an empty function knows no
// item template.
using ItemTemplates = std::function<std::string(const std::string& name)>;
// Takes the keys of an actor template out of text; item templates are looked up by name in
// items.
ActorTemplate ReadActorTemplate(std::string& text, const ItemTemplates& items);
// The Description and the keys of a creature's resolved template text.
CreatureTemplate ReadCreatureTemplate(std::string text, const ItemTemplates& items);

// The content of a Profile record: each key that gives a number, the qualifier (absent: none)
// and the records nested in it.
struct ProfileRecord {
    // CurLP, then the keys of the full form in the order they are written.
    static constexpr std::size_t kValueCount = 13;
    std::array<std::optional<int>, kValueCount> values;
    std::string qualifier;
    std::vector<ProfileRecord> contents;
    bool operator==(const ProfileRecord&) const = default;
};

// The keys of a Profile record's values, in the order they are written: ProfileRecord::values,
// index by index. The writer and both readers walk this table.
inline constexpr std::string_view kProfileKeys[ProfileRecord::kValueCount] = {
    "CurLP", "maxLP", "maxRound",   "armor",      "vision",    "attack",    "damage",
    "dodge", "regen", "diceAttack", "diceDamage", "diceDodge", "diceRegen",
};

// The Experience record; a missing key reads as 0.
struct ExperienceRecord {
    int xp = 0;
    int pxp = 0;
    int ip = 0;
    int levelPoints = 0;
    int nrKill = 0;
    bool operator==(const ExperienceRecord&) const = default;
};

// The keys of the Experience record with the fields they hold, in the order they are written.
// The writer and both readers walk this table.
struct ExperienceKey {
    std::string_view key;
    int ExperienceRecord::*field;
};
inline constexpr ExperienceKey kExperienceKeys[] = {
    {"xp", &ExperienceRecord::xp},         {"pxp", &ExperienceRecord::pxp},
    {"ip", &ExperienceRecord::ip},         {"levelPoints", &ExperienceRecord::levelPoints},
    {"nrKill", &ExperienceRecord::nrKill},
};

// The keys of an entry of a save file and of the actor record in it, as the writer writes them
// and both readers look for them. A template names its qualifier with the same key.
inline constexpr const char* kIDStrKey = "IDStr";
inline constexpr const char* kIDKey = "ID";
inline constexpr const char* kPositionKey = "Position";
inline constexpr const char* kProfileKey = "Profile";
inline constexpr const char* kQualifierKey = "Qualifier";
inline constexpr const char* kExperienceKey = "Experience";
inline constexpr const char* kBmKey = "bm";
inline constexpr const char* kVenomKey = "venom";
inline constexpr const char* kLogKey = "LogEvent";

// An actor record after the loader took out its Position.
struct ActorRecord {
    std::vector<std::string> log;  // newest first
    ProfileRecord bm;
    ProfileRecord venom;
    ExperienceRecord experience;
    ProfileRecord profile;
    bool operator==(const ActorRecord&) const = default;
};

// The reference readers, by the list-text operations the records are described with. A log
// reader keeps the newest keptEntries entries (0 keeps all), as the game's bound asks.
ProfileRecord ReadProfileRecord(std::string text);
ExperienceRecord ReadExperienceRecord(const std::string& text);
ActorRecord ReadActorRecord(std::string text, std::size_t keptEntries = 0);

// An entry of a save file: what the loader reads of it (its ID, its stored name IDStr, its cell)
// and the actor record it holds.
struct StoredEntry {
    int id = 0;
    std::string name;
    int x = 0;
    int y = 0;
    int z = 0;
    ActorRecord record;
    bool operator==(const StoredEntry&) const = default;
};
// The reference reading of an entry (a bot's entry in its frame, or the player's entry).
StoredEntry ReadStoredEntry(std::string entry, std::size_t keptEntries = 0);
// The same in one pass over an entry in the writer's layout; nothing for any other text, which
// the reference reader then reads.
std::optional<StoredEntry> ReadWrittenEntry(std::string_view entry, std::size_t keptEntries = 0);
// ReadWrittenEntry into stored, reusing the room its texts and lists hold from the entry read
// before: a load reads one entry after another into one StoredEntry. False, with stored left
// in any state, where ReadWrittenEntry gives nothing.
bool ReadWrittenEntryInto(std::string_view entry, std::size_t keptEntries, StoredEntry& stored);

// What the record of a creature's contained objects makes of its name and life: the life points
// of the contents, and the qualifier text they put in front of the creature's own qualifier
// (each living content's qualifiers and a blank, the last content first).
std::int64_t ContentsLife(const ProfileRecord& record);
std::string ContentsQualifiers(const ProfileRecord& record);
