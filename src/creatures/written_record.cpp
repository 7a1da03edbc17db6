// An entry of a save file as the writer lays it out, read in one pass. The reference readers find
// each list anywhere in the text and take it out, which reads any text leniently but walks a record
// once per key; a record in the writer's layout (its lists in their order, each once, blanks
// anywhere between them) holds each list where the writer put it, so one walk gives the same
// values. Anything else is left to the reference readers.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Opens the list headed by key that opens here; false, with nothing taken, when none does.
    bool TryOpen(std::string_view key) {
        const std::size_t end = KeyEnd(key);
        if (end == 0) {
            return false;
        }
        pos = end;
        return true;
    }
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
    // A string element read into out, whose room is kept: the log texts of one creature after
    // another land in the same buffers.
    void String(std::string& out) {
        out.clear();
        if (!Next('"')) {
            failed = true;
            return;
        }
        const std::size_t close = StringClose(text, pos);
        Scheme::AppendUnescaped(out, text.substr(pos + 1, close - pos - 1));
        pos = SkipBlanks(text, close < text.size() ? close + 1 : close);
    }

    // The key of a list that opens here ("" when none opens here or its first element is no
    // atom); TakeKey then steps over it. Nothing is taken.
    std::string_view PeekKey() {
        SkipBlanksHere();
        peekedEnd = 0;
        if (pos >= text.size() || text[pos] != '(') {
            return {};
        }
        const std::size_t at = SkipBlanksFrom(pos + 1);
        const std::size_t end = AtomEnd(text, at);
        peekedEnd = end;
        return text.substr(at, end - at);
    }
    void TakeKey() { pos = peekedEnd; }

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
        // The keys are a few characters: compared here, without a call.
        if (end > text.size() || !std::equal(key.begin(), key.end(), text.begin() + at) ||
            (end < text.size() && !EndsAtom(text[end]))) {
            return 0;
        }
        return end;
    }

    std::string_view text;
    std::size_t pos = 0;
    std::size_t peekedEnd = 0;  // where the key PeekKey found ends
    bool failed = false;
};

// The element at used of items; a list holds the elements of the records read before, which are
// reused with the room their texts and lists hold, and grows only where it has none yet.
template <typename T>
T& Slot(std::vector<T>& items, std::size_t used) {
    return used < items.size() ? items[used] : items.emplace_back();
}

void Clear(ProfileRecord& record) {
    record.values.fill(std::nullopt);
    record.qualifier.clear();
    record.contents.clear();
}

// The index in kProfileKeys of key from first on; ProfileRecord::kValueCount when it is not
// there.
std::size_t ProfileKeyIndex(std::string_view key, std::size_t first) {
    std::size_t i = first;
    while (i < ProfileRecord::kValueCount && kProfileKeys[i] != key) {
        ++i;
    }
    return i;
}

// The content of a Profile record: (CurLP n), the full form's values in their order (each key
// once, some left out), the qualifier, then one frame per contained object, empty for one that
// wrote nothing.
void ReadProfileContent(Walk& walk, ProfileRecord& record, int depth) {
    record.values.fill(std::nullopt);
    record.qualifier.clear();
    record.values[0] = walk.IntList(kProfileKeys[0]);
    std::string_view key = walk.PeekKey();
    for (std::size_t next = 1; next < ProfileRecord::kValueCount && !walk.Failed();) {
        const std::size_t i = ProfileKeyIndex(key, next);
        if (i == ProfileRecord::kValueCount) {
            break;
        }
        walk.TakeKey();
        record.values[i] = walk.Int();
        walk.Char(')');
        next = i + 1;
        key = walk.PeekKey();
    }
    if (!walk.Failed() && key == kQualifierKey) {
        walk.TakeKey();
        walk.String(record.qualifier);
        walk.Char(')');
    }
    // Deeper trees than the game makes are left to the reference reader.
    constexpr int kDeepest = 64;
    std::size_t used = 0;
    while (!walk.Failed() && walk.Next('(') && depth < kDeepest) {
        walk.Char('(');
        if (walk.Next(')')) {
            walk.Char(')');  // the frame of an object that wrote nothing: no object
            continue;
        }
        walk.Open(kProfileKey);
        ReadProfileContent(walk, Slot(record.contents, used++), depth + 1);
        walk.Char(')');
        walk.Char(')');
    }
    record.contents.resize(used);
}

// (key) or (key (Profile ...)): an effect container.
void ReadContainer(Walk& walk, std::string_view key, ProfileRecord& record) {
    walk.Open(key);
    if (walk.TryOpen(kProfileKey)) {
        ReadProfileContent(walk, record, 0);
        walk.Char(')');
    } else {
        Clear(record);
    }
    walk.Char(')');
}

}  // namespace

bool ReadWrittenEntryInto(std::string_view entry, std::size_t keptEntries, StoredEntry& stored) {
    Walk walk(entry);
    ActorRecord& record = stored.record;
    const bool framed = walk.OpensFrame();  // a bot's entry stands in a list of its own
    if (framed) {
        walk.Char('(');
    }
    walk.Open(kIDStrKey);
    walk.String(stored.name);
    walk.Char(')');
    stored.id = walk.IntList(kIDKey);
    walk.Open(kPositionKey);
    stored.x = walk.Int();
    stored.y = walk.Int();
    stored.z = walk.Int();
    walk.Char(')');
    if (walk.TryOpen(kProfileKey)) {
        ReadProfileContent(walk, record.profile, 0);
        walk.Char(')');
    } else {
        Clear(record.profile);
    }
    walk.Open(kExperienceKey);
    for (const auto& [key, field] : kExperienceKeys) {
        record.experience.*field = walk.IntList(key);
    }
    walk.Char(')');
    ReadContainer(walk, kBmKey, record.bm);
    ReadContainer(walk, kVenomKey, record.venom);
    walk.Open(kLogKey);
    // The newest entries come first; a bounded log keeps them and skips the rest.
    std::size_t used = 0;
    std::string skipped;
    while (!walk.Failed() && walk.Next('"')) {
        const bool kept = keptEntries == 0 || used < keptEntries;
        walk.String(kept ? Slot(record.log, used++) : skipped);
    }
    record.log.resize(used);
    walk.Char(')');
    if (framed) {
        walk.Char(')');
    }
    return !walk.Failed() && walk.AtEnd();
}

std::optional<StoredEntry> ReadWrittenEntry(std::string_view entry, std::size_t keptEntries) {
    StoredEntry stored;
    if (!ReadWrittenEntryInto(entry, keptEntries, stored)) {
        return std::nullopt;
    }
    return stored;
}
