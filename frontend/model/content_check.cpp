// ContentCheck: a small reader of list texts and what the game needs of each content file.
#include "frontend/model/content_check.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ListReader {
public:
    explicit ListReader(const std::string& text) : text(text) {}

    bool Read(ListItem& top, std::string& error) {
        top.isList = true;
        if (!ReadItems(top, 0, error)) {
            return false;
        }
        return true;
    }

private:
    void SkipBlanks() {
        while (at < text.size()) {
            if (text[at] == ';') {
                while (at < text.size() && text[at] != '\n') {
                    ++at;
                }
            } else if (std::isspace(static_cast<unsigned char>(text[at])) != 0) {
                ++at;
            } else {
                return;
            }
        }
    }

    bool ReadItems(ListItem& list, int depth, std::string& error) {
        for (;;) {
            SkipBlanks();
            if (at >= text.size()) {
                if (depth > 0) {
                    error = "a list opened with ( is never closed";
                    return false;
                }
                return true;
            }
            const char c = text[at];
            if (c == ')') {
                if (depth == 0) {
                    error = "a ) closes no list (line " + Line() + ")";
                    return false;
                }
                ++at;
                return true;
            }
            ListItem item;
            if (c == '(') {
                ++at;
                item.isList = true;
                if (!ReadItems(item, depth + 1, error)) {
                    return false;
                }
            } else if (c == '"') {
                const std::size_t end = text.find('"', at + 1);
                if (end == std::string::npos) {
                    error = "a text opened with \" is never closed (line " + Line() + ")";
                    return false;
                }
                item.word = text.substr(at + 1, end - at - 1);
                at = end + 1;
            } else {
                const std::size_t begin = at;
                while (at < text.size() && text[at] != '(' && text[at] != ')' && text[at] != ';' &&
                       text[at] != '"' && std::isspace(static_cast<unsigned char>(text[at])) == 0) {
                    ++at;
                }
                item.word = text.substr(begin, at - begin);
            }
            list.items.push_back(std::move(item));
        }
    }

    std::string Line() const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at && i < text.size(); ++i) {
            line += text[i] == '\n' ? 1 : 0;
        }
        return std::to_string(line);
    }

    const std::string& text;
    std::size_t at = 0;
};

// A weight the library would draw with: a number above 0.
bool PositiveWeight(const ListItem& entry) {
    if (entry.items.size() < 2 || entry.items[1].isList) {
        return false;
    }
    char* end = nullptr;
    const double weight = std::strtod(entry.items[1].word.c_str(), &end);
    return end != entry.items[1].word.c_str() && weight > 0;
}

// The entries of the list headed by head that are named lists (with a weight, when asked).
int NamedEntries(const ListItem& top, const std::string& head, bool weighted, std::size_t skip) {
    const ListItem* list = top.Find(head);
    if (list == nullptr) {
        return 0;
    }
    int count = 0;
    for (std::size_t i = 1 + skip; i < list->items.size(); ++i) {
        const ListItem& entry = list->items[i];
        if (entry.isList && !entry.items.empty() && !entry.items[0].isList &&
            (!weighted || PositiveWeight(entry))) {
            ++count;
        }
    }
    return count;
}

// Where the plain cell's weight stands: the first card of (Templates ...) is never special.
std::size_t PlainCellsAtFront(const ListItem& top) {
    const ListItem* templates = top.Find("Templates");
    const ListItem* weights = top.Find("SpecialPlaceTypes");
    if (templates == nullptr || weights == nullptr || templates->items.size() < 2 ||
        weights->items.size() < 2 || !templates->items[1].isList ||
        templates->items[1].items.empty() || !weights->items[1].isList ||
        weights->items[1].items.empty()) {
        return 0;
    }
    return templates->items[1].items[0].word == weights->items[1].items[0].word ? 1 : 0;
}

struct ContentFile {
    const char* name;
    const char* what;  // what the game lacks when the file gives none
    int (*count)(const ListItem& top);
};

const ContentFile kFiles[] = {
    {"bots.cfg", "no creature types (a (Bots ...) list of types with weights above 0)",
     [](const ListItem& top) { return NamedEntries(top, "Bots", true, 0); }},
    {"player.cfg", "no player types (a (PlayerType ...) list)",
     [](const ListItem& top) { return NamedEntries(top, "PlayerType", false, 0); }},
    {"Area.cfg", "no special places (a (SpecialPlaceTypes ...) list with weights above 0)",
     [](const ListItem& top) {
         // Without the cards of (Templates ...) no place type exists to be drawn.
         return top.Find("Templates") == nullptr
                    ? 0
                    : NamedEntries(top, "SpecialPlaceTypes", true, PlainCellsAtFront(top));
     }},
};

}  // namespace

const ListItem* ListItem::Find(const std::string& head) const {
    for (const ListItem& item : items) {
        if (item.isList && !item.items.empty() && !item.items[0].isList &&
            item.items[0].word == head) {
            return &item;
        }
    }
    return nullptr;
}

std::optional<ListItem> ParseListText(const std::string& text, std::string& error) {
    ListItem top;
    ListReader reader(text);
    if (!reader.Read(top, error)) {
        return std::nullopt;
    }
    return top;
}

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
        const std::optional<ListItem> top = ParseListText(text.str(), error);
        if (!top) {
            warnings.push_back(path.string() + " does not parse (" + error + "): the game has " +
                               file.what);
        } else if (file.count(*top) == 0) {
            warnings.push_back(path.string() + " gives " + file.what);
        }
    }
    return warnings;
}
