// ContentCheck: what the game needs of each content file, read with the list reader.
#include "frontend/model/content_check.h"

#include "frontend/model/list_tree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A weight the library would draw with: a number above 0.
bool PositiveWeight(const ListNode& entry) {
    if (entry.items.size() < 2 || entry.items[1].kind == ListNode::Kind::List) {
        return false;
    }
    char* end = nullptr;
    const double weight = std::strtod(entry.items[1].text.c_str(), &end);
    return end != entry.items[1].text.c_str() && weight > 0;
}

// The entries of the list headed by head that are named lists (with a weight, when asked).
int NamedEntries(const ListNode& top, const std::string& head, bool weighted, std::size_t skip) {
    const ListNode* list = top.Card(head);
    if (list == nullptr) {
        return 0;
    }
    int count = 0;
    for (std::size_t i = 1 + skip; i < list->items.size(); ++i) {
        const ListNode& entry = list->items[i];
        if (entry.kind == ListNode::Kind::List && !entry.Key().empty() &&
            (!weighted || PositiveWeight(entry))) {
            ++count;
        }
    }
    return count;
}

// Where the plain cell's weight stands: the first card of (Templates ...) is never special.
std::size_t PlainCellsAtFront(const ListNode& top) {
    const ListNode* templates = top.Card("Templates");
    const ListNode* weights = top.Card("SpecialPlaceTypes");
    if (templates == nullptr || weights == nullptr || templates->items.size() < 2 ||
        weights->items.size() < 2 || templates->items[1].Key().empty() ||
        weights->items[1].Key().empty()) {
        return 0;
    }
    return templates->items[1].Key() == weights->items[1].Key() ? 1 : 0;
}

struct ContentFile {
    const char* name;
    const char* what;  // what the game lacks when the file gives none
    int (*count)(const ListNode& top);
};

const ContentFile kFiles[] = {
    {"bots.cfg", "no creature types (a (Bots ...) list of types with weights above 0)",
     [](const ListNode& top) { return NamedEntries(top, "Bots", true, 0); }},
    {"player.cfg", "no player types (a (PlayerType ...) list)",
     [](const ListNode& top) { return NamedEntries(top, "PlayerType", false, 0); }},
    {"Area.cfg", "no special places (a (SpecialPlaceTypes ...) list with weights above 0)",
     [](const ListNode& top) {
         // Without the cards of (Templates ...) no place type exists to be drawn.
         return top.Card("Templates") == nullptr
                    ? 0
                    : NamedEntries(top, "SpecialPlaceTypes", true, PlainCellsAtFront(top));
     }},
};

}  // namespace

fs::path ContentFolder(const fs::path& gameDirectory) {
    return gameDirectory / "data/cfg";
}

std::vector<std::string> CheckContent(const fs::path& contentFolder) {
    std::vector<std::string> warnings;
    for (const ContentFile& file : kFiles) {
        const fs::path path = contentFolder / file.name;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            warnings.push_back(path.string() + " cannot be read: the game has " + file.what);
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const std::optional<ListNode> top = ParseListText(text.str(), &error);
        if (!top) {
            warnings.push_back(path.string() + " does not parse (" + error + "): the game has " +
                               file.what);
        } else if (file.count(*top) == 0) {
            warnings.push_back(path.string() + " gives " + file.what);
        }
    }
    return warnings;
}
