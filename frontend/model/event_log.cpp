// The event log read by the table of its texts; creature labels, entry kinds and log rows.
#include "frontend/model/event_log.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// "Orc (12)": a name (which may be empty), a blank and the ID in parentheses.
bool IsLabel(std::string_view text) {
    const std::size_t open = text.rfind(" (");
    if (open == std::string_view::npos || text.size() < open + 4 || text.back() != ')') {
        return false;
    }
    for (std::size_t at = open + 2; at + 1 < text.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
            return false;
        }
    }
    return true;
}

void Assign(LogEvent& event, LogText::Label role, std::string_view label) {
    if (role == LogText::Label::Actor) {
        event.actor = label;
    } else if (role == LogText::Label::Target) {
        event.target = label;
    }
}

// The labels of the text between head and tail, split by the row's middle: the first place
// where the text on either side is a label, so that a name holding the middle's words is kept.
bool ReadLabels(const LogText& row, std::string_view inner, LogEvent& event) {
    if (row.first == LogText::Label::None) {
        return inner == row.middle;
    }
    if (row.second == LogText::Label::None) {
        if (inner.size() < row.middle.size() ||
            inner.substr(inner.size() - row.middle.size()) != row.middle) {
            return false;
        }
        const std::string_view label = inner.substr(0, inner.size() - row.middle.size());
        if (!IsLabel(label)) {
            return false;
        }
        Assign(event, row.first, label);
        return true;
    }
    for (std::size_t at = inner.find(row.middle); at != std::string_view::npos;
         at = inner.find(row.middle, at + 1)) {
        const std::string_view first = inner.substr(0, at);
        const std::string_view second = inner.substr(at + row.middle.size());
        if (IsLabel(first) && IsLabel(second)) {
            Assign(event, row.first, first);
            Assign(event, row.second, second);
            return true;
        }
    }
    return false;
}

bool HasShape(const LogText& row, std::string_view text) {
    return text.size() >= row.head.size() + row.tail.size() &&
           text.substr(0, row.head.size()) == row.head &&
           text.substr(text.size() - row.tail.size()) == row.tail;
}

}  // namespace

LogEvent ReadLogEvent(const LogEntry& entry) {
    const std::string_view text = entry.description;
    for (const LogText& row : kLogTexts) {
        if (entry.action != row.action || !HasShape(row, text)) {
            continue;
        }
        LogEvent event;
        const std::string_view inner =
            text.substr(row.head.size(), text.size() - row.head.size() - row.tail.size());
        if (ReadLabels(row, inner, event)) {
            event.kind = row.kind;
            event.outcome = row.outcome;
            return event;
        }
    }
    return {};
}

std::string CreatureLabel(const CreatureInfo& creature) {
    return creature.name + " (" + std::to_string(creature.id) + ")";
}

namespace {

bool Upper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool Lower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}

// Whether text is qualifiers: blank-separated words of one capital and lower-case letters each.
bool QualifierWords(std::string_view text) {
    bool wordStart = true;
    for (const char c : text) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart ? !Upper(c) : !Lower(c)) {
            return false;
        } else {
            wordStart = false;
        }
    }
    return !text.empty();
}

}  // namespace

NameAndState SplitName(const std::string& name) {
    const std::size_t lastBlank = name.rfind(' ');
    const std::size_t word = lastBlank == std::string::npos ? 0 : lastBlank + 1;
    std::size_t glued = word;  // where the template name starts within the last word
    for (std::size_t at = word + 1; at < name.size(); ++at) {
        if (Upper(name[at]) && Lower(name[at - 1])) {
            glued = at;
        }
    }
    // A name of several capitalised parts ("RootwyrmOfTheDeep") is a template name of its own.
    if (!QualifierWords(std::string_view(name).substr(0, glued)) || glued == name.size()) {
        return {name, ""};
    }
    NameAndState split{name.substr(glued), name.substr(0, glued)};
    split.state.erase(split.state.find_last_not_of(' ') + 1);
    for (char& c : split.state) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return split;
}

std::string ShownName(const std::string& name) {
    const NameAndState split = SplitName(name);
    return split.state.empty() ? split.name : split.name + " (" + split.state + ")";
}

namespace {

// "Burrowhound (415, scarred)", a label already shown, gives "Burrowhound (415)"; any other text
// is left as it is.
std::string WithoutStateTag(const std::string& label) {
    const std::size_t comma = label.rfind(", ");
    if (comma == std::string::npos || label.back() != ')') {
        return label;
    }
    const std::string head = label.substr(0, comma) + ")";
    return IdOfLabel(head) ? head : label;
}

}  // namespace

std::string ShownLabel(const std::string& label, bool withState) {
    const std::optional<int> id = IdOfLabel(label);
    if (!id) {
        return withState ? label : WithoutStateTag(label);
    }
    const NameAndState split = SplitName(label.substr(0, label.rfind(" (")));
    std::string shown = split.name + " (" + std::to_string(*id);
    if (withState && !split.state.empty()) {
        shown += ", " + split.state;
    }
    return shown + ")";
}

std::optional<int> IdOfLabel(const std::string& label) {
    const std::size_t open = label.rfind(" (");
    if (open == std::string::npos || label.size() < open + 4 || label.back() != ')') {
        return std::nullopt;
    }
    const std::string digits = label.substr(open + 2, label.size() - open - 3);
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(),
                                          [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

LogKind KindOfAction(const std::string& action) {
    struct Entry {
        std::string_view action;
        LogKind kind;
    };
    static constexpr std::array kKinds = {
        Entry{log_action::kKill, LogKind::Kill},
        Entry{log_action::kAttack, LogKind::Attack},
        Entry{log_action::kCombat, LogKind::Combat},
        Entry{log_action::kMoveTo, LogKind::Movement},
        Entry{log_action::kMovement, LogKind::Movement},
        Entry{log_action::kNothing, LogKind::Idle},
    };
    for (const Entry& entry : kKinds) {
        if (action == entry.action) {
            return entry.kind;
        }
    }
    return LogKind::Other;
}

std::string LogRow(const LogEntry& entry, const Zone* zone) {
    // The time of day alone: the date part is the same for a whole session.
    const std::string time = entry.date.size() > 9 ? entry.date.substr(9) : entry.date;
    std::string owner;
    const CreatureInfo* creature = zone != nullptr ? zone->Creature(entry.ownerId) : nullptr;
    // Appended to: GCC 12 warns wrongly about "(" + std::to_string(...) at -O3.
    std::string ownId = "(";
    ownId += std::to_string(entry.ownerId) + ")";
    if (creature != nullptr && entry.description.find(ownId) == std::string::npos) {
        owner = CreatureLabel(*creature) + ": ";
    }
    return time + " " + entry.action + " " + owner + entry.description;
}
