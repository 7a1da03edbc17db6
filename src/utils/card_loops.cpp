// Card loops over a whole list text: many lookups in one scan, and rewrites that rescan only
// what a step changed.
#include "utils/card_loops.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "utils/list_scan.h"
#include "utils/scheme.h"

namespace Scheme {

namespace {

// The content of a card as FindCrdOf gives it: the text after the key, without blanks around.
std::string Content(std::string_view list, const scan::CardSpan& card) {
    std::string_view content = list.substr(card.keyEnd, card.close - card.keyEnd);
    return std::string(strip(content));
}

// A text kept at the back of its buffer, so that putting text in front of it fills the room
// before it, and taking text out near its front moves only what stands before.
class FrontRoomText {
public:
    explicit FrontRoomText(std::string text) : buffer(std::move(text)) {}

    std::string_view View() const { return std::string_view(buffer).substr(begin); }

    void DropFront(std::size_t length) { begin += length; }

    void Erase(std::size_t at, std::size_t length) {
        std::memmove(buffer.data() + begin + length, buffer.data() + begin, at);
        begin += length;
    }

    void Prepend(std::string_view front) {
        if (front.size() > begin) {
            // Room for this text and as much again as the whole holds, so growing stays linear.
            const std::size_t size = buffer.size() - begin;
            const std::size_t room = front.size() + std::max(size, front.size());
            std::string grown(room, '\0');
            grown.append(buffer, begin, size);
            buffer = std::move(grown);
            begin = room;
        }
        begin -= front.size();
        std::memcpy(buffer.data() + begin, front.data(), front.size());
    }

    std::string Take() {
        buffer.erase(0, begin);
        begin = 0;
        return std::move(buffer);
    }

private:
    std::string buffer;
    std::size_t begin = 0;
};

}  // namespace

std::vector<std::string> FindCrdsOf(std::string_view list, const std::vector<std::string>& keys) {
    std::vector<std::string> found(keys.size());
    // The indices of the keys not found yet, by key; an empty key finds nothing.
    std::unordered_map<std::string_view, std::vector<std::size_t>> wanted;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].empty()) {
            wanted[keys[i]].push_back(i);
        }
    }
    for (std::size_t pos = scan::NextOpen(list, 0); !wanted.empty() && pos < list.size();
         pos = scan::NextOpen(list, pos + 1)) {
        std::size_t keyEnd = 0;
        const auto match = wanted.find(scan::KeyAt(list, pos, keyEnd));
        if (match == wanted.end()) {
            continue;
        }
        const std::string content =
            Content(list, scan::CardSpan{pos, keyEnd, scan::MatchingClose(list, pos)});
        for (const std::size_t index : match->second) {
            found[index] = content;
        }
        wanted.erase(match);
    }
    return found;
}

void ReplaceEachCard(std::string& list, const std::string& key, const CardExpansion& with) {
    // Only the text from the card on changes, so the next search starts at the last "(" looked
    // at before it: no "(" before that one reads its key from the changed text. What lies before
    // that "(" is done and moves to done, once.
    std::string done;
    FrontRoomText rest(std::move(list));
    for (;;) {
        const std::string_view text = rest.View();
        std::size_t lastLook = 0;
        const scan::CardSpan card = scan::FindCard(text, key, 0, lastLook);
        if (card.open >= text.size()) {
            break;
        }
        const std::string content = Content(text, card);
        if (content.empty()) {
            break;
        }
        done.append(text.substr(0, lastLook));
        const std::string again(text.substr(lastLook, card.open - lastLook));
        rest.DropFront(card.End(text.size()));
        rest.Prepend(with(content));
        rest.Prepend(again);
    }
    done.append(rest.View());
    list = std::move(done);
}

void PrependEachCard(std::string& list, const std::string& key, const CardExpansion& with) {
    FrontRoomText text(std::move(list));
    for (;;) {
        std::size_t lastLook = 0;
        const scan::CardSpan card = scan::FindCard(text.View(), key, 0, lastLook);
        if (card.open >= text.View().size()) {
            break;
        }
        const std::string content = Content(text.View(), card);
        text.Erase(card.open, card.End(text.View().size()) - card.open);
        if (content.empty()) {
            break;
        }
        text.Prepend(with(content));
    }
    list = text.Take();
}

}  // namespace Scheme
