// Calendar time and its local date and time.
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

using platform::LocalDateTime;
using platform::ToLocal;

// Formats a date and time as fixed-width text, so one comparison covers all six fields and a
// failure shows both moments in full.
std::string Text(const LocalDateTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// Sets the time zone for one test and puts the earlier one back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        const char* earlier = std::getenv("TZ");
        if (earlier != nullptr) {
            // Copied, since the setenv below may invalidate the pointer getenv returned.
            saved = earlier;
            hadZone = true;
        }
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ at once; localtime_r need not look at it again by
        // itself.
        tzset();
    }
    ~TimeZone() {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            // An unset TZ means the system's zone but an empty one means UTC, so hadZone keeps the
            // two apart.
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would put the earlier zone back a second time, perhaps in the middle of another test.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string saved;
    bool hadZone = false;
};

TEST(ClockTest, CalendarSecondsIsTheCurrentTime) {
    // Two readings of time() bracket the call; equal values pass, as all three usually fall in one
    // second.
    std::int64_t before = std::time(nullptr);
    std::int64_t now = platform::CalendarSeconds();
    EXPECT_LE(before, now);
    EXPECT_LE(now, static_cast<std::int64_t>(std::time(nullptr)));
}

TEST(ClockTest, ToLocalGivesTheDateAndTimeOfTheZone) {
    // POSIX zone offsets count westwards: "EST5" is five hours behind UTC, so second 0 falls on
    // the evening before, and "IST-5:30" is ahead. The seconds cover a time before 1970, a leap
    // day, and both the last signed 32-bit value and one beyond it.
    struct Case {
        const char* zone;
        std::int64_t seconds;
        const char* expected;
    } cases[] = {
        {"UTC0", 0, "1970-01-01 00:00:00"},          {"UTC0", -1, "1969-12-31 23:59:59"},
        {"UTC0", 951782400, "2000-02-29 00:00:00"},  {"UTC0", 2147483647, "2038-01-19 03:14:07"},
        {"UTC0", 4102444799, "2099-12-31 23:59:59"}, {"IST-5:30", 0, "1970-01-01 05:30:00"},
        {"EST5", 0, "1969-12-31 19:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
        TimeZone zone(c.zone);
        EXPECT_EQ(Text(ToLocal(c.seconds)), c.expected);
    }
}

TEST(ClockTest, ToLocalAgreesWithLocaltime) {
    // Checked in whatever zone the machine has, hence against localtime and not a fixed text.
    const std::time_t fixed = 1700000000;  // 2023-11-14 22:13:20 UTC
    const std::tm* expected = std::localtime(&fixed);
    ASSERT_NE(expected, nullptr);
    LocalDateTime local = ToLocal(fixed);
    // tm_year counts from 1900 and tm_mon from 0, so 123 and 10 stand for November 2023.
    EXPECT_EQ(local.year, expected->tm_year + 1900);
    EXPECT_EQ(local.month, expected->tm_mon + 1);
    EXPECT_EQ(local.day, expected->tm_mday);
    EXPECT_EQ(local.hour, expected->tm_hour);
    EXPECT_EQ(local.minute, expected->tm_min);
    EXPECT_EQ(local.second, expected->tm_sec);
}

}  // namespace
