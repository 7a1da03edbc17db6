// An entry of a save file as the writer lays it out, read in one pass. The reference readers find
// each list anywhere in the text and take it out, which reads any text leniently but walks a record
// once per key; a record in the writer's layout (its lists in their order, each once, blanks
// anywhere between them) holds each list where the writer put it, so one walk gives the same
// values. Anything else is left to the reference readers.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "creatures/records.h"
#include "utils/list_scan.h"
#include "utils/scheme.h"

namespace {

using namespace Scheme::scan;

// A walk over the text that fails at the first thing out of the writer's layout.
class Walk {
public:
    explicit Walk(std::string_view text) : text(text) {}

    bool Failed() const { return failed; }
    bool AtEnd() {
        SkipBlanksHere();
        return pos == text.size();
    }

    // Whether a list headed by key opens here (nothing is taken).
    bool Opens(std::string_view key) { return KeyEnd(key) != 0; }
    // Whether a list opens here whose first element is a list.
    bool OpensFrame() {
        SkipBlanksHere();
        if (pos >= text.size() || text[pos] != '(') {
            return false;
        }
        const std::size_t at = SkipBlanksFrom(pos + 1);
        return at < text.size() && text[at] == '(';
    }

    void Open(std::string_view key) {
        const std::size_t end = KeyEnd(key);
        if (end == 0) {
            failed = true;
            return;
        }
        pos = end;
    }
    void Char(char c) {
        SkipBlanksHere();
        if (pos >= text.size() || text[pos] != c) {
            failed = true;
            return;
        }
        ++pos;
    }
    bool Next(char c) {
        SkipBlanksHere();
        return pos < text.size() && text[pos] == c;
    }

    int Int() {
        SkipBlanksHere();
        std::size_t end = pos;
        if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
            ++end;
        }
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        // An atom that goes on after its digits is no whole number.
        const std::optional<int> value = end < text.size() && !EndsAtom(text[end])
                                             ? std::nullopt
                                             : Scheme::WholeNumber(text.substr(pos, end - pos));
        if (!value) {
            failed = true;
            return 0;
        }
        pos = end;
        return *value;
    }
    std::string String() {
        if (!Next('"')) {
            failed = true;
            return "";
        }
        std::string_view rest = text.substr(pos);
        std::string value = Scheme::GetStr(rest, "");
        pos = text.size() - rest.size();
        return value;
    }

    // (key n)
    int IntList(std::string_view key) {
        Open(key);
        const int value = Int();
        Char(')');
        return value;
    }

private:
    std::size_t SkipBlanksFrom(std::size_t at) const {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        return at;
    }
    void SkipBlanksHere() { pos = SkipBlanksFrom(pos); }
    // Where the key of a list headed by key that opens here ends; 0 when none opens here.
    std::size_t KeyEnd(std::string_view key) {
        SkipBlanksHere();
        if (pos >= text.size() || text[pos] != '(') {
            return 0;
        }
        const std::size_t at = SkipBlanksFrom(pos + 1);
        const std::size_t end = at + key.size();
        if (text.compare(at, key.size(), key) != 0 || (end < text.size() && !EndsAtom(text[end]))) {
            return 0;
        }
        return end;
    }

    std::string_view text;
    std::size_t pos = 0;
    bool failed = false;
};

// The content of a Profile record: (CurLP n), the full form's values in their order, the
// qualifier, then one frame per contained object, empty for one that wrote nothing.
void ReadProfileContent(Walk& walk, ProfileRecord& record, int depth) {
    record.values[0] = walk.IntList(kProfileKeys[0]);
    for (std::size_t i = 1; i < ProfileRecord::kValueCount && !walk.Failed(); ++i) {
        if (walk.Opens(kProfileKeys[i])) {
            record.values[i] = walk.IntList(kProfileKeys[i]);
        }
    }
    if (walk.Opens(kQualifierKey)) {
        walk.Open(kQualifierKey);
        record.qualifier = walk.String();
        walk.Char(')');
    }
    // Deeper trees than the game makes are left to the reference reader.
    constexpr int kDeepest = 64;
    while (!walk.Failed() && walk.Next('(') && depth < kDeepest) {
        walk.Char('(');
        if (walk.Next(')')) {
            walk.Char(')');  // the frame of an object that wrote nothing: no object
            continue;
        }
        walk.Open(kProfileKey);
        ReadProfileContent(walk, record.contents.emplace_back(), depth + 1);
        walk.Char(')');
        walk.Char(')');
    }
}

// (key) or (key (Profile ...)): an effect container.
void ReadContainer(Walk& walk, std::string_view key, ProfileRecord& record) {
    walk.Open(key);
    if (walk.Opens(kProfileKey)) {
        walk.Open(kProfileKey);
        ReadProfileContent(walk, record, 0);
        walk.Char(')');
    }
    walk.Char(')');
}

}  // namespace

std::optional<StoredEntry> ReadWrittenEntry(std::string_view entry, std::size_t keptEntries) {
    Walk walk(entry);
    StoredEntry stored;
    ActorRecord& record = stored.record;
    const bool framed = walk.OpensFrame();  // a bot's entry stands in a list of its own
    if (framed) {
        walk.Char('(');
    }
    walk.Open(kIDStrKey);
    stored.name = walk.String();
    walk.Char(')');
    stored.id = walk.IntList(kIDKey);
    walk.Open(kPositionKey);
    stored.x = walk.Int();
    stored.y = walk.Int();
    stored.z = walk.Int();
    walk.Char(')');
    if (walk.Opens(kProfileKey)) {
        walk.Open(kProfileKey);
        ReadProfileContent(walk, record.profile, 0);
        walk.Char(')');
    }
    walk.Open(kExperienceKey);
    for (const auto& [key, field] : kExperienceKeys) {
        record.experience.*field = walk.IntList(key);
    }
    walk.Char(')');
    ReadContainer(walk, kBmKey, record.bm);
    ReadContainer(walk, kVenomKey, record.venom);
    walk.Open(kLogKey);
    // The newest entries come first; a bounded log keeps them and drops the rest.
    while (!walk.Failed() && walk.Next('"')) {
        std::string entry = walk.String();
        if (keptEntries == 0 || record.log.size() < keptEntries) {
            record.log.push_back(std::move(entry));
        }
    }
    walk.Char(')');
    if (framed) {
        walk.Char(')');
    }
    if (walk.Failed() || !walk.AtEnd()) {
        return std::nullopt;
    }
    return stored;
}
