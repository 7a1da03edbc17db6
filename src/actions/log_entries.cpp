// The entries an actor logs: the clock of their dates, their descriptions, and the members of
// Actor that log them and show its log.
#include "actions/log_entries.h"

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

void SetClock(const Clock& clock) {
    GameLogDates().SetClock(clock);
}

const std::string& DateTimeText() {
    return GameLogDates().NowText();
}

std::uint32_t CurrentDateTimeRef() {
    return GameLogDates().EntryRef();
}

std::string FormatDateTime(const platform::LocalDateTime& time) {
    return FormatLogDate(time);
}

const std::string& Describe(std::string& text, std::string_view head, const Actor* first,
                            std::string_view middle, const Actor* second, std::string_view tail) {
    text.assign(head);
    if (first != nullptr) {
        first->AppendLabel(text);
    }
    text += middle;
    if (second != nullptr) {
        second->AppendLabel(text);
    }
    text += tail;
    return text;
}

}  // namespace event_log

void Actor::LogEvent(const std::string& action, const std::string& description) {
    eventLog.AddMade(event_log::CurrentDateTimeRef(), action, description);
    KeepLogBound();
}

void Actor::LogLazy() {
    eventLog.AddLazy(event_log::CurrentDateTimeRef());
    KeepLogBound();
}

void Actor::KeepLogBound() {
    // A bounded log keeps its newest entries.
    if (const int kept = KeptLogEntries(); kept >= 1) {
        eventLog.KeepNewest(static_cast<std::size_t>(kept));
    }
}

bool Actor::IsLogEntry(std::string_view entry) {
    return EventLog::HasEntryShape(entry);
}

std::string Actor::EventLogText() const {
    std::string text;
    eventLog.ForEach([&text](const std::string& entry, bool made) {
        std::string_view trimmed = entry;
        if (made || IsLogEntry(Scheme::strip(trimmed))) {
            text += entry;
        } else {
            text += EscapeXml(entry);
        }
        text += '\n';
    });
    return text;
}
