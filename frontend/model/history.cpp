// MessageHistory: new entries found by comparing two views, and the turn summary.
#include "frontend/model/history.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "frontend/model/event_log.h"

namespace {

using EntryView = std::tuple<int, std::string_view, std::string_view, std::string_view>;

EntryView ViewOf(const LogEntry& entry) {
    return {entry.ownerId, entry.date, entry.action, entry.description};
}

struct EntryViewHash {
    std::size_t operator()(const EntryView& view) const {
        const std::hash<std::string_view> text;
        std::size_t hash = std::hash<int>()(std::get<0>(view));
        for (const std::string_view part :
             {std::get<1>(view), std::get<2>(view), std::get<3>(view)}) {
            hash = hash * 31 + text(part);
        }
        return hash;
    }
};

// "Stonejaw (12)" gives "Stonejaw".
std::string NameOf(const std::string& label) {
    const std::size_t open = label.rfind(" (");
    std::string name = open == std::string::npos ? label : label.substr(0, open);
    name.erase(0, name.find_first_not_of(' '));
    return name;
}

// "Stonejaw", "Stonejaw and Leechkin", "Stonejaw twice".
std::string Names(const std::vector<std::string>& names) {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const std::string& name : names) {
        if (counts[name]++ == 0) {
            order.push_back(name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int count = counts[order[i]];
        text += i == 0 ? "" : i + 1 == order.size() ? " and " : ", ";
        text += order[i];
        if (count == 2) {
            text += " twice";
        } else if (count > 2) {
            text += ' ';
            text += std::to_string(count);
            text += " times";
        }
    }
    return text;
}

}  // namespace

std::vector<LogEntry> NewEntries(const Zone& before, const Zone& after) {
    // Counted by views of the entries' texts: the views of after's entries find those of before
    // without a text being copied, which at thousands of entries a command is what counts.
    std::unordered_map<EntryView, int, EntryViewHash> known;
    known.reserve(before.events.size());
    for (const LogEntry& entry : before.events) {
        ++known[ViewOf(entry)];
    }
    std::vector<LogEntry> found;
    const std::vector<std::size_t> newestFirst = after.EventOrderNewestFirst();
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        const LogEntry& entry = after.events[*it];
        const auto seen = known.find(ViewOf(entry));
        if (seen != known.end() && seen->second > 0) {
            --seen->second;
        } else {
            found.push_back(entry);
        }
    }
    return found;
}

void MessageHistory::Begin(const Zone& zone, int turn) {
    lines.clear();
    std::vector<LogEntry> entries = zone.EventsNewestFirst();
    std::reverse(entries.begin(), entries.end());
    Append(entries, turn);
    latest.clear();
}

void MessageHistory::Add(const Zone& before, const Zone& after, int turn) {
    latest = NewEntries(before, after);
    Append(latest, turn);
}

void MessageHistory::Append(const std::vector<LogEntry>& entries, int turn) {
    for (const LogEntry& entry : entries) {
        lines.push_back({turn, entry});
    }
    while (lines.size() > kHistoryLimit) {
        lines.pop_front();
    }
}

std::string TurnSummary(const Zone& before, const Zone& after, const std::vector<LogEntry>& news) {
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = after.Player();
    if (is == nullptr) {
        return "";
    }
    const std::string me = CreatureLabel(*is);
    std::vector<std::string> hitMe, missedMe, iHit, iMissed, iKilled, killedMe;
    for (const LogEntry& entry : news) {
        const LogEvent event = ReadLogEvent(entry);
        std::vector<std::string>* toMe = nullptr;
        std::vector<std::string>* byMe = nullptr;
        if (event.kind == LogEvent::Kind::Kill) {
            toMe = &killedMe;
            byMe = &iKilled;
        } else if (event.kind == LogEvent::Kind::Attack) {
            const bool hit = event.outcome == LogEvent::Outcome::Hit;
            toMe = hit ? &hitMe : &missedMe;
            byMe = hit ? &iHit : &iMissed;
        } else {
            continue;
        }
        if (event.target == me) {
            toMe->push_back(NameOf(event.actor));
        } else if (event.actor == me) {
            byMe->push_back(NameOf(event.target));
        }
    }
    std::vector<std::string> parts;
    const std::string points =
        was != nullptr && was->curLifePoints != is->curLifePoints
            ? ": " + std::to_string(was->curLifePoints) + " → " + std::to_string(is->curLifePoints)
            : "";
    if (!killedMe.empty()) {
        parts.push_back(Names(killedMe) + (killedMe.size() == 1 ? " kills" : " kill") + " you");
    } else if (!hitMe.empty()) {
        parts.push_back(Names(hitMe) + (hitMe.size() == 1 ? " hits" : " hit") + " you" + points);
    } else if (!points.empty()) {
        parts.push_back((is->curLifePoints > was->curLifePoints ? "you heal" : "you lose life") +
                        points);
    }
    if (!missedMe.empty()) {
        parts.push_back(Names(missedMe) + (missedMe.size() == 1 ? " misses" : " miss") + " you");
    }
    if (!iHit.empty()) {
        parts.push_back("you hit " + Names(iHit));
    }
    if (!iMissed.empty()) {
        parts.push_back("you miss " + Names(iMissed));
    }
    if (!iKilled.empty()) {
        parts.push_back("you kill " + Names(iKilled));
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string HistoryRow(const HistoryLine& line, const Zone* zone) {
    std::string row = LogRow(line.entry, zone);
    // LogRow begins with the time of day: the turn goes in its place.
    const std::size_t blank = row.find(' ');
    std::string numbered = "T";
    numbered += std::to_string(line.turn);
    if (blank == std::string::npos) {
        numbered += ' ';
        numbered += row;
    } else {
        numbered.append(row, blank);
    }
    return numbered;
}
