// Working out the type of a stored creature from its name, its record and the types.
#include "game/stored_type.h"

#include <algorithm>
#include <limits>

#include "utils/scheme.h"

namespace {

// The known types the stored name may be of: that name when it is one, then the types it ends
// with, longest first.
std::vector<std::string> TypesEnding(const std::string& stored,
                                     const std::vector<std::string>& types) {
    std::vector<std::string> found;
    for (const std::string& type : types) {
        if (type == stored) {
            return {stored};
        }
        if (!type.empty() && stored.ends_with(type) &&
            std::find(found.begin(), found.end(), type) == found.end()) {
            found.push_back(type);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    return found;
}

// The name a creature of type restored from the record has: its qualifiers (none without life
// points) directly followed by the type.
std::string NameGivenBack(const StoredName& stored, const std::string& type, const TypeLook& look) {
    const std::int64_t life =
        std::clamp<std::int64_t>(stored.curLP.value_or(look.curLP) + stored.contentsLife,
                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    std::string qualifiers;
    if (life > 0) {
        qualifiers = stored.contentsQualifiers + look.qualifier;
        Scheme::strip(qualifiers);
    }
    std::string name = qualifiers + type;
    return Scheme::strip(name);
}

}  // namespace

TypeChoice StoredType(const StoredName& stored, const std::vector<std::string>& listed,
                      const std::function<TypeLook(const std::string&)>& look) {
    if (stored.name.empty()) {
        return {};
    }
    // The first candidate, most often the one: the card of the name itself.
    const TypeLook own = look(stored.name);
    if (own.hasCard && NameGivenBack(stored, stored.name, own) == stored.name) {
        return {stored.name, false};
    }
    std::vector<std::string> candidates;
    if (own.hasCard) {
        candidates.push_back(stored.name);
    }
    const std::vector<std::string> ending = TypesEnding(stored.name, listed);
    candidates.insert(candidates.end(), ending.begin(), ending.end());
    for (const std::string& candidate : candidates) {
        if (NameGivenBack(stored, candidate, look(candidate)) == stored.name) {
            return {candidate, false};
        }
    }
    if (!ending.empty()) {
        return {ending.front(), false};
    }
    return {stored.name, true};
}
