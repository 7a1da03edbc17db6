// The entries an actor logs: the date and time they carry, from the game's clock, and their
// descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "creatures/event_log.h"
#include "creatures/log_dates.h"
#include "platform/clock.h"

class Actor;

namespace event_log {

// Where the entries' date and time come from: the calendar clock unless a test sets another.
using Clock = LogClock;

// Replaces the game's clock and forgets the cached date and time text.
void SetClock(const Clock& clock);

// "MM/DD/YY HH:MM:SS" of the clock's current second; made once per second and cached.
const std::string& DateTimeText();
// The DateTimeRef of the date an entry made now carries: inside a turn the turn's (the clock is
// read once per turn), else that of DateTimeText.
std::uint32_t CurrentDateTimeRef();

// The date and time text of one local time.
std::string FormatDateTime(const platform::LocalDateTime& time);

// The description head, first's label, middle, second's label, tail (an absent actor adds
// nothing), made in text (its old content replaced), which it returns.
const std::string& Describe(std::string& text, std::string_view head, const Actor* first,
                            std::string_view middle, const Actor* second = nullptr,
                            std::string_view tail = {});

}  // namespace event_log
