// ListTree: a reader of list text: lists, atoms, strings with escapes, comments.
#include "frontend/model/list_tree.h"

#include <charconv>

namespace {

constexpr int kMaxDepth = 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    bool ReadItems(ListNode& list, int depth, bool closed) {
        if (depth > kMaxDepth) {
            return false;
        }
        for (;;) {
            SkipBlanks();
            if (at >= text.size()) {
                return !closed;
            }
            const char c = text[at];
            if (c == ')') {
                ++at;
                return closed;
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

private:
    void SkipBlanks() {
        while (at < text.size()) {
            if (IsBlank(text[at])) {
                ++at;
            } else if (text[at] == ';') {
                while (at < text.size() && text[at] != '\n') {
                    ++at;
                }
            } else {
                return;
            }
        }
    }

    bool ReadString(ListNode& item) {
        item.kind = ListNode::Kind::String;
        for (++at; at < text.size(); ++at) {
            char c = text[at];
            if (c == '"') {
                ++at;
                return true;
            }
            if (c == '\\' && at + 1 < text.size()) {
                c = text[++at];
            }
            item.text += c;
        }
        return false;
    }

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

const ListNode* ListNode::Card(std::string_view key) const {
    for (const ListNode& item : items) {
        if (item.kind == Kind::List && item.Key() == key) {
            return &item;
        }
    }
    return nullptr;
}

int ListNode::IntAt(std::size_t index, int fallback) const {
    if (index >= items.size() || items[index].kind != Kind::Atom) {
        return fallback;
    }
    const std::string& digits = items[index].text;
    int value = fallback;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return failure == std::errc() && end == digits.data() + digits.size() ? value : fallback;
}

std::optional<ListNode> ParseListText(std::string_view text) {
    ListNode top;
    if (!Parser(text).ReadItems(top, 0, false)) {
        return std::nullopt;
    }
    return top;
}
