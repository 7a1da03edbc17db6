// ListTree: the reader of list text: lists, atoms, strings with escapes, comments.
#include "frontend/model/list_tree.h"

#include <charconv>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Recursive descent over one cursor, at, which all the readers share: each starts on the first
// character of its element and leaves at just past the last. The first failure ends the whole
// read, as every caller passes the false straight up.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    // The items up to the ) that closes the list (closed) or the end of the text (the top).
    bool ReadItems(ListNode& list, int depth, bool closed) {
        // The top is depth 0, so 64 lists inside one another are read and the 65th is refused
        // before any of its items.
        if (depth > kMostListDepth) {
            return Fail("lists nest deeper than " + std::to_string(kMostListDepth));
        }
        for (;;) {
            SkipBlanks();
            if (at >= text.size()) {
                // Running out of text is the normal end for the top but an error inside a list;
                // the line given is then the end of the text, not where the list opened.
                return !closed || Fail("a list opened with ( is never closed");
            }
            const char c = text[at];
            if (c == ')') {
                if (!closed) {
                    return Fail("a ) closes no list");
                }
                ++at;
                return true;
            }
            ListNode item;
            if (c == '(') {
                ++at;
                if (!ReadItems(item, depth + 1, true)) {
                    return false;
                }
            } else if (c == '"') {
                if (!ReadString(item)) {
                    return false;
                }
            } else {
                ReadAtom(item);
            }
            list.items.push_back(std::move(item));
        }
    }

    std::string error;

private:
    // Takes the line from at, so at must stand at the place to blame before the call. The false it
    // returns lets callers fail in one statement.
    bool Fail(const std::string& reason) {
        error = reason + " (line " + std::to_string(Line()) + ")";
        return false;
    }

    std::size_t Line() const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at && i < text.size(); ++i) {
            line += text[i] == '\n' ? 1 : 0;
        }
        return line;
    }

    void SkipBlanks() {
        while (at < text.size()) {
            if (IsBlank(text[at])) {
                ++at;
            } else if (text[at] == ';') {
                // Stops on the line break, which the outer loop then skips as a blank.
                while (at < text.size() && text[at] != '\n') {
                    ++at;
                }
            } else {
                return;
            }
        }
    }

    // As the library reads a string: \" and \\ are escapes, any other backslash is itself.
    bool ReadString(ListNode& item) {
        item.kind = ListNode::Kind::String;
        const std::size_t open = at;
        for (++at; at < text.size(); ++at) {
            char c = text[at];
            if (c == '"') {
                ++at;
                return true;
            }
            // Taking the escaped character here keeps it from ending the string: a\"b gives a"b,
            // while a\n keeps both its backslash and its n.
            if (c == '\\' && at + 1 < text.size() &&
                (text[at + 1] == '"' || text[at + 1] == '\\')) {
                c = text[++at];
            }
            item.text += c;
        }
        // Back to the opening quote, so that the error names the line the string began on.
        at = open;
        return Fail("a text opened with \" is never closed");
    }

    // ReadItems has already ruled out blanks, comments, parentheses and quotes, so an atom has at
    // least one character and the reading moves on.
    void ReadAtom(ListNode& item) {
        item.kind = ListNode::Kind::Atom;
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at]) && text[at] != '(' && text[at] != ')' &&
               text[at] != '"' && text[at] != ';') {
            ++at;
        }
        item.text = std::string(text.substr(start, at - start));
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace

std::string ListNode::Key() const {
    if (kind != Kind::List || items.empty() || items.front().kind != Kind::Atom) {
        return "";
    }
    return items.front().text;
}

// Looks at direct items only, not deeper ones. The pointer is into items and lasts only while they
// stay unchanged.
const ListNode* ListNode::Card(std::string_view key) const {
    for (const ListNode& item : items) {
        if (item.kind == Kind::List && item.Key() == key) {
            return &item;
        }
    }
    return nullptr;
}

// The key counts as item 0: in (size 10 20), IntAt(1) is 10.
int ListNode::IntAt(std::size_t index, int fallback) const {
    if (index >= items.size() || items[index].kind != Kind::Atom) {
        return fallback;
    }
    const std::string& digits = items[index].text;
    int value = fallback;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole atom must be a number that fits an int: "-3" is read, while "12x" and "+5" give
    // the fallback.
    return failure == std::errc() && end == digits.data() + digits.size() ? value : fallback;
}

// Empty text gives an empty list, not nothing; error is left untouched on success.
std::optional<ListNode> ParseListText(std::string_view text, std::string* error) {
    ListNode top;
    Parser parser(text);
    if (!parser.ReadItems(top, 0, false)) {
        if (error != nullptr) {
            *error = parser.error;
        }
        return std::nullopt;
    }
    return top;
}
