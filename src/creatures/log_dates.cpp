// LogDates: date and time texts of the event log, read from the clock once per second and once
// per turn.
#include "creatures/log_dates.h"

#include <utility>

namespace {

// A field of the date or time as its last two digits.
void AppendTwoDigits(std::string& out, int value) {
    // The remainder of a negative number is negative in C++, so 100 is added before the second
    // one: 2024 gives 24, -1 gives 99.
    const int digits = (value % 100 + 100) % 100;
    out += static_cast<char>('0' + digits / 10);
    out += static_cast<char>('0' + digits % 10);
}

}  // namespace

std::string FormatLogDate(const platform::LocalDateTime& time) {
    std::string text;
    text.reserve(17);
    // The date first, then the time, as the log has always shown them.
    AppendTwoDigits(text, time.month);
    text += '/';
    AppendTwoDigits(text, time.day);
    text += '/';
    AppendTwoDigits(text, time.year);
    text += ' ';
    AppendTwoDigits(text, time.hour);
    text += ':';
    AppendTwoDigits(text, time.minute);
    text += ':';
    AppendTwoDigits(text, time.second);
    return text;
}

std::uint32_t LogDates::RefOf(const std::string& text) {
    // Only the newest text is compared, so a text that returns after a different one is stored
    // again. Numbers given out stay valid because texts only grows until Clear or SwapDates.
    if (texts.empty() || texts.back() != text) {
        texts.push_back(text);
    }
    return static_cast<std::uint32_t>(texts.size() - 1);
}

std::string_view LogDates::Text(std::uint32_t ref) const {
    return ref < texts.size() ? std::string_view(texts[ref]) : std::string_view();
}

void LogDates::SetClock(const LogClock& newClock) {
    clock = newClock;
    // The new clock may report the same second with another local time. The texts stay, so entries
    // already made keep their dates.
    cached = false;
}

std::uint32_t LogDates::NowRef() {
    const std::int64_t now = clock.seconds();
    // The flag is needed because cachedSecond starts at 0, which a clock may really return.
    if (!cached || now != cachedSecond) {
        cachedRef = RefOf(FormatLogDate(clock.local(now)));
        cachedSecond = now;
        cached = true;
    }
    return cachedRef;
}

const std::string& LogDates::NowText() {
    // The reference points into texts, so it holds only until another text is added or the texts
    // are cleared.
    return texts[NowRef()];
}

std::uint32_t LogDates::StartTurn() {
    // Pushed before turn is raised, so that turn t finds its date at turnRefs[t - 1].
    turnRefs.push_back(NowRef());
    ++turn;
    inTurn = true;
    inPlayPass = true;
    // With the pass open at position 0, LastTurnPassed answers the previous turn for every
    // creature until PlayingAt moves on.
    playingAt = 0;
    return turn;
}

std::uint32_t LogDates::EntryRef() {
    // Inside a turn the clock is not read: an entry made seven seconds after the start still
    // carries the starting time.
    return inTurn ? turnRefs[turn - 1] : NowRef();
}

std::uint32_t LogDates::RefOfTurn(std::uint32_t t) const {
    return t >= 1 && t <= turnRefs.size() ? turnRefs[t - 1] : 0;
}

void LogDates::Clear() {
    // cachedRef indexes texts, so keeping the cache would let NowRef return a number whose text is
    // gone.
    cached = false;
    texts.clear();
    turnRefs.clear();
    turn = 0;
    playingAt = 0;
    inTurn = false;
    inPlayPass = false;
}

void LogDates::SwapDates(LogDates& other) noexcept {
    // The cache travels with the texts it indexes.
    std::swap(cached, other.cached);
    std::swap(cachedSecond, other.cachedSecond);
    std::swap(cachedRef, other.cachedRef);
    texts.swap(other.texts);
    turnRefs.swap(other.turnRefs);
    std::swap(turn, other.turn);
    std::swap(playingAt, other.playingAt);
    std::swap(inTurn, other.inTurn);
    std::swap(inPlayPass, other.inPlayPass);
}
