// EventLog: the compact entries of an actor's event log and the texts they stand for.
#include "creatures/event_log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "creatures/log_book.h"
#include "utils/scheme.h"
#include "utils/xml_text.h"

namespace {

// The dropped entries of a full log are freed in batches, so that a log that gains one entry a
// turn does not reach for its oldest run every turn; a batch is an eighth of the kept entries
// (at least 16), so that a full log holds little more than its entries.
std::size_t DropBatch(std::size_t kept) {
    constexpr std::size_t kLeastBatch = 16;
    constexpr std::size_t kBatchShare = 8;
    // With 200 kept entries a batch is 25; with 100 the eighth would be 12, so 16 is used.
    return std::max(kept / kBatchShare, kLeastBatch);
}

// The pieces of an entry around its ID, date and time, category and description.
constexpr std::string_view kIndent = "\t\t";
constexpr std::string_view kEntryHead = "<Event><ID>";
// Each piece after the head starts with '<', by which HasEntryShape finds the end of the text
// before it.
constexpr std::string_view kDateHead = "</ID><Date>";
constexpr std::string_view kActionHead = "</Date><Action>";
constexpr std::string_view kDescriptionHead = "</Action><Description>";
constexpr std::string_view kEntryTail = "</Description></Event>";

// The order must be that of event_log::Category: AddDescribed stores the enumerator's value, and
// TextOf uses it as an index here.
constexpr std::array<std::string_view, 6> kActions = {
    event_log::kCombat, event_log::kAttack,   event_log::kKill,
    event_log::kMoveTo, event_log::kMovement, event_log::kNothing,
};
// Must equal Description::kOwnText. It is also the index of the blank first row of kDescriptions
// and kShapes, which stands for no fixed text.
constexpr std::uint8_t kOwnText = 0;
// The descriptions AddMade takes by their text, by code.
constexpr std::array<std::string_view, 3> kDescriptions = {"", event_log::kLazy,
                                                           event_log::kWandered};

using event_log::DescriptionShape;
// Indexed by Description. The first three rows must keep the codes of kDescriptions, because
// AddMade takes its code from there and TextOf looks it up here.
constexpr std::array<DescriptionShape, 11> kShapes = {{
    {},
    {event_log::kLazy, {}, {}},
    {event_log::kWandered, {}, {}},
    {event_log::kTargetOf, {}, {}},
    {event_log::kFightAgainst, {}, {}},
    {{}, event_log::kAttackedWithout, event_log::kWithoutSuccess},
    {{}, event_log::kDamaged, {}},
    {{}, event_log::kDismantled, {}},
    {{}, event_log::kNotDodgedAtAll, {}},
    {{}, event_log::kNotDodgedCorrectly, {}},
    {{}, event_log::kDodged, {}},
}};
// Holds the table to the enumeration as long as kDodged is its last enumerator; one added behind
// it has to take its place here.
static_assert(kShapes.size() == static_cast<std::size_t>(event_log::Description::kDodged) + 1);
// A run keeps its codes in 3 and 4 bits.
static_assert(kActions.size() <= 8 && kShapes.size() <= 16);

// The index of text in table, searched from index from on, or -1. Starting at 1 passes over the
// blank row of kDescriptions.
template <std::size_t N>
constexpr int CodeOf(const std::array<std::string_view, N>& table, std::string_view text,
                     int from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < N; ++i) {
        if (table[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr int kNothingCode = CodeOf(kActions, event_log::kNothing, 0);
constexpr int kLazyCode = CodeOf(kDescriptions, event_log::kLazy, 1);
// A text missing from its table would give -1, which the casts to a run's code would turn into a
// wrong index; this stops the build instead.
static_assert(kNothingCode >= 0 && kLazyCode > 0);

}  // namespace

namespace event_log {

DescriptionShape ShapeOf(Description description) {
    return kShapes[static_cast<std::size_t>(description)];
}

}  // namespace event_log

// Runs already held keep their date and label numbers, which are looked up in newBook from now on.
// The log does not own the book.
void EventLog::UseBook(LogBook* newBook) {
    book = newBook;
}

std::uint32_t EventLog::DateOfTurn(std::uint32_t turn) const {
    return book == nullptr ? 0 : book->dates.RefOfTurn(turn);
}

std::size_t EventLog::WithinLimit(std::size_t all) const {
    return book == nullptr ? all : book->WithinLimit(all);
}

// The block is a 32-bit length followed by the characters, with no terminator: "abc" takes 7
// bytes. An empty text takes no block and leaves bits at 0.
EventLog::OwnText::OwnText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    const auto size = static_cast<std::uint32_t>(text.size());
    char* block = new char[sizeof size + text.size()];
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), text.size());
    // The pointer goes through an integer of its own size, so that a 32-bit address is widened to
    // the 64 bits by value and Block can narrow it back.
    std::uintptr_t address = 0;
    static_assert(sizeof address == sizeof block && sizeof address <= sizeof bits);
    std::memcpy(&address, &block, sizeof address);
    bits = address;
}

const char* EventLog::OwnText::Block() const {
    const auto address = static_cast<std::uintptr_t>(bits);
    const char* block = nullptr;
    std::memcpy(&block, &address, sizeof block);
    return block;
}

// For 3 and 5 the bits are 3 << 32 | 5 << 1 | 1, or 0x30000000B. Two zeros leave bits at 0, so the
// result equals a text that is empty.
EventLog::OwnText EventLog::OwnText::Numbers(std::uint32_t first, std::uint32_t second) {
    OwnText made;
    if (first != 0 || second != 0) {
        made.bits = (std::uint64_t{first} << kFirstShift) |
                    ((std::uint64_t{second} & kSecondMask) << 1) | 1;
    }
    return made;
}

EventLog::OwnText::OwnText(const OwnText& other) {
    // A block has one owner, so a copy gets a block of its own. The move assignment swaps, and the
    // temporary leaves with the initial 0 and frees nothing.
    if (other.IsBlock()) {
        *this = OwnText(other.view());
    } else {
        bits = other.bits;
    }
}

EventLog::OwnText::~OwnText() {
    if (IsBlock()) {
        delete[] Block();
    }
}

// The view points into the block and ends with it: it must not be kept past a change of this
// object.
std::string_view EventLog::OwnText::view() const {
    if (!IsBlock()) {
        return {};
    }
    std::uint32_t size = 0;
    std::memcpy(&size, Block(), sizeof size);
    return {Block() + sizeof size, size};
}

// Takes the entry apart from the front: after the head, "7</ID><Date>..." gives the text "7", then
// the piece that must follow it, and so on to the tail.
bool EventLog::HasEntryShape(std::string_view entry) {
    if (!entry.starts_with(kEntryHead)) {
        return false;
    }
    entry.remove_prefix(kEntryHead.size());
    // The texts are escaped, so the first '<' after each is the next fixed piece.
    for (const std::string_view piece : {kDateHead, kActionHead, kDescriptionHead, kEntryTail}) {
        const std::size_t end = entry.find('<');
        if (end == std::string_view::npos || !IsEscapedXml(entry.substr(0, end)) ||
            !entry.substr(end).starts_with(piece)) {
            return false;
        }
        entry.remove_prefix(end + piece.size());
    }
    // Anything behind the tail, a blank included, means that this is not one entry.
    return entry.empty();
}

// Leaves out count: two runs are the same when their entries are, and then their counts can be
// added.
bool EventLog::Run::SameAs(const Run& other) const {
    return made == other.made && trimmed == other.trimmed && dateTime == other.dateTime &&
           action == other.action && description == other.description && text == other.text;
}

// Coded entries stay open to a later look-up of their date. One with an unknown category is
// written out at once, is not marked as made, and is trimmed as plain text.
void EventLog::AddMade(std::uint32_t dateTime, std::string_view action,
                       std::string_view description) {
    const int actionCode = CodeOf(kActions, action, 0);
    if (actionCode < 0) {
        // A category of no code: the entry keeps its whole text.
        AddNewest(MadeText(false, dateTime, EscapeXml(action), EscapeXml(description)));
        return;
    }
    Run run;
    run.made = true;
    run.dateTime = dateTime;
    run.action = static_cast<std::uint8_t>(actionCode);
    const int descriptionCode = CodeOf(kDescriptions, description, 1);
    // An empty description is not found from index 1 on, so it goes the other way, as an own text
    // without a block.
    if (descriptionCode > 0) {
        run.description = static_cast<std::uint8_t>(descriptionCode);
    } else {
        run.description = kOwnText;
        run.text = OwnText(description);
    }
    PushNewest(std::move(run));
}

// Allocates no text: the labels fit into the run as numbers. Equal entries merge only if date,
// codes and both labels agree.
void EventLog::AddDescribed(std::uint32_t dateTime, event_log::Category action,
                            event_log::Description description, std::uint32_t first,
                            std::uint32_t second) {
    Run run;
    run.made = true;
    run.dateTime = dateTime;
    run.action = static_cast<std::uint8_t>(action);
    run.description = static_cast<std::uint8_t>(description);
    run.text = OwnText::Numbers(first, second);
    PushNewest(std::move(run));
}

void EventLog::AddLazy(std::uint32_t dateTime) {
    if (runs.size() > 0) {
        Run& newest = runs[0];
        // SameAs written out for the idle entry, so that the usual case builds no run. When it
        // fails, AddMade makes the entry in full.
        if (newest.made && !newest.trimmed && newest.dateTime == dateTime &&
            newest.action == kNothingCode && newest.description == kLazyCode &&
            newest.text.empty() && newest.Takes(1)) {
            ++entries;
            ++stored;
            ++newest.count;
            return;
        }
    }
    AddMade(dateTime, event_log::kNothing, event_log::kLazy);
}

void EventLog::AddNewest(std::string_view text) {
    Run run;
    run.text = OwnText(text);
    PushNewest(std::move(run));
}

// Expects a run of a single entry, since a merge adds just one to the newest count. Both totals
// grow whether or not it merges.
void EventLog::PushNewest(Run run) {
    ++entries;
    ++stored;
    if (runs.size() > 0 && runs[0].SameAs(run) && runs[0].Takes(1)) {
        ++runs[0].count;
        return;
    }
    runs.PushFront(std::move(run), MostOlderRuns());
}

void EventLog::AddOldest(std::string_view text) {
    // Hidden entries stand at the back. If they stayed, the new oldest entry would land behind
    // them and be dropped in their place.
    DropHidden();
    Run run;
    run.text = OwnText(text);
    ++entries;
    ++stored;
    if (runs.size() > 0 && runs[runs.size() - 1].SameAs(run) && runs[runs.size() - 1].Takes(1)) {
        ++runs[runs.size() - 1].count;
        return;
    }
    runs.PushBack(std::move(run), MostOlderRuns());
}

// Lowers entries at once, which hides the oldest from size() and ForEach, but frees them later:
// with a count of 200 the hidden ones gather until there are 26, then all go.
void EventLog::KeepNewest(std::size_t count) {
    if (entries <= count) {
        return;
    }
    entries = count;
    if (stored - entries > DropBatch(entries)) {
        DropHidden();
    }
}

// With 200 kept entries this is 225. It only guides the growth of the ring, which can still go
// beyond it.
std::size_t EventLog::MostOlderRuns() const {
    if (book == nullptr || book->kept < 1) {
        return 0;
    }
    const auto kept = static_cast<std::size_t>(book->kept);
    return kept + DropBatch(kept);
}

// Works from the oldest run and may cut into one: with 3 entries to drop, a run of 10 stays with
// 7. It relies on stored being the sum of all counts.
void EventLog::DropHidden() {
    while (stored > entries) {
        Run& oldest = runs[runs.size() - 1];
        const std::size_t drop = std::min<std::size_t>(oldest.count, stored - entries);
        oldest.count -= static_cast<std::uint32_t>(drop);
        stored -= drop;
        if (oldest.count == 0) {
            runs.PopBack();
        }
    }
}

void EventLog::clear() {
    openFrom = 0;
    trimmedThrough = 0;
    runs.Clear();
    entries = 0;
    stored = 0;
}

// Action and description go in as they are, so the caller must have escaped them. The owner's ID
// and the date are filled in at the time of the call.
std::string EventLog::MadeText(bool trimmed, std::uint32_t dateTime, std::string_view action,
                               std::string_view description) const {
    const std::string_view date = book == nullptr ? std::string_view() : book->dates.Text(dateTime);
    const std::string id = std::to_string(ownerId);
    std::string text;
    text.reserve(kIndent.size() + kEntryHead.size() + id.size() + kDateHead.size() + date.size() +
                 kActionHead.size() + action.size() + kDescriptionHead.size() + description.size() +
                 kEntryTail.size());
    if (!trimmed) {
        text += kIndent;
    }
    text += kEntryHead;
    text += id;
    text += kDateHead;
    text += date;
    text += kActionHead;
    text += action;
    text += kDescriptionHead;
    text += description;
    text += kEntryTail;
    return text;
}

std::string EventLog::TextOf(const Run& run) const {
    if (!run.made) {
        return std::string(run.text.view());
    }
    // The own description is kept as it was given and escaped now; the codes stand for texts
    // that need no escaping.
    if (run.description == kOwnText) {
        return MadeText(run.trimmed, run.dateTime, kActions[run.action],
                        EscapeXml(run.text.view()));
    }
    // Fixed descriptions such as kLazy need neither labels nor escaping, so their head is used
    // directly.
    if (const DescriptionShape& shape = kShapes[run.description];
        run.first() == 0 && run.second() == 0 && shape.middle.empty() && shape.tail.empty()) {
        return MadeText(run.trimmed, run.dateTime, kActions[run.action], shape.head);
    }
    return MadeText(run.trimmed, run.dateTime, kActions[run.action], DescribedText(run));
}

// With labels A and B, kDamaged gives "A Damaged B". Without a book only the fixed pieces are
// left.
std::string EventLog::DescribedText(const Run& run) const {
    const DescriptionShape& shape = kShapes[run.description];
    std::string text(shape.head);
    if (book != nullptr) {
        text += book->labels.Text(run.first());
    }
    text += shape.middle;
    if (book != nullptr) {
        text += book->labels.Text(run.second());
    }
    text += shape.tail;
    // Labels are the actors' names as their templates give them: escaped here, as the whole
    // description was when entries kept their text.
    return EscapeXml(text);
}

// Changes one run and merges nothing, even if neighbours become equal. A trimmed made run also no
// longer matches a new entry, which therefore starts a run of its own.
void EventLog::Trim(Run& run) {
    if (run.made) {
        // Only the indent is blank: the category and description stand inside the element.
        run.trimmed = true;
    } else {
        std::string text(run.text.view());
        run.text = OwnText(Scheme::strip(text));
    }
}

void EventLog::AddLazyRun(std::uint32_t dateTime, std::uint32_t count, bool trimmed) {
    // The totals take the whole count first, because count is used up below as runs take their
    // share.
    entries += count;
    stored += count;
    if (runs.size() > 0) {
        Run& newest = runs[0];
        if (newest.made && newest.trimmed == trimmed && newest.dateTime == dateTime &&
            newest.action == kNothingCode && newest.description == kLazyCode &&
            newest.text.empty()) {
            // A run holds at most 8388607 entries: one at 8388600 takes 7 of 10 more, and the loop
            // below puts the other 3 into a new run.
            const std::uint32_t taken = std::min(count, Run::kMostCount - newest.count);
            newest.count += taken;
            count -= taken;
        }
    }
    while (count > 0) {
        Run run;
        run.made = true;
        run.dateTime = dateTime;
        run.count = std::min(count, Run::kMostCount);
        run.trimmed = trimmed;
        run.action = static_cast<std::uint8_t>(kNothingCode);
        run.description = static_cast<std::uint8_t>(kLazyCode);
        count -= run.count;
        runs.PushFront(std::move(run), MostOlderRuns());
    }
}

// The last turn that has gone past the creature's list position. Without a book it is 0, so an
// open run then implies no entries.
std::uint32_t EventLog::OpenRunNewestTurn() const {
    return book == nullptr ? 0 : book->dates.LastTurnPassed(openPosition);
}

std::uint32_t EventLog::ImpliedEntries() const {
    if (openFrom == 0) {
        return 0;
    }
    const std::uint32_t newest = OpenRunNewestTurn();
    // A run from turn 10 with newest turn 14 implies 5 entries. Before its first turn has passed,
    // newest is smaller and the unsigned difference would wrap.
    return newest >= openFrom ? newest - openFrom + 1 : 0;
}

std::size_t EventLog::SizeWithIdleRun() const {
    return WithinLimit(entries + ImpliedEntries());
}

void EventLog::OpenIdleRun(std::uint32_t fromTurn, std::uint32_t position) {
    // The hidden entries go first, so that Fit cuts the room to the runs that remain.
    DropHidden();
    runs.Fit();
    ReopenIdleRun(fromTurn, position);
}

// Replaces an open run without storing its entries, which is why SkipIdleTurn closes it first.
// fromTurn must not be 0, the mark for no open run.
void EventLog::ReopenIdleRun(std::uint32_t fromTurn, std::uint32_t position) {
    openFrom = fromTurn;
    trimmedThrough = 0;
    openPosition = position;
}

void EventLog::CloseIdleRun() {
    // Must be read before openFrom is cleared, after which ImpliedEntries gives 0.
    std::uint32_t implied = ImpliedEntries();
    const std::uint32_t newest = OpenRunNewestTurn();
    openFrom = 0;
    // Older entries than a bounded log keeps are not made at all.
    implied = static_cast<std::uint32_t>(WithinLimit(implied));
    // Oldest first, one run for the turns of each date and time and trimming.
    for (std::uint32_t turn = newest + 1 - implied; turn <= newest && implied > 0;) {
        const std::uint32_t date = DateOfTurn(turn);
        const bool trimmed = turn <= trimmedThrough;
        std::uint32_t same = 1;
        // With newest turn 14 and 3 entries left by the limit, the loop covers turns 12 to 14.
        // Turns join while they share a date and lie on the same side of trimmedThrough.
        while (turn + same <= newest && DateOfTurn(turn + same) == date &&
               (turn + same <= trimmedThrough) == trimmed) {
            ++same;
        }
        AddLazyRun(date, same, trimmed);
        turn += same;
    }
    trimmedThrough = 0;
    // The new entries may push older ones over the limit; these are hidden now.
    KeepNewest(WithinLimit(entries));
}

void EventLog::SkipIdleTurn() {
    if (openFrom == 0) {
        return;
    }
    const std::uint32_t position = openPosition;
    // The creature's own turn is under way: its run holds the turns before it.
    const std::uint32_t next = OpenRunNewestTurn() + 2;
    CloseIdleRun();
    // If turn 14 is the last one passed, turn 15 is left out and the run starts again at 16,
    // implying nothing until that turn has passed.
    ReopenIdleRun(next, position);
}

void EventLog::DropHiddenByIdleRun() {
    if (openFrom == 0) {
        return;
    }
    const std::size_t shown = SizeWithIdleRun();
    const std::size_t implied = ImpliedEntries();
    // With a limit of 100, 70 implied entries leave room for 30 others, so of 60 the oldest 30 are
    // freed. If the run fills the limit, none stay.
    entries = shown > implied ? std::min(entries, shown - implied) : 0;
    DropHidden();
}

void EventLog::TrimAll() {
    // A save stores the open run's entries so far trimmed; those of later turns are not.
    if (openFrom != 0) {
        trimmedThrough = OpenRunNewestTurn();
    }
    // Goes by runs, not entries, so equal entries are trimmed once; hidden runs not yet freed are
    // included.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Trim(runs[i]);
    }
}

// Gives the same text as TextOf does for a stored idle run, so closing the open run does not
// change how the log reads.
std::string EventLog::IdleText(bool trimmed, std::uint32_t dateTime) const {
    return MadeText(trimmed, dateTime, kActions[kNothingCode], kDescriptions[kLazyCode]);
}

std::size_t EventLog::HeapBytes() const {
    // The newest run lies in the log object and adds no room here, but its text is counted below.
    std::size_t bytes = runs.Capacity() * sizeof(Run);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        bytes += runs[i].text.HeapBytes();
    }
    return bytes;
}

std::string EventLog::operator[](std::size_t i) const {
    if (i >= size()) {
        return {};
    }
    // The open run's entries are the newest. With 5 implied and newest turn 14, index 0 is turn
    // 14, index 4 is turn 10, and index 5 is the first entry of runs[0].
    if (const std::uint32_t implied = ImpliedEntries(); i < implied) {
        const std::uint32_t turn = OpenRunNewestTurn() - static_cast<std::uint32_t>(i);
        return IdleText(turn <= trimmedThrough, DateOfTurn(turn));
    } else {
        i -= implied;
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (i < runs[r].count) {
            return TextOf(runs[r]);
        }
        i -= runs[r].count;
    }
    return {};
}

std::vector<std::string> EventLog::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(entries);
    ForEach([&texts](const std::string& text, bool) { texts.push_back(text); });
    return texts;
}

// The texts are given newest first, as each is added at the back. Clearing also ends an open idle
// run without storing its entries.
EventLog& EventLog::operator=(std::initializer_list<std::string> texts) {
    clear();
    for (const std::string& text : texts) {
        AddOldest(text);
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const EventLog& log) {
    out << '{';
    const char* separator = "";
    log.ForEach([&](const std::string& text, bool) {
        out << separator << '"' << text << '"';
        separator = ", ";
    });
    return out << '}';
}

// capacity must be at least count. The runs are laid out from slot 0 on, and slots and head change
// only after the loop, which still reads through the old ones.
void EventLog::Ring::Resize(std::size_t capacity) {
    std::vector<Run> resized(capacity);
    for (std::size_t i = 0; i < count; ++i) {
        resized[i] = std::move((*this)[i]);
    }
    slots = std::move(resized);
    head = 0;
}

void EventLog::Ring::Grow(std::size_t most) {
    // By half as much again: every creature has a log, and most hold a few dozen runs, so the
    // room a doubling leaves unused adds up. A full log stops at the runs it can hold.
    std::size_t room = slots.size() < 2 ? 2 : slots.size() + slots.size() / 2;
    // Unbounded, the room goes 2, 3, 4, 6, 9, 13; with most at 10 the step from 9 stops at 10.
    // Once the room has reached most, the bound no longer applies, so there is room for the push.
    if (most > slots.size() && room > most) {
        room = most;
    }
    Resize(room);
}

void EventLog::Ring::PushFront(Run run, std::size_t most) {
    if (count == slots.size()) {
        Grow(most);
    }
    // Steps back one slot, from 0 round to the last. This comes after Grow, which moves the runs
    // and resets head.
    head = (head == 0 ? slots.size() : head) - 1;
    slots[head] = std::move(run);
    ++count;
}

void EventLog::Ring::PushBack(Run run, std::size_t most) {
    if (count == slots.size()) {
        Grow(most);
    }
    // The first free slot behind the oldest run; Slot needs an index below the room, which the
    // check above ensures.
    slots[Slot(count)] = std::move(run);
    ++count;
}

void EventLog::Ring::PopBack() {
    // Needs at least one run. The lowered count is then the index of the oldest.
    --count;
    (*this)[count] = Run{};  // frees its text
    // A log that keeps getting the same entry (a dead creature idling) shrinks to a few runs.
    constexpr std::size_t kSmallest = 4;
    if (count == 0) {
        Clear();
    } else if (slots.size() > kSmallest && 4 * count <= slots.size()) {
        // 16 slots with 4 runs become 8, which leaves free slots, so that the next push does not
        // have to grow again.
        Resize(slots.size() / 2);
    }
}

void EventLog::Ring::Fit() {
    if (count == 0) {
        Clear();
    } else if (count < slots.size()) {
        Resize(count);
    }
}

void EventLog::Ring::Clear() {
    slots = {};
    head = 0;
    count = 0;
}

void EventLog::Runs::PushFront(Run run, std::size_t most) {
    // The former newest run becomes the first of the older ones. In an empty log newest is just a
    // blank placeholder and must not be moved there.
    if (count > 0) {
        older.PushFront(std::move(newest), most);
    }
    newest = std::move(run);
    ++count;
}

// The first run of an empty log goes into newest, which index 0 reads, so older holds one run
// fewer than count.
void EventLog::Runs::PushBack(Run run, std::size_t most) {
    if (count == 0) {
        newest = std::move(run);
    } else {
        older.PushBack(std::move(run), most);
    }
    ++count;
}

void EventLog::Runs::PopBack() {
    // The oldest run is in older as long as that has any; newest goes last, and assigning a blank
    // run frees its text.
    if (older.size() > 0) {
        older.PopBack();
    } else {
        newest = Run{};
    }
    --count;
}

void EventLog::Runs::Clear() {
    newest = Run{};
    older.Clear();
    count = 0;
}
