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

// A card found in a list: where it opens, where its key ends and where it closes.
struct CardSpan {
    std::size_t open;    // its "("
    std::size_t keyEnd;  // just after its key
    std::size_t close;   // its ")", or the end of the text when it has none
    std::size_t End(std::size_t textSize) const { return close < textSize ? close + 1 : close; }
};

// The first "(" from pos on outside strings and comments, or text.size(): the parentheses that
// the card searches look at.
std::size_t NextOpen(std::string_view text, std::size_t pos);

// The key of a list opening at open: the atom after the blanks and comments behind the "("
// ("" when the first element is no atom); keyEnd is set to where it ends.
std::string_view KeyAt(std::string_view text, std::size_t open, std::size_t& keyEnd);

// The first card headed by key from pos from on, in the order of the opening parentheses, or
// text.size() in open when there is none. from must be a position the scan from 0 passes
// outside strings and comments (0, or a "(" it looks at). lastLook is set to the last "(" before
// the card that the scan looked at (from when none): every "(" before it reads its key from text
// before it, so a scan from there still finds what one from 0 finds after the text from the
// card on changes.
CardSpan FindCard(std::string_view text, std::string_view key, std::size_t from,
                  std::size_t& lastLook);

// True when an atom starts at pos.
inline bool AtomAt(std::string_view text, std::size_t pos) {
    return pos < text.size() && !EndsAtom(text[pos]);
}

}  // namespace Scheme::scan
