// The event log of an actor: dated entries stored as ready XML fragments, newest first.
#include "actions/event_log.h"

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "utils/scheme.h"
#include "utils/xml_text.h"

namespace event_log {

namespace {

// The pieces of an entry around its ID, date and time, category and description.
constexpr std::string_view kEntryHead = "\t\t<Event><ID>";
constexpr std::string_view kDateHead = "</ID><Date>";
constexpr std::string_view kActionHead = "</Date><Action>";
constexpr std::string_view kDescriptionHead = "</Action><Description>";
constexpr std::string_view kEntryTail = "</Description></Event>";

// The clock and the text of the last second it was asked for.
struct ClockState {
    Clock clock;
    std::int64_t cachedSecond = std::numeric_limits<std::int64_t>::min();
    bool cached = false;
    std::string text;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// A field of the date or time as its last two digits.
void AppendTwoDigits(std::string& out, int value) {
    const int digits = (value % 100 + 100) % 100;
    out += static_cast<char>('0' + digits / 10);
    out += static_cast<char>('0' + digits % 10);
}

}  // namespace

void SetClock(const Clock& clock) {
    ClockState& state = State();
    state.clock = clock;
    state.cached = false;
}

const std::string& DateTimeText() {
    ClockState& state = State();
    const std::int64_t now = state.clock.seconds();
    if (!state.cached || now != state.cachedSecond) {
        state.text = FormatDateTime(state.clock.local(now));
        state.cachedSecond = now;
        state.cached = true;
    }
    return state.text;
}

std::string FormatDateTime(const platform::LocalDateTime& time) {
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

}  // namespace event_log

void Actor::LogEvent(const std::string& action, const std::string& description) {
    const std::string& dateTime = event_log::DateTimeText();
    std::string entry;
    entry.reserve(128 + action.size() + description.size());
    entry += event_log::kEntryHead;
    entry += std::to_string(id);
    entry += event_log::kDateHead;
    entry += dateTime;
    entry += event_log::kActionHead;
    entry += EscapeXml(action);
    entry += event_log::kDescriptionHead;
    entry += EscapeXml(description);
    entry += event_log::kEntryTail;
    eventLog.push_front(std::move(entry));

    // A bounded log keeps its newest entries.
    if (theGame.eventLogLimit >= 1) {
        const auto limit = static_cast<std::size_t>(theGame.eventLogLimit);
        while (eventLog.size() > limit) {
            eventLog.pop_back();
        }
    }
}

bool Actor::IsLogEntry(std::string_view entry) {
    std::string_view head = event_log::kEntryHead;
    head.remove_prefix(head.find('<'));  // stored without the indent
    if (!entry.starts_with(head)) {
        return false;
    }
    entry.remove_prefix(head.size());
    // The texts are escaped, so the first '<' after each is the next fixed piece.
    for (const std::string_view piece : {event_log::kDateHead, event_log::kActionHead,
                                         event_log::kDescriptionHead, event_log::kEntryTail}) {
        const std::size_t end = entry.find('<');
        if (end == std::string_view::npos || !IsEscapedXml(entry.substr(0, end)) ||
            !entry.substr(end).starts_with(piece)) {
            return false;
        }
        entry.remove_prefix(end + piece.size());
    }
    return entry.empty();
}

std::string Actor::EventLogText() const {
    std::ostringstream text;
    for (const std::string& entry : eventLog) {
        std::string_view trimmed = entry;
        text << (IsLogEntry(Scheme::strip(trimmed)) ? entry : EscapeXml(entry)) << '\n';
    }
    return text.str();
}
