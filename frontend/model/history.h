// MessageHistory: every event log entry the player saw, dated by the turn it happened in, the
// last label of every creature seen, and the one-line summary of what a turn did to the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/model/zone.h"

struct HistoryLine {
    int turn = 0;  // the turn the entry happened in, as far as the history can tell
    int seen = 0;  // the turn it was first seen on (later for what happened out of sight)
    // Happened before the history began, in a loaded save's past: some time before turn, which
    // the log's dates cannot tell.
    bool earlier = false;
    LogEntry entry;
    // The owner's label when the entry was first seen ("" when not known): the state it had
    // then, for the entries whose text does not name their owner.
    std::string ownerLabel;
    // The life the entry's blow took, where the views tell it exactly (see BlowDamage).
    std::optional<int> damage;
};

// The player's life points changed in a turn: from before its first change to after its last.
struct LifeChange {
    int turn = 0;
    int from = 0;
    int to = 0;
};

// The history keeps this many entries, the oldest going first, so a long game stays small.
inline constexpr std::size_t kHistoryLimit = 5000;

// When the turns of a game ended, as the history knew it: the table a save carries beside it so
// that the log of a loaded game is dated by its turns again.
struct TurnDates {
    struct End {
        int turn = 0;
        std::uint64_t date = 0;  // the latest date known to lie in the turn (or an earlier one)
    };
    std::vector<End> ends;  // rising in turn and in date
    // Entries dated before this happened before the table began, in the past of a save that had
    // no table (0: the table goes back to the game's start).
    std::uint64_t earlierThan = 0;
};

// How often something happened, said after its verb: "" (once), " twice", " 3 times".
std::string TimesSaid(std::size_t times);

class MessageHistory {
public:
    // A game begins: what is in sight now is what was seen on this turn, and what comes in
    // sight later dated before now (as the event log writes dates, "" when not known) happened
    // before it began (in a loaded game: before it was saved) and is given this turn.
    // With fromSave, the game was loaded: what is in sight, and what comes in sight later dated
    // before now, happened some time before this turn and is kept as earlier.
    // With past, the table of turn dates the save carried: the loaded log is dated by it, and only
    // what happened before the table began is earlier.
    void Begin(const Zone& zone, int turn, const std::string& now = "", bool fromSave = false,
               const TurnDates* past = nullptr);
    // A save was loaded into a game followed on (a replay): the history goes on, and the loaded
    // log's entries not seen before are kept as earlier than the save's turn.
    void Loaded(const Zone& zone, int turn);
    // A command was applied: turn is the count after it, turnRan whether it ran a turn, and now
    // the date (as the event log writes it) just after it, "" when not known. The entries of
    // after that were not seen before are kept with the turn they happened in: those of a
    // creature in sight before happened in this command, those of a creature that just came in
    // sight may be older and are dated by when they were made. What the player did in a
    // command that ran a turn belongs to the turn the command was given in (turn - 1), and a
    // dodge to the attack it answered, which it follows.
    void Add(const Zone& before, const Zone& after, int turn, bool turnRan = true,
             const std::string& now = "");

    const std::deque<HistoryLine>& Lines() const { return lines; }
    // What the last command brought about, oldest first: entries that happened in it, not old
    // ones of creatures first seen now.
    const std::vector<LogEntry>& Latest() const { return latest; }
    // One command that ran two turns (a climb played out after its turn's end): what the
    // first brought about goes before what the second did.
    void PrependLatest(const std::vector<LogEntry>& earlier) {
        latest.insert(latest.begin(), earlier.begin(), earlier.end());
    }
    // The last label seen for the creature ID ("Stonejaw (12)"), also once it is out of sight;
    // "" for one never seen.
    std::string Label(int id) const;
    // The experience the player's last kill gave, 0 before the first.
    int LastKillExperience() const { return lastKillExperience; }
    // The table of turn dates, to be kept beside a save.
    TurnDates Dates() const { return {turnEnds, loadedAt}; }
    // The turns in which the player's life points changed, oldest first.
    const std::deque<LifeChange>& LifeChanges() const { return lifeChanges; }

private:
    // Where a creature's log stood when it was last seen: the date of its newest entries and
    // how many of each text it held of that second. A log only grows at its newest end (it may
    // lose its oldest), so what is dated later, or is one more of a text of that second, is new.
    struct LogTop {
        std::uint64_t date = 0;
        std::unordered_map<std::string, int> ofSecond;  // action and description: how many
    };
    void Learn(const Zone& zone, int turn);
    std::vector<std::size_t> UnseenEntries(const Zone& after) const;
    int TurnOfDate(const std::string& date, int earliest, int turn) const;
    void Stamp(std::uint64_t date, int turn);
    void Append(HistoryLine line, const Zone& zone);
    void AppendEarlier(const Zone& zone, const std::vector<std::size_t>& order, int turn);
    void AppendDated(const Zone& zone, const std::vector<std::size_t>& order, int turn);

    std::deque<HistoryLine> lines;  // oldest first
    std::deque<LifeChange> lifeChanges;
    std::vector<LogEntry> latest;
    std::unordered_map<int, std::string> labels;
    std::unordered_map<int, int> lastSeen;  // creature ID: the last turn it was in sight
    std::unordered_map<int, LogTop> tops;   // creature ID: where its log stood when last seen
    using TurnEnd = TurnDates::End;
    std::vector<TurnEnd> turnEnds;  // rising in turn and in date
    int firstTurn = 0;
    std::uint64_t loadedAt = 0;  // a loaded game: the date it was loaded on (0: not loaded)
    int lastKillExperience = 0;
};

// The table of turn dates kept beside a save ("NAME.sav.dates"), its writer and its reader; the
// reader gives nothing for a missing or damaged file (a save of an older client has none).
std::filesystem::path TurnDatesFile(const std::filesystem::path& saveFile);
bool WriteTurnDates(const std::filesystem::path& saveFile, const TurnDates& dates);
std::optional<TurnDates> ReadTurnDates(const std::filesystem::path& saveFile);

// The date as the event log writes it (MM/DD/YY HH:MM:SS) of a local time.
std::string LogDate(std::time_t when);

// One line on what the entries tell about the player: "Stonejaw hits you: 25 → 20; you hit
// Leechkin". Empty when nothing touched the player. With a width, the line is kept within it by
// naming fewer creatures ("Stonejaw and 2 more hit you: 25 → 9"), then only counting them, so
// that the life points are never what is cut.
// A blow whose damage is known says it: "Stonejaw (12) hits you for 5", "you hit Leechkin (7)
// for 3" (turnRan as for BlowDamage).
std::string TurnSummary(const Zone& before, const Zone& after, const std::vector<LogEntry>& news,
                        std::size_t width = 0, bool turnRan = true);

// The life a blow of news (a hit or a kill) took from its target, when the views before and
// after the command tell it exactly: the only blow on the target in a command that ran no turn
// (the end of a turn heals and wears off by rolls the views do not show), the target in both
// views. Nothing otherwise: the number is never guessed.
std::optional<int> BlowDamage(const Zone& before, const Zone& after,
                              const std::vector<LogEntry>& news, const LogEntry& blow,
                              bool turnRan);
