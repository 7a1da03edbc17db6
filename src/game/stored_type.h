// Which type a creature of a save file is made of: worked out from its stored name, its record
// and the types of the content before the creature is made, so a load makes each creature once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the template of a type gives the name of a creature restored from a record.
struct TypeLook {
    bool hasCard = false;   // the configuration file has a card of that name
    std::string qualifier;  // the template's own qualifier
    int curLP = 0;          // the life points a creature of the template starts with
};

// What the record of a creature says about its name: the name stored as IDStr (its qualifiers,
// then its type), its own life points if the record gives them, and those of its contents with
// the qualifiers they put in front of the type's own.
struct StoredName {
    std::string name;
    std::optional<int> curLP;
    std::int64_t contentsLife = 0;
    std::string contentsQualifiers;
};

// The type to make, and whether the made creature must then take the stored name as it stands
// (no type gave it back).
struct TypeChoice {
    std::string type;
    bool keepsStoredName = false;
    bool operator==(const TypeChoice&) const = default;
};

// The type whose template gives the stored name back with the record's qualifiers: the card of
// that name, else the listed types the name ends with, longest first. A record whose qualifiers
// fit none of them takes the longest; a name no listed type ends is made as it stands and keeps
// it. An empty name is left to the factory (the "UserTemplate" setting or a drawn type).
TypeChoice StoredType(const StoredName& stored, const std::vector<std::string>& listed,
                      const std::function<TypeLook(const std::string&)>& look);
