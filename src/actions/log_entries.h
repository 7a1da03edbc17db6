// The entries an actor logs: the date and time they carry, from the game's clock, and the
// descriptions that name actors.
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
// The number of the date an entry made now carries in the game's dates: inside a turn the
// turn's (the clock is read once per turn), else that of DateTimeText.
std::uint32_t CurrentDateTimeRef();

// The date and time text of one local time.
std::string FormatDateTime(const platform::LocalDateTime& time);

}  // namespace event_log
