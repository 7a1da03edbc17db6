// The grammar of list text: element boundaries, comments and strings.
#include "utils/list_scan.h"

namespace Scheme::scan {

namespace {

// Characters a scan of a list has to stop at; every other character is passed over in
// a tight loop, which keeps loading a large file near the speed of reading it.
struct StopTable {
    bool inList[256] = {};
    constexpr StopTable() {
        for (const char c : {'"', '(', ')', ';'}) {
            inList[static_cast<unsigned char>(c)] = true;
        }
    }
};
constexpr StopTable kStops;

std::size_t NextStop(std::string_view text, std::size_t pos, const bool (&stops)[256]) {
    while (pos < text.size() && !stops[static_cast<unsigned char>(text[pos])]) {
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
    return NextStop(text, pos, kStops.inList);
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
    while ((pos = NextStop(text, pos, kStops.inList)) < text.size()) {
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
