// Calendar time and its local date and time.
#include "platform/clock.h"

#include <ctime>

namespace platform {

namespace {

// The thread-safe form of localtime, which differs by platform.
bool LocalCalendar(std::time_t time, std::tm& out) {
#if defined(_WIN32)
    return localtime_s(&out, &time) == 0;
#else
    return localtime_r(&time, &out) != nullptr;
#endif
}

}  // namespace

std::int64_t CalendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

LocalDateTime ToLocal(std::int64_t seconds) {
    std::tm local{};
    if (!LocalCalendar(static_cast<std::time_t>(seconds), local)) {
        return LocalDateTime{0, 0, 0, 0, 0, 0};  // a time the calendar cannot show
    }
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace platform
