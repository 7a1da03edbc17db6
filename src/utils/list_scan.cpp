// The grammar of list text: element boundaries, comments and strings.
#include "utils/list_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Scheme::scan {

namespace {

// The characters a scan of a list has to stop at: '"', '(', ')' and ';'.
constexpr bool IsStop(char c) {
    return c == '"' || c == '(' || c == ')' || c == ';';
}

// Eight bytes at once: a word whose bytes hold c.
constexpr std::uint64_t Spread(char c) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// The high bit of the lowest byte of word that equals c is set (bits above it may be set too:
// only the lowest is to be trusted).
constexpr std::uint64_t MatchesOf(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ Spread(c);
    return (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
}

// The first stop from pos on, or text.size(). On little-endian machines the text is looked at
// eight bytes a word (the text between the stops is most of a large file); the lowest byte of a
// word is its first.
std::size_t NextStop(std::string_view text, std::size_t pos) {
    if constexpr (std::endian::native == std::endian::little) {
        while (pos + sizeof(std::uint64_t) <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + pos, sizeof word);
            const std::uint64_t stops = MatchesOf(word, '"') | MatchesOf(word, '(') |
                                        MatchesOf(word, ')') | MatchesOf(word, ';');
            if (stops != 0) {
                return pos + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
            }
            pos += sizeof word;
        }
    }
    while (pos < text.size() && !IsStop(text[pos])) {
        ++pos;
    }
    return pos;
}

// The position of the line end that closes a comment starting at pos (or the end of text).
std::size_t CommentEnd(std::string_view text, std::size_t pos) {
    const std::size_t lineEnd = text.find('\n', pos);
    return lineEnd == std::string_view::npos ? text.size() : lineEnd;
}

}  // namespace

std::size_t NextSpecial(std::string_view text, std::size_t pos) {
    return NextStop(text, pos);
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
        } else if (text[pos] == ';') {
            pos = CommentEnd(text, pos);
        } else {
            break;
        }
    }
    return pos;
}

std::size_t SkipJunk(std::string_view text, std::size_t pos) {
    pos = SkipBlanks(text, pos);
    while (pos < text.size() && text[pos] == ')') {
        pos = SkipBlanks(text, pos + 1);
    }
    return pos;
}

std::size_t AtomEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !EndsAtom(text[pos])) {
        ++pos;
    }
    return pos;
}

std::size_t StringClose(std::string_view text, std::size_t open) {
    // A backslash escapes the character after it, so a '"' closes the string exactly when an
    // even number of backslashes stands right before it inside the string. The quotes are found
    // with memchr, which passes over long log texts faster than a look at every character.
    for (std::size_t pos = text.find('"', open + 1); pos != std::string_view::npos;
         pos = text.find('"', pos + 1)) {
        std::size_t escapes = 0;
        while (pos - escapes > open + 1 && text[pos - escapes - 1] == '\\') {
            ++escapes;
        }
        if (escapes % 2 == 0) {
            return pos;
        }
    }
    return text.size();
}

std::size_t StringEnd(std::string_view text, std::size_t open) {
    const std::size_t close = StringClose(text, open);
    return close < text.size() ? close + 1 : close;
}

std::size_t MatchingClose(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    std::size_t pos = open;
    while ((pos = NextStop(text, pos)) < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            pos = StringEnd(text, pos);
            continue;
        }
        if (c == ';') {
            pos = CommentEnd(text, pos);
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return pos;
        }
        ++pos;
    }
    return text.size();
}

std::size_t ElementEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return text.size();
    }
    if (text[pos] == '"') {
        return StringEnd(text, pos);
    }
    if (text[pos] == '(') {
        const std::size_t close = MatchingClose(text, pos);
        return close < text.size() ? close + 1 : close;
    }
    return AtomEnd(text, pos);
}

std::size_t NextOpen(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            pos = StringEnd(text, pos);
        } else if (c == ';') {
            pos = SkipBlanks(text, pos);
        } else if (c == '(') {
            return pos;
        } else {
            ++pos;
        }
    }
    return text.size();
}

std::string_view KeyAt(std::string_view text, std::size_t open, std::size_t& keyEnd) {
    const std::size_t at = SkipBlanks(text, open + 1);
    keyEnd = AtomEnd(text, at);
    return text.substr(at, keyEnd - at);
}

CardSpan FindCard(std::string_view text, std::string_view key, std::size_t from,
                  std::size_t& lastLook) {
    lastLook = from;
    for (std::size_t pos = NextOpen(text, from); !key.empty() && pos < text.size();
         pos = NextOpen(text, pos + 1)) {
        std::size_t keyEnd = 0;
        if (KeyAt(text, pos, keyEnd) == key) {
            return CardSpan{pos, keyEnd, MatchingClose(text, pos)};
        }
        lastLook = pos;
    }
    return CardSpan{text.size(), text.size(), text.size()};
}

}  // namespace Scheme::scan
