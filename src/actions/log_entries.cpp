// The entries an actor logs: the clock of their dates, and the members of Actor that log them
// and show its log.
#include "actions/log_entries.h"

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/log_book.h"
#include "game/main_game.h"
#include "utils/scheme.h"
#include "utils/xml_text.h"

namespace event_log {

void SetClock(const Clock& clock) {
    theGame.logBook.dates.SetClock(clock);
}

const std::string& DateTimeText() {
    return theGame.logBook.dates.NowText();
}

std::uint32_t CurrentDateTimeRef() {
    return theGame.logBook.dates.EntryRef();
}

std::string FormatDateTime(const platform::LocalDateTime& time) {
    return FormatLogDate(time);
}

}  // namespace event_log

LogBook& Actor::EntryBook() {
    // An actor of no game's list logs into the running game's book.
    if (eventLog.Book() == nullptr) {
        eventLog.UseBook(&theGame.logBook);
    }
    return *eventLog.Book();
}

void Actor::LogEvent(const std::string& action, const std::string& description) {
    LogBook& book = EntryBook();
    eventLog.AddMade(book.dates.EntryRef(), action, description);
    KeepLogBound(book);
}

void Actor::LogDescribed(event_log::Category action, event_log::Description description,
                         const Actor* first, const Actor* second) {
    // The entry names the actors by the numbers of their labels; its text is made when it is
    // read or written.
    LogBook& book = EntryBook();
    const std::uint32_t firstLabel = first != nullptr ? first->LabelRef(book.labels) : 0;
    const std::uint32_t secondLabel = second != nullptr ? second->LabelRef(book.labels) : 0;
    eventLog.AddDescribed(book.dates.EntryRef(), action, description, firstLabel, secondLabel);
    KeepLogBound(book);
}

void Actor::LogLazy() {
    LogBook& book = EntryBook();
    eventLog.AddLazy(book.dates.EntryRef());
    KeepLogBound(book);
}

void Actor::KeepLogBound(const LogBook& book) {
    // A bounded log keeps its newest entries.
    if (book.kept >= 1) {
        eventLog.KeepNewest(static_cast<std::size_t>(book.kept));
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
