// EventLog: an actor's event log entries, newest first, kept compact and turned into their text
// only when they are written or shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace event_log {

// The categories of the entries, as the zone document shows them.
inline constexpr const char* kCombat = "COMBAT";
inline constexpr const char* kAttack = "ATTACK";
inline constexpr const char* kKill = "KILL";
inline constexpr const char* kMoveTo = "MOVE TO";
inline constexpr const char* kMovement = "MOVEMENT";
inline constexpr const char* kNothing = "NOTHING";

// The categories by code, in the order of the texts above.
enum class Category : std::uint8_t { kCombat, kAttack, kKill, kMoveTo, kMovement, kNothing };

// The descriptions that name no one: a bot that idles or wanders.
inline constexpr const char* kLazy = "Just got lazy for a while";
inline constexpr const char* kWandered = "wondered around";

// The pieces of the descriptions that name actors: a bot's chase and fight, and the entries of
// an attack, the attacker's naming both actors, the defender's only itself.
inline constexpr const char* kTargetOf = "target ";
inline constexpr const char* kFightAgainst = "Fight against ";
inline constexpr const char* kAttackedWithout = " has attacked  ";
inline constexpr const char* kWithoutSuccess = " without any success";
inline constexpr const char* kDamaged = " Damaged ";
inline constexpr const char* kDismantled = " dismantled ";
inline constexpr const char* kNotDodgedAtAll = " was unable to dodge the attack at all!!!";
inline constexpr const char* kNotDodgedCorrectly = " was unable to dodge correctly the attack";
inline constexpr const char* kDodged = " Dodged perfectly the attack";

// The descriptions by code. kOwnText: a text given as it is.
enum class Description : std::uint8_t {
    kOwnText,
    kLazy,
    kWandered,
    kTargetOf,         // kTargetOf, the target's label
    kFightAgainst,     // kFightAgainst, the target's label
    kAttackedWithout,  // the attacker's label, kAttackedWithout, the target's, kWithoutSuccess
    kDamaged,          // the attacker's label, kDamaged, the target's
    kDismantled,       // the attacker's label, kDismantled, the target's
    kNotDodgedAtAll,   // the defender's label, kNotDodgedAtAll
    kNotDodgedCorrectly,
    kDodged,
};

// A description as its text is made: head, the first label, middle, the second label, tail (an
// entry without a label adds nothing in its place).
struct DescriptionShape {
    std::string_view head;
    std::string_view middle;
    std::string_view tail;
};
DescriptionShape ShapeOf(Description description);

}  // namespace event_log

struct LogBook;
class LogLabels;

class EventLog {
public:
    explicit EventLog(int ownerId) : ownerId(ownerId) {}

    // The book of the game whose dates and labels the entries name, and whose limit the log
    // keeps to; none for a log of no game (no limit, no dates). The game's actor list sets it.
    // The made entries of a log name their dates and labels in its book.
    void UseBook(LogBook* book);
    LogBook* Book() const { return book; }

    // An entry as the actor's LogEvent makes it: the owner's ID, the date and time of dateTime
    // (a number of the book's dates) and the category and description, both escaped for XML when
    // the entry's text is made (equal texts give equal escaped texts, so runs compare them as
    // given).
    void AddMade(std::uint32_t dateTime, std::string_view action, std::string_view description);
    // The same of a description of codes: first and second are labels of the book (0 for
    // none). Its text is made only when the entry is read or written.
    void AddDescribed(std::uint32_t dateTime, event_log::Category action,
                      event_log::Description description, std::uint32_t first,
                      std::uint32_t second = 0);
    // AddMade of the entry of an idle bot ("NOTHING", kLazy), which mostly only counts one more
    // in the newest run: a settled dead bot logs it every turn.
    void AddLazy(std::uint32_t dateTime);
    // An entry of any text: at the front (the newest) or at the back (the oldest, as a save is
    // read). Equal neighbours share their storage.
    void AddNewest(std::string_view text);
    void AddOldest(std::string_view text);
    // The idle entries of a settled creature: one for every turn from fromTurn on whose deciding
    // pass went beyond the creature's list position, made only when the log is read or written;
    // the turn does not visit the creature for them. At most one run is open. The log lets go of
    // its dropped entries and of the room it has no runs for: a settled creature stays so.
    void OpenIdleRun(std::uint32_t fromTurn, std::uint32_t position);
    // The open run's entries so far become ordinary ones, within the game's log limit; no run is
    // open then.
    void CloseIdleRun();
    // The creature's idle decision of the current turn logs nothing: the open run goes on from
    // the next turn.
    void SkipIdleTurn();
    // Frees the entries that the open run hides under the game's log limit.
    void DropHiddenByIdleRun();
    bool IdleRunOpen() const { return openFrom != 0; }
    // Whether the log holds nothing but its open run.
    bool AllIdleRun() const { return openFrom != 0 && runs.size() == 0; }
    // Drops oldest entries until at most count are left.
    void KeepNewest(std::size_t count);
    void clear();

    std::size_t size() const { return openFrom == 0 ? entries : SizeWithIdleRun(); }
    bool empty() const { return size() == 0; }
    // The text of entry i, the newest being 0.
    std::string operator[](std::size_t i) const;
    std::string front() const { return (*this)[0]; }
    std::string back() const { return (*this)[size() - 1]; }
    // The names of a double-ended queue of texts, which the log was.
    void push_front(std::string_view text) { AddNewest(text); }
    void push_back(std::string_view text) { AddOldest(text); }
    // Every entry's text, newest first; entries of one run share one string.
    std::vector<std::string> Texts() const;
    // Calls visit(text, isMade) once for every entry, newest first; isMade tells an entry that
    // AddMade gave, which always has the shape of the zone document's events.
    template <typename Visit>
    void ForEach(Visit visit) const;
    // What a save stores: every entry trimmed of blanks around it, in the log as well (so the
    // log reads the same before and after a reload); then ForEach.
    template <typename Visit>
    void ForEachTrimmed(Visit visit);

    // The heap the log holds (its runs and their texts), for measuring.
    std::size_t HeapBytes() const;
    // For measuring as well: the entries of the open run so far, and the entries stored beside
    // it, those dropped or hidden by the run but not yet freed included.
    std::size_t IdleRunEntries() const { return ImpliedEntries(); }
    std::size_t StoredEntries() const { return stored; }
    // The first turn of the open run (0: none is open). Once it holds as many turns as a bounded
    // log keeps, the run hides every other entry.
    std::uint32_t IdleRunFrom() const { return openFrom; }

    // The labels of the log's owner in a table of labels, kept until the owner's tree or name
    // changes (Forget): while alive and once dead, or the latest one when the life of its
    // contents can change it as well (followsContents).
    struct OwnerLabels {
        const LogLabels* table = nullptr;  // none kept
        std::uint32_t generation = 0;
        std::uint32_t alive = 0;
        std::uint32_t dead = 0;
        std::uint32_t latest = 0;
        bool followsContents = false;
        void Forget() { table = nullptr; }
    };
    OwnerLabels& KeptOwnerLabels() const { return ownerLabels; }

    // Whether entry, without blanks around it, has the shape of a made entry: the XML fragment
    // of one event with escaped texts.
    static bool HasEntryShape(std::string_view entry);

    // Replaces the log by the texts of [first, last), the newest first (as a save holds them).
    template <typename Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        for (; first != last; ++first) {
            AddOldest(*first);
        }
    }

    // Tests and older code set and compare the log as a list of texts.
    EventLog& operator=(std::initializer_list<std::string> texts);
    bool operator==(const EventLog& other) const { return Texts() == other.Texts(); }
    template <typename Container>
    bool operator==(const Container& texts) const {
        return Texts() == std::vector<std::string>(texts.begin(), texts.end());
    }
    friend std::ostream& operator<<(std::ostream& out, const EventLog& log);

private:
    // A text in one block of its own (its length first), two numbers, or none: eight bytes on
    // every platform, so that a run of an entry without a text of its own stays small. A block
    // is at least two-byte aligned, so a set lowest bit tells the numbers (one of 32 bits in the
    // high half, one of 31 bits above the mark) from a block.
    class OwnText {
    public:
        OwnText() = default;
        explicit OwnText(std::string_view text);
        // first and second as they stand; second is below 2^31 (a label's number).
        static OwnText Numbers(std::uint32_t first, std::uint32_t second);
        OwnText(const OwnText& other);
        OwnText(OwnText&& other) noexcept : bits(other.bits) { other.bits = 0; }
        OwnText& operator=(const OwnText& other) {
            if (this != &other) {
                *this = OwnText(other);
            }
            return *this;
        }
        OwnText& operator=(OwnText&& other) noexcept {
            std::swap(bits, other.bits);
            return *this;
        }
        ~OwnText();
        // The text; empty for numbers.
        std::string_view view() const;
        // The numbers; 0 for a text.
        std::uint32_t first() const {
            return (bits & 1) != 0 ? static_cast<std::uint32_t>(bits >> kFirstShift) : 0;
        }
        std::uint32_t second() const {
            return (bits & 1) != 0 ? static_cast<std::uint32_t>((bits >> 1) & kSecondMask) : 0;
        }
        bool empty() const { return bits == 0; }
        bool operator==(const OwnText& other) const {
            return IsBlock() == other.IsBlock() &&
                   (IsBlock() ? view() == other.view() : bits == other.bits);
        }
        std::size_t HeapBytes() const {
            return IsBlock() ? sizeof(std::uint32_t) + view().size() : 0;
        }

    private:
        static constexpr int kFirstShift = 32;
        static constexpr std::uint64_t kSecondMask = 0x7FFFFFFF;
        bool IsBlock() const { return bits != 0 && (bits & 1) == 0; }
        // The block the bits hold, taken back as the bytes of a pointer.
        const char* Block() const;
        std::uint64_t bits = 0;
    };

    // Consecutive equal entries, stored once: two words. A run of more entries than it counts
    // goes on in the next one.
    struct Run {
        static constexpr std::uint32_t kMostCount = (std::uint32_t{1} << 23) - 1;
        std::uint32_t dateTime = 0;
        std::uint32_t count : 23 = 1;
        std::uint32_t action : 3 = 0;       // a category code, for a made entry
        std::uint32_t description : 4 = 0;  // a description code, or kOwnText
        std::uint32_t made : 1 = 0;
        std::uint32_t trimmed : 1 = 0;  // a made entry without its indent
        // A made entry's own description, or the labels a description of codes names (as
        // numbers); the whole of any other entry.
        OwnText text;
        std::uint32_t first() const { return text.first(); }
        std::uint32_t second() const { return text.second(); }
        // Whether the run can count more entries.
        bool Takes(std::uint32_t more) const { return more <= kMostCount - count; }
        bool SameAs(const Run& other) const;
    };
    static_assert(sizeof(Run) <= 16, "a run stays two words");

    // A double-ended ring of runs, the newest at index 0. Its room is any size, so that the log
    // of a settled creature, which only its idle run changes from then on, fits its runs.
    class Ring {
    public:
        std::size_t size() const { return count; }
        Run& operator[](std::size_t i) { return slots[Slot(i)]; }
        const Run& operator[](std::size_t i) const { return slots[Slot(i)]; }
        // most: the runs the ring is expected to hold at most (0: not known); it grows no
        // further than that at once.
        void PushFront(Run run, std::size_t most);
        void PushBack(Run run, std::size_t most);
        void PopBack();
        void Clear();
        // The room cut to the runs held.
        void Fit();
        std::size_t Capacity() const { return slots.size(); }

    private:
        // The slot of run i; head and i are both below the room.
        std::size_t Slot(std::size_t i) const {
            const std::size_t at = head + i;
            return at < slots.size() ? at : at - slots.size();
        }
        void Grow(std::size_t most);
        void Resize(std::size_t capacity);
        std::vector<Run> slots;
        std::size_t head = 0;
        std::size_t count = 0;
    };

    // The runs, the newest held in the log itself: adding to it touches no other memory.
    class Runs {
    public:
        std::size_t size() const { return count; }
        Run& operator[](std::size_t i) { return i == 0 ? newest : older[i - 1]; }
        const Run& operator[](std::size_t i) const { return i == 0 ? newest : older[i - 1]; }
        void PushFront(Run run, std::size_t most);
        void PushBack(Run run, std::size_t most);
        void PopBack();
        void Clear();
        void Fit() { older.Fit(); }
        std::size_t Capacity() const { return older.Capacity(); }

    private:
        Run newest;
        Ring older;
        std::size_t count = 0;
    };

    // OpenIdleRun without letting go of room: the creature's own turn cut its run.
    void ReopenIdleRun(std::uint32_t fromTurn, std::uint32_t position);
    // Adds run as the newest entry, to the newest run when it is equal.
    void PushNewest(Run run);
    // Drops the entries beyond the kept ones for good.
    void DropHidden();
    // The most runs a log within the book's limit holds beside its newest: the kept entries and
    // a batch of dropped ones not yet freed (0: no limit).
    std::size_t MostOlderRuns() const;

    std::string TextOf(const Run& run) const;
    // count idle entries of one date and time at the front.
    void AddLazyRun(std::uint32_t dateTime, std::uint32_t count, bool trimmed);
    // The idle entry of the date and time dateTime.
    std::string IdleText(bool trimmed, std::uint32_t dateTime) const;
    // The entries of the open run so far, and the newest turn among them.
    std::uint32_t ImpliedEntries() const;
    std::uint32_t OpenRunNewestTurn() const;
    std::size_t SizeWithIdleRun() const;
    // Visits the open run's entries, newest first, while left.
    template <typename Visit>
    void VisitIdleRun(std::size_t& left, Visit& visit) const;
    // ForEachTrimmed's trimming, the open run's entries so far trimmed as well.
    void TrimAll();
    std::string MadeText(bool trimmed, std::uint32_t dateTime, std::string_view action,
                         std::string_view description) const;
    // The description of run's codes and labels, escaped.
    std::string DescribedText(const Run& run) const;
    void Trim(Run& run);
    std::uint32_t DateOfTurn(std::uint32_t turn) const;
    std::size_t WithinLimit(std::size_t all) const;

    int ownerId;
    LogBook* book = nullptr;
    mutable OwnerLabels ownerLabels;
    std::uint32_t openFrom = 0;        // the first turn of the open idle run; 0: none is open
    std::uint32_t openPosition = 0;    // the list position of the creature with the open run
    std::uint32_t trimmedThrough = 0;  // the open run's entries up to this turn are trimmed
    std::size_t entries = 0;           // the entries of the log beside the open run
    std::size_t stored = 0;  // those and the oldest that KeepNewest dropped but not yet freed
    Runs runs;
};

template <typename Visit>
void EventLog::VisitIdleRun(std::size_t& left, Visit& visit) const {
    const std::uint32_t newest = OpenRunNewestTurn();
    const std::uint32_t count = ImpliedEntries();
    std::string text;
    std::uint32_t shown = 0;
    bool shownTrimmed = false;
    for (std::uint32_t n = 0; n < count && left > 0; ++n, --left) {
        // Turns of one second share their text.
        const std::uint32_t date = DateOfTurn(newest - n);
        const bool trimmed = newest - n <= trimmedThrough;
        if (n == 0 || date != shown || trimmed != shownTrimmed) {
            text = IdleText(trimmed, date);
            shown = date;
            shownTrimmed = trimmed;
        }
        visit(text, true);
    }
}

template <typename Visit>
void EventLog::ForEach(Visit visit) const {
    std::size_t left = size();
    if (openFrom != 0) {
        VisitIdleRun(left, visit);
    }
    for (std::size_t i = 0; i < runs.size() && left > 0; ++i) {
        const Run& run = runs[i];
        const std::string text = TextOf(run);
        for (std::uint32_t n = 0; n < run.count && left > 0; ++n, --left) {
            visit(text, run.made);
        }
    }
}

template <typename Visit>
void EventLog::ForEachTrimmed(Visit visit) {
    TrimAll();
    ForEach(visit);
}
