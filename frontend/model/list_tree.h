// ListTree: list text (the content files, saved games) read into a tree: the one reader of list
// text in the front end, for the content check and the seed catalogue's look at a new game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lists nest at most this deep, as in the library's own reader: deeper text is refused, so that
// no text can run the reader out of stack.
inline constexpr int kMostListDepth = 64;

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

// The whole text as one list of its top-level elements (';' comments to the end of the line,
// "..." strings with \" and \\ escapes); nothing when the parentheses or strings do not close or
// lists nest deeper than kMostListDepth, with the reason (and its line) in error when given.
std::optional<ListNode> ParseListText(std::string_view text, std::string* error = nullptr);
