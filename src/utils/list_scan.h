// The grammar of list text as positions in a view: where blanks, comments, atoms, strings and
// lists begin and end. Shared by Scheme and ListInf so that both read the same language.
#pragma once

#include <cstddef>
#include <string_view>

namespace Scheme::scan {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters that end an atom besides the end of the text.
inline bool EndsAtom(char c) {
    return IsBlank(c) || c == '(' || c == ')' || c == '"' || c == ';';
}

// The first position from pos on that holds '"', '(', ')' or ';', or text.size().
std::size_t NextSpecial(std::string_view text, std::size_t pos);

// The position after the blanks and comments that start at pos.
std::size_t SkipBlanks(std::string_view text, std::size_t pos);

// As SkipBlanks, also over stray ")" that close nothing.
std::size_t SkipJunk(std::string_view text, std::size_t pos);

// The position after the atom that starts at pos.
std::size_t AtomEnd(std::string_view text, std::size_t pos);

// For a '"' at open: the position of its closing '"', or text.size() when it has none.
std::size_t StringClose(std::string_view text, std::size_t open);

// For a '"' at open: the position after the string, its closing '"' included.
std::size_t StringEnd(std::string_view text, std::size_t open);

// For a "(" at pos: the position of its matching ")", or text.size() when it has none.
std::size_t MatchingClose(std::string_view text, std::size_t open);

// The position after the element (atom, string or list) that starts at pos.
std::size_t ElementEnd(std::string_view text, std::size_t pos);

// True when an atom starts at pos.
inline bool AtomAt(std::string_view text, std::size_t pos) {
    return pos < text.size() && !EndsAtom(text[pos]);
}

}  // namespace Scheme::scan
