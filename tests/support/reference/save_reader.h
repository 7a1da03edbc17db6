// The straightforward save reader that the one-scan reader is held against: comments removed in
// one walk, the top-level lists found by walking to each one's matching ")", the bots taken off
// their list one by one, and each creature's ID found by a search of its whole entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/list_inf.h"
#include "utils/list_scan.h"
#include "utils/scheme.h"

namespace reference {

// A '"' at open: the position of its closing '"', a look at every character.
inline std::size_t StringClose(std::string_view text, std::size_t open) {
    for (std::size_t pos = open + 1; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == '"') {
            return pos;
        }
    }
    return text.size();
}

// The file without its comments, or nothing when a string or list is left open, a ")" closes
// nothing or lists nest deeper than ListInf allows.
inline std::optional<std::string> WithoutComments(std::string_view raw) {
    std::string kept;
    std::size_t depth = 0;
    for (std::size_t pos = 0; pos < raw.size(); ++pos) {
        const char c = raw[pos];
        if (c == '"') {
            const std::size_t close = StringClose(raw, pos);
            if (close == raw.size()) {
                return std::nullopt;
            }
            kept.append(raw.substr(pos, close + 1 - pos));
            pos = close;
            continue;
        }
        if (c == ';') {
            pos = std::min(raw.find('\n', pos), raw.size()) - 1;  // the line end stays
            continue;
        }
        if (c == '(' && ++depth > ListInf::kMostDepth) {
            return std::nullopt;
        }
        if (c == ')') {
            if (depth == 0) {
                return std::nullopt;
            }
            --depth;
        }
        kept += c;
    }
    if (depth != 0) {
        return std::nullopt;
    }
    return kept;
}

// What a load gives the game: each top-level list's elements after its key (the first list of a
// key wins), the bots' entries and every creature's stored ID.
struct ReadSave {
    bool loaded = false;
    std::map<std::string, std::string> combs;
    std::string player;
    int playerId = 0;
    std::vector<std::pair<std::string, int>> bots;

    std::string Comb(const std::string& key) const {
        const auto found = combs.find(key);
        return found == combs.end() ? std::string() : found->second;
    }
};

inline int StoredId(const std::string& entry) {
    return Scheme::GetInt(Scheme::FindCrdOf(entry, "ID"), 0);
}

inline ReadSave ReadSaveText(std::string_view raw) {
    using namespace Scheme::scan;
    ReadSave read;
    const std::optional<std::string> text = WithoutComments(raw);
    if (!text) {
        return read;
    }
    read.loaded = true;
    const std::string_view view = *text;
    for (std::size_t pos = SkipBlanks(view, 0); pos < view.size();) {
        const std::size_t end = std::max(ElementEnd(view, pos), pos + 1);
        if (view[pos] == '(') {
            const std::size_t keyBegin = SkipBlanks(view, pos + 1);
            const std::size_t keyEnd = AtomEnd(view, keyBegin);
            if (keyEnd > keyBegin) {
                std::string elements(view.substr(keyEnd, end - 1 - keyEnd));
                read.combs.try_emplace(std::string(view.substr(keyBegin, keyEnd - keyBegin)),
                                       Scheme::strip(elements));
            }
        }
        pos = SkipBlanks(view, end);
    }
    read.player = read.Comb("Player");
    read.playerId = StoredId(read.player);
    std::string bots = read.Comb("Bots");
    for (std::string entry = Scheme::Car(bots); !entry.empty(); entry = Scheme::Car(bots)) {
        const int id = StoredId(entry);
        read.bots.emplace_back(std::move(entry), id);
    }
    return read;
}

}  // namespace reference
