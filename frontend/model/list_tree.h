// ListTree: list text (the text of saved games) read into a tree, enough for the seed catalogue
// to look at what a new game holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ListNode {
    enum class Kind { Atom, String, List };
    Kind kind = Kind::List;
    std::string text;  // an atom's characters, a string's text without quotes and escapes
    std::vector<ListNode> items;

    // The first element when it is an atom: the key of a card.
    std::string Key() const;
    // The first list among the items whose key is key, or null.
    const ListNode* Card(std::string_view key) const;
    // The integer of item index, or fallback.
    int IntAt(std::size_t index, int fallback = 0) const;
};

// The whole text as one list of its top-level elements; nothing when the parentheses or strings
// do not balance or lists nest deeper than a save ever does.
std::optional<ListNode> ParseListText(std::string_view text);
