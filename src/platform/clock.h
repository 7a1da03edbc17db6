// Calendar time and local date and time.
#pragma once

#include <cstdint>

namespace platform {

// Seconds since the epoch.
std::int64_t CalendarSeconds();

struct LocalDateTime {
    int year;   // four digits
    int month;  // 1 to 12
    int day;    // 1 to 31
    int hour;   // 0 to 23
    int minute;
    int second;
};

// The local date and time of a calendar time.
LocalDateTime ToLocal(std::int64_t seconds);

}  // namespace platform
