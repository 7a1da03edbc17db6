// The log in words: entries told as events, collapsed per turn, newest first.
#include "frontend/model/log_lines.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "frontend/model/event_log.h"

namespace {

constexpr const char* kTimes = " \u00d7";  // "×": how many times

// A label, or "you" for the player's. A creature's label changes with its qualifiers (a dead
// one has none): it is shown by its fixed name, with the state the entry gave it as a tag.
std::string Who(const std::string& label, int playerId, bool first) {
    if (IdOfLabel(label) == playerId) {
        return first ? "You" : "you";
    }
    return ShownLabel(label);
}

// The owner of an entry whose text does not name it, by its fixed name, with the state of the
// label it had when the entry was seen, if known.
std::string OwnerOf(const LogEntry& entry, const MessageHistory& history, int playerId,
                    const std::string& ownerLabel) {
    if (entry.ownerId == playerId) {
        return "You";
    }
    if (!ownerLabel.empty()) {
        return ShownLabel(ownerLabel);
    }
    std::string label = history.Label(entry.ownerId);
    if (!label.empty()) {
        return ShownLabel(label, false);
    }
    // Appended to: GCC 12 warns wrongly about "(" + std::to_string(...) at -O3.
    std::string id = "(";
    id += std::to_string(entry.ownerId);
    id += ')';
    return id;
}

// The verb for a subject: "You hit", "Stonejaw (12) hits".
std::string Verb(const std::string& subject, const char* you, const char* other) {
    return subject == "You" ? you : other;
}

}  // namespace

std::string EntryText(const LogEntry& entry, const MessageHistory& history, int playerId,
                      const std::string& ownerLabel, std::optional<int> damage) {
    const LogEvent event = ReadLogEvent(entry);
    using Kind = LogEvent::Kind;
    using Outcome = LogEvent::Outcome;
    const std::string actor = Who(event.actor, playerId, true);
    const std::string target = Who(event.target, playerId, false);
    const std::string owner = OwnerOf(entry, history, playerId, ownerLabel);
    const std::string forDamage = damage ? " for " + std::to_string(*damage) : "";
    switch (event.kind) {
        case Kind::Attack:
            return event.outcome == Outcome::Hit
                       ? actor + Verb(actor, " hit ", " hits ") + target + forDamage
                       : actor + Verb(actor, " miss ", " misses ") + target;
        case Kind::Kill:
            return actor + Verb(actor, " kill ", " kills ") + target + forDamage;
        case Kind::Dodge:
            if (event.outcome == Outcome::Dodged) {
                return actor + Verb(actor, " dodge", " dodges");
            }
            return actor + (event.outcome == Outcome::NotDodgedAtAll
                                ? std::string(" cannot dodge at all")
                                : Verb(actor, " fail to dodge", " fails to dodge"));
        case Kind::Fight:
            return owner + Verb(owner, " go for ", " goes for ") + target;
        case Kind::Move:
            return event.target.empty()
                       ? owner + Verb(owner, " wander", " wanders")
                       : owner + Verb(owner, " move towards ", " moves towards ") + target;
        case Kind::Idle:
            return owner + " got lazy";
        case Kind::Unknown:
            break;
    }
    return owner + ": " + entry.action + " " + entry.description;
}

namespace {

struct TurnOfBlows {
    int turn = 0;
    bool earlier = false;                // some time before the turn (a loaded save's past)
    std::vector<std::string> attackers;  // labels, one per blow seen from the attacker's side
    int failedDodges = 0;
    bool killed = false;
};

// "Stonejaw (12) hits you", "Stonejaw (12) hit you twice", "Stonejaw (12) ×2 and Leechkin (9)
// hit you": the subjects, the verb for one subject, for one subject more than once, or for
// several, and the object.
std::string Subjects(const std::vector<std::string>& names, const char* one, const char* again,
                     const char* several, const std::string& object) {
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& name : names) {
        auto found = std::find_if(counted.begin(), counted.end(),
                                  [&](const auto& item) { return item.first == name; });
        if (found == counted.end()) {
            counted.emplace_back(name, 1);
        } else {
            ++found->second;
        }
    }
    std::string text;
    if (counted.size() == 1) {
        const int times = counted[0].second;
        text = counted[0].first + ' ' + (times == 1 ? one : again) + ' ' + object;
        return text + TimesSaid(static_cast<std::size_t>(times));
    }
    for (std::size_t i = 0; i < counted.size(); ++i) {
        text += i == 0 ? "" : i + 1 == counted.size() ? " and " : ", ";
        text += counted[i].first;
        if (counted[i].second > 1) {
            text += kTimes;
            text += std::to_string(counted[i].second);
        }
    }
    return text + ' ' + several + ' ' + object;
}

std::string BlowLine(const TurnOfBlows& blows, const MessageHistory& history) {
    std::vector<std::string> names = blows.attackers;
    const int unseen = blows.failedDodges - static_cast<int>(blows.attackers.size());
    if (unseen == 1) {
        names.push_back("an unseen attacker");
    } else if (unseen > 1) {
        names.push_back(std::to_string(unseen) + " unseen attackers");
    }
    const bool one = blows.failedDodges <= 1 && blows.attackers.size() <= 1;
    // Appended to, as below: GCC 12 warns wrongly about "T" + std::to_string(...) at -O3.
    std::string text = blows.earlier ? "before T" : "T";
    text += std::to_string(blows.turn);
    text += ' ';
    text += Subjects(names, blows.killed ? "kills" : "hits", blows.killed ? "killed" : "hit",
                     blows.killed ? "kill" : "hit", "you");
    for (const LifeChange& change : history.LifeChanges()) {
        if (!blows.earlier && change.turn == blows.turn && change.to < change.from) {
            text += ": ";
            text += std::to_string(change.from - change.to);
            text += one ? " damage (life " : " damage in all (life ";
            text += std::to_string(change.from);
            text += " \u2192 ";
            text += std::to_string(change.to);
            text += ')';
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> BlowsTaken(const MessageHistory& history, int playerId,
                                    std::size_t count) {
    std::vector<TurnOfBlows> turns;  // newest first
    const auto& lines = history.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const LogEvent event = ReadLogEvent(it->entry);
        const bool struck =
            (event.kind == LogEvent::Kind::Kill ||
             (event.kind == LogEvent::Kind::Attack && event.outcome == LogEvent::Outcome::Hit)) &&
            IdOfLabel(event.target) == playerId;
        const bool failed = event.kind == LogEvent::Kind::Dodge &&
                            event.outcome != LogEvent::Outcome::Dodged &&
                            IdOfLabel(event.actor) == playerId;
        if (!struck && !failed) {
            continue;
        }
        auto found = std::find_if(turns.begin(), turns.end(), [&](const TurnOfBlows& blows) {
            return blows.turn == it->turn && blows.earlier == it->earlier;
        });
        if (found == turns.end()) {
            if (turns.size() == count) {
                continue;
            }
            turns.push_back({it->turn, it->earlier, {}, 0, false});
            found = turns.end() - 1;
        }
        if (struck) {
            found->attackers.insert(found->attackers.begin(), Who(event.actor, playerId, false));
            found->killed = found->killed || event.kind == LogEvent::Kind::Kill;
        } else {
            ++found->failedDodges;
        }
    }
    std::stable_sort(turns.begin(), turns.end(), [](const TurnOfBlows& a, const TurnOfBlows& b) {
        return std::pair(a.turn, !a.earlier) > std::pair(b.turn, !b.earlier);
    });
    std::vector<std::string> texts;
    texts.reserve(turns.size());
    for (const TurnOfBlows& blows : turns) {
        texts.push_back(BlowLine(blows, history));
    }
    return texts;
}

std::vector<LogLine> ReadableLog(const MessageHistory& history, const Zone& zone,
                                 const LogChoice& choice) {
    const CreatureInfo* player = zone.Player();
    const int playerId = player != nullptr ? player->id : 0;
    std::vector<LogLine> shown;
    std::unordered_map<std::string, std::size_t> ofTurn;  // "turn|text": its line
    int oldestTurn = 0;
    const auto& lines = history.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // Lines come by the turn they were seen on; none seen earlier happened later.
        if (choice.limit != 0 && shown.size() >= choice.limit && it->seen < oldestTurn) {
            break;
        }
        const LogEntry& entry = it->entry;
        if (choice.ownOnly && entry.ownerId != playerId) {
            continue;
        }
        if (!choice.idle && entry.ownerId != playerId &&
            ReadLogEvent(entry).kind == LogEvent::Kind::Idle) {
            continue;
        }
        const std::string text = EntryText(entry, history, playerId, it->ownerLabel, it->damage);
        // A save's past is collapsed within one second only: its turns are not known.
        const std::string key =
            std::to_string(it->turn) + (it->earlier ? "|" + entry.date + "|" : "|") + text;
        if (const auto found = ofTurn.find(key); found != ofTurn.end()) {
            ++shown[found->second].count;
            continue;
        }
        ofTurn.emplace(key, shown.size());
        oldestTurn = shown.empty() ? it->turn : std::min(oldestTurn, it->turn);
        shown.push_back({it->turn, text, entry.action, 1, it->earlier});
    }
    std::stable_sort(shown.begin(), shown.end(), [](const LogLine& a, const LogLine& b) {
        return std::pair(a.turn, !a.earlier) > std::pair(b.turn, !b.earlier);
    });
    if (choice.limit != 0 && shown.size() > choice.limit) {
        shown.resize(choice.limit);
    }
    for (LogLine& line : shown) {
        std::string text = line.earlier ? "before T" : "T";
        text += std::to_string(line.turn);
        text += ' ';
        text += line.text;
        if (line.count > 1) {
            text += kTimes;
            text += std::to_string(line.count);
        }
        line.text = std::move(text);
    }
    return shown;
}
