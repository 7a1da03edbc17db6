// LogDates: the dates and times of a game's event log entries: their texts, the clock they are
// read from, and the date of every turn, which the idle entries of settled creatures share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

// Where the entries' date and time come from: the calendar clock unless a test sets another.
struct LogClock {
    std::int64_t (*seconds)() = platform::CalendarSeconds;
    platform::LocalDateTime (*local)(std::int64_t) = platform::ToLocal;
};

// "MM/DD/YY HH:MM:SS" of one local time.
std::string FormatLogDate(const platform::LocalDateTime& time);

class LogDates {
public:
    // Entries name their date and time text by this number; the same text made twice in a row
    // gets the same number.
    std::uint32_t RefOf(const std::string& text);
    // The text of ref; empty for a number no text was made for.
    std::string_view Text(std::uint32_t ref) const;

    // Replaces the clock and forgets what was read from the old one.
    void SetClock(const LogClock& clock);
    // The date and time of now: the clock read, the local time made once per second.
    std::uint32_t NowRef();
    const std::string& NowText();

    // A turn begins: the clock is read once and its date is the date of every entry of the turn.
    // Returns the new turn's number (turns count from 1).
    std::uint32_t StartTurn();
    // The pass in which the creatures decide has reached the creature at this list position.
    void PlayingAt(std::uint32_t position) { playingAt = position; }
    // That pass is over; then the whole turn.
    void PlayPassDone() { inPlayPass = false; }
    void FinishTurn() { inTurn = false; }

    // The date of an entry made now: the turn's inside a turn, else the clock's.
    std::uint32_t EntryRef();
    bool InTurn() const { return inTurn; }
    std::uint32_t Turn() const { return turn; }
    // The date of turn t (a turn of this game).
    std::uint32_t RefOfTurn(std::uint32_t t) const;
    // The last turn whose deciding pass is past the creature at this list position: the current
    // one once the pass went beyond it, else the one before.
    std::uint32_t LastTurnPassed(std::uint32_t position) const {
        return inPlayPass && position >= playingAt ? turn - 1 : turn;
    }

    // Forgets the game's dates (the game is emptied); keeps the clock.
    void Clear();
    // Exchanges the games' dates with other; each keeps its clock.
    void SwapDates(LogDates& other) noexcept;

private:
    LogClock clock;
    bool cached = false;
    std::int64_t cachedSecond = 0;
    std::uint32_t cachedRef = 0;
    std::vector<std::string> texts;
    // The date of every turn, by turn number - 1: a few bytes a turn, whatever the clock says.
    std::vector<std::uint32_t> turnRefs;
    std::uint32_t turn = 0;
    std::uint32_t playingAt = 0;
    bool inTurn = false;
    bool inPlayPass = false;
};
