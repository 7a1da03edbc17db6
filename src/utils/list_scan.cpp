// The grammar of list text: element boundaries, comments and strings.
#include "utils/list_scan.h"

namespace Scheme::scan {

namespace {

// The position of the line end that closes a comment starting at pos (or the end of text).
std::size_t CommentEnd(std::string_view text, std::size_t pos) {
    const std::size_t lineEnd = text.find('\n', pos);
    return lineEnd == std::string_view::npos ? text.size() : lineEnd;
}

}  // namespace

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
    for (std::size_t pos = open + 1; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;  // the escaped character never ends the string
        } else if (text[pos] == '"') {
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
    while (pos < text.size()) {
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

}  // namespace Scheme::scan
