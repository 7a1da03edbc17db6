// MessageHistory: the entries not seen before, dated by their turn; labels; the turn summary.
#include "frontend/model/history.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "frontend/model/event_log.h"
#include "frontend/model/own_files.h"

std::string TimesSaid(std::size_t times) {
    if (times < 2) {
        return "";
    }
    if (times == 2) {
        return " twice";
    }
    // Appended to: GCC 12 warns wrongly about " " + std::to_string(...) at -O3.
    std::string text = " ";
    text += std::to_string(times);
    text += " times";
    return text;
}

namespace {

// What tells two entries of one creature and one second apart.
std::string TextOf(const LogEntry& entry) {
    return entry.action + '\n' + entry.description;
}

// Calls visit(at, end) for every run of entries of one creature: its log, newest first.
template <typename Visit>
void ForEachLog(const Zone& zone, Visit visit) {
    for (std::size_t at = 0; at < zone.events.size();) {
        std::size_t end = at;
        while (end < zone.events.size() && zone.events[end].ownerId == zone.events[at].ownerId) {
            ++end;
        }
        visit(at, end);
        at = end;
    }
}

// How much a list of creatures says of each, from the most to the least.
enum class Detail { Full, NoState, ByName, FirstAndMore, Counted };
constexpr Detail kLeastDetail = Detail::Counted;

Detail Less(Detail detail) {
    return detail == kLeastDetail ? detail : static_cast<Detail>(static_cast<int>(detail) + 1);
}

// "ScarredBurrowhound (415)" gives "Burrowhound": the fixed name, without ID or state.
std::string FixedNameOf(const std::string& label) {
    const std::size_t open = label.rfind(" (");
    std::string name = open == std::string::npos ? label : label.substr(0, open);
    name.erase(0, name.find_first_not_of(' '));
    return SplitName(name).name;
}

std::string Plural(const std::string& name) {
    const auto endsIn = [&](std::string_view end) {
        return name.size() >= end.size() &&
               name.compare(name.size() - end.size(), end.size(), end.data(), end.size()) == 0;
    };
    return name + (endsIn("s") || endsIn("x") || endsIn("ch") || endsIn("sh") ? "es" : "s");
}

// The creatures of a list of blows, one each (by ID: two of one name are two), in the order
// first met, with the blows of each.
struct Crowd {
    std::vector<std::string> labels;
    std::vector<std::size_t> blows;
};

Crowd CrowdOf(const std::vector<std::string>& labels) {
    Crowd crowd;
    std::vector<std::string> keys;
    for (const std::string& label : labels) {
        const std::optional<int> id = IdOfLabel(label);
        const std::string key = id ? std::to_string(*id) : label;
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            keys.push_back(key);
            crowd.labels.push_back(label);
            crowd.blows.push_back(1);
        } else {
            ++crowd.blows[static_cast<std::size_t>(found - keys.begin())];
        }
    }
    return crowd;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// The creatures by fixed name, in the order first met: "2 Burrowhounds", "Leechkin".
std::vector<std::string> ByName(const Crowd& crowd) {
    std::vector<std::string> names;
    std::vector<std::size_t> counts;
    for (const std::string& label : crowd.labels) {
        const std::string name = FixedNameOf(label);
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) {
            names.push_back(name);
            counts.push_back(1);
        } else {
            ++counts[static_cast<std::size_t>(found - names.begin())];
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (counts[i] > 1) {
            names[i] = std::to_string(counts[i]) + ' ' + Plural(names[i]);
        }
    }
    return names;
}

// The creatures named at a detail: "Stonejaw (12, old) ×2 and Leechkin (7)", "Stonejaw (12)",
// "2 Burrowhounds and Leechkin", "2 Burrowhounds and 1 more", "3 creatures". One creature's
// blows are not counted here: the verb says them.
std::string Names(const Crowd& crowd, Detail detail) {
    const std::size_t many = crowd.labels.size();
    if (detail == Detail::Counted) {
        return many == 1 ? "a creature" : std::to_string(many) + " creatures";
    }
    if (detail == Detail::Full || detail == Detail::NoState) {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < many; ++i) {
            items.push_back(ShownLabel(crowd.labels[i], detail == Detail::Full));
            if (many > 1 && crowd.blows[i] > 1) {
                items.back() += " \u00d7" + std::to_string(crowd.blows[i]);
            }
        }
        return Joined(items);
    }
    const std::vector<std::string> names = ByName(crowd);
    if (detail == Detail::FirstAndMore && names.size() > 1) {
        const std::string& first = names.front();
        const std::size_t inFirst =
            std::isdigit(static_cast<unsigned char>(first[0])) != 0 ? std::stoul(first) : 1;
        return first + " and " + std::to_string(many - inFirst) + " more";
    }
    return Joined(names);
}

// One creature that struck once takes the verb of one, one that struck again that of again
// and the count after the object; several creatures take the plural.
std::string Subjects(const Crowd& crowd, Detail detail, const char* one, const char* again,
                     const char* several, const std::string& object) {
    const std::string names = Names(crowd, detail);
    if (crowd.labels.size() == 1) {
        const std::size_t times = crowd.blows.front();
        return names + ' ' + (times == 1 ? one : again) + ' ' + object + TimesSaid(times);
    }
    return names + ' ' + several + ' ' + object;
}

// The player's blows on one creature are counted after its name: "you hit Leechkin (7) twice".
std::string Objects(const Crowd& crowd, Detail detail) {
    const std::string names = Names(crowd, detail);
    return crowd.labels.size() == 1 ? names + TimesSaid(crowd.blows.front()) : names;
}

// The columns a text takes: its UTF-8 characters.
std::size_t Columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Who did what to the player and what the player did, from the entries of one command.
struct Blows {
    std::vector<std::string> hitMe, missedMe, iHit, iMissed, iKilled, killedMe;
};

Blows BlowsOf(const std::string& me, const std::vector<LogEntry>& news) {
    Blows blows;
    for (const LogEntry& entry : news) {
        const LogEvent event = ReadLogEvent(entry);
        std::vector<std::string>* toMe = nullptr;
        std::vector<std::string>* byMe = nullptr;
        if (event.kind == LogEvent::Kind::Kill) {
            toMe = &blows.killedMe;
            byMe = &blows.iKilled;
        } else if (event.kind == LogEvent::Kind::Attack) {
            const bool hit = event.outcome == LogEvent::Outcome::Hit;
            toMe = hit ? &blows.hitMe : &blows.missedMe;
            byMe = hit ? &blows.iHit : &blows.iMissed;
        } else {
            continue;
        }
        if (event.target == me) {
            toMe->push_back(event.actor);
        } else if (event.actor == me) {
            byMe->push_back(event.target);
        }
    }
    return blows;
}

// The parts of the summary, each with the detail its creatures are named at.
struct SummaryPart {
    enum class Shape { KilledMe, HitMe, MissedMe, IHit, IMissed, IKilled };
    Shape shape;
    Crowd crowd;
    Detail detail = Detail::Full;
    std::optional<int> damage;  // of the part's one blow, when known
};

std::vector<SummaryPart> PartsOf(const Blows& blows) {
    using Shape = SummaryPart::Shape;
    std::vector<SummaryPart> parts;
    const auto add = [&](Shape shape, const std::vector<std::string>& labels) {
        if (!labels.empty()) {
            parts.push_back({shape, CrowdOf(labels), Detail::Full, std::nullopt});
        }
    };
    add(Shape::KilledMe, blows.killedMe);
    if (blows.killedMe.empty()) {
        add(Shape::HitMe, blows.hitMe);
    }
    add(Shape::MissedMe, blows.missedMe);
    add(Shape::IHit, blows.iHit);
    add(Shape::IMissed, blows.iMissed);
    add(Shape::IKilled, blows.iKilled);
    return parts;
}

std::string PartText(const SummaryPart& part, const std::string& points, bool healed) {
    using Shape = SummaryPart::Shape;
    const std::string forDamage = part.damage ? " for " + std::to_string(*part.damage) : "";
    switch (part.shape) {
        case Shape::KilledMe:
            return Subjects(part.crowd, part.detail, "kills", "killed", "kill", "you") + forDamage;
        case Shape::HitMe:
            // Healing that outweighed the blows: the points rose although the player was hit.
            return Subjects(part.crowd, part.detail, "hits", "hit", "hit", "you") + forDamage +
                   (healed ? " (healed more)" : "") + points;
        case Shape::MissedMe:
            return Subjects(part.crowd, part.detail, "misses", "missed", "miss", "you");
        case Shape::IHit:
            return "you hit " + Objects(part.crowd, part.detail) + forDamage;
        case Shape::IMissed:
            return "you miss " + Objects(part.crowd, part.detail);
        case Shape::IKilled:
            return "you kill " + Objects(part.crowd, part.detail) + forDamage;
    }
    return "";
}

std::string Summary(const std::vector<SummaryPart>& parts, bool hitOrKilled,
                    const std::string& points, bool healed) {
    std::string text;
    if (!hitOrKilled && !points.empty()) {
        text = (healed ? "you heal" : "you lose life") + points;
    }
    for (const SummaryPart& part : parts) {
        text += (text.empty() ? "" : "; ") + PartText(part, points, healed);
    }
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// The entries in the order they happened, each dodge moved to just after the attack it answered
// (an attack on the dodger in the same second with the outcome the dodge gave): the two are
// written in different creatures' logs, whose order within a second tells nothing. The second
// of each pair is the index of the attack a dodge answered, or the entry's own index.
std::vector<std::pair<std::size_t, std::size_t>> DodgesAfterTheirAttacks(
    const Zone& zone, const std::vector<std::size_t>& order) {
    std::vector<LogEvent> events;
    events.reserve(order.size());
    for (const std::size_t index : order) {
        events.push_back(ReadLogEvent(zone.events[index]));
    }
    std::vector<std::size_t> answeredBy(order.size(), order.size());  // attack: its dodge
    std::vector<bool> moved(order.size(), false);
    for (std::size_t dodge = 0; dodge < order.size(); ++dodge) {
        if (events[dodge].kind != LogEvent::Kind::Dodge) {
            continue;
        }
        const auto wanted = events[dodge].outcome == LogEvent::Outcome::Dodged
                                ? LogEvent::Outcome::Missed
                                : LogEvent::Outcome::Hit;
        // The order is by date: the entries of the dodge's second stand together around it.
        const std::string& date = zone.events[order[dodge]].date;
        std::size_t first = dodge;
        while (first > 0 && zone.events[order[first - 1]].date == date) {
            --first;
        }
        for (std::size_t attack = first;
             attack < order.size() && zone.events[order[attack]].date == date; ++attack) {
            if (events[attack].kind == LogEvent::Kind::Attack && events[attack].outcome == wanted &&
                events[attack].target == events[dodge].actor &&
                answeredBy[attack] == order.size()) {
                answeredBy[attack] = dodge;
                moved[dodge] = true;
                break;
            }
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> result;
    result.reserve(order.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (moved[at]) {
            continue;
        }
        result.emplace_back(order[at], order[at]);
        if (answeredBy[at] != order.size()) {
            result.emplace_back(order[answeredBy[at]], order[at]);
        }
    }
    return result;
}

// Whether the player made the entry with a command (an attack, a kill, going for a creature),
// rather than in the turn that the command set going.
bool PlayersOwnAct(const LogEntry& entry, const std::string& me) {
    const LogEvent event = ReadLogEvent(entry);
    switch (event.kind) {
        case LogEvent::Kind::Attack:
        case LogEvent::Kind::Kill:
            return event.actor == me;
        case LogEvent::Kind::Fight:
            return IdOfLabel(me) == entry.ownerId;
        default:
            return false;
    }
}

}  // namespace

std::string LogDate(std::time_t when) {
    const std::tm local = LocalTime(when);
    std::array<char, 32> text{};
    (void)std::strftime(text.data(), text.size(), "%m/%d/%y %H:%M:%S", &local);
    return text.data();
}

std::string MessageHistory::Label(int id) const {
    const auto found = labels.find(id);
    return found == labels.end() ? "" : found->second;
}

void MessageHistory::Learn(const Zone& zone, int turn) {
    for (const CreatureInfo& creature : zone.creatures) {
        labels[creature.id] = CreatureLabel(creature);
        lastSeen[creature.id] = turn;
    }
    // Where each log stands now (each creature's entries come together, newest first).
    ForEachLog(zone, [&](std::size_t at, std::size_t end) {
        LogTop& top = tops[zone.events[at].ownerId];
        top.date = SortableDateNumber(zone.events[at].date);
        top.ofSecond.clear();
        for (std::size_t i = at; i < end && SortableDateNumber(zone.events[i].date) == top.date;
             ++i) {
            ++top.ofSecond[TextOf(zone.events[i])];
        }
    });
}

std::vector<std::size_t> MessageHistory::UnseenEntries(const Zone& after) const {
    std::vector<bool> unseen(after.events.size(), false);
    ForEachLog(after, [&](std::size_t at, std::size_t end) {
        const auto known = tops.find(after.events[at].ownerId);
        if (known == tops.end()) {
            std::fill(unseen.begin() + static_cast<std::ptrdiff_t>(at),
                      unseen.begin() + static_cast<std::ptrdiff_t>(end), true);
            return;
        }
        // From the oldest up: the first as many of a text of that second as were seen are old.
        std::unordered_map<std::string, int> counted;
        for (std::size_t i = end; i-- > at;) {
            const std::uint64_t date = SortableDateNumber(after.events[i].date);
            if (date > known->second.date) {
                unseen[i] = true;
            } else if (date == known->second.date) {
                const std::string text = TextOf(after.events[i]);
                const auto seen = known->second.ofSecond.find(text);
                unseen[i] =
                    ++counted[text] > (seen == known->second.ofSecond.end() ? 0 : seen->second);
            }
        }
    });
    std::vector<std::size_t> found;
    const std::vector<std::size_t> newestFirst = after.EventOrderNewestFirst();
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        if (unseen[*it]) {
            found.push_back(*it);
        }
    }
    return found;
}

void MessageHistory::Stamp(std::uint64_t date, int turn) {
    if (date == 0) {
        return;
    }
    if (!turnEnds.empty() && turnEnds.back().turn == turn) {
        turnEnds.back().date = std::max(turnEnds.back().date, date);
    } else if (turnEnds.empty() || turnEnds.back().turn < turn) {
        const std::uint64_t before = turnEnds.empty() ? 0 : turnEnds.back().date;
        turnEnds.push_back({turn, std::max(date, before)});
    }
}

int MessageHistory::TurnOfDate(const std::string& date, int earliest, int turn) const {
    // The first turn from earliest on that is known to have lasted until the entry's date.
    const std::uint64_t when = SortableDateNumber(date);
    if (when == 0) {
        return turn;
    }
    const auto from =
        std::lower_bound(turnEnds.begin(), turnEnds.end(), earliest,
                         [](const TurnEnd& end, int value) { return end.turn < value; });
    const auto found = std::partition_point(from, turnEnds.end(),
                                            [&](const TurnEnd& end) { return end.date < when; });
    return found != turnEnds.end() && found->turn < turn ? found->turn : turn;
}

void MessageHistory::Begin(const Zone& zone, int turn, const std::string& now, bool fromSave,
                           const TurnDates* past) {
    lines.clear();
    labels.clear();
    lastSeen.clear();
    tops.clear();
    turnEnds.clear();
    firstTurn = turn;
    loadedAt = fromSave ? SortableDateNumber(now) : 0;
    lastKillExperience = 0;
    lifeChanges.clear();
    std::vector<std::size_t> order = zone.EventOrderNewestFirst();
    std::reverse(order.begin(), order.end());
    if (fromSave && past != nullptr) {
        turnEnds = past->ends;
        loadedAt = past->earlierThan;
        firstTurn = turnEnds.empty() ? turn : std::min(turn, turnEnds.front().turn);
        AppendDated(zone, order, turn);
    } else if (fromSave) {
        AppendEarlier(zone, order, turn);
    } else {
        for (const auto& [index, cause] : DodgesAfterTheirAttacks(zone, order)) {
            Append({turn, turn, false, zone.events[index], {}, {}}, zone);
        }
    }
    Learn(zone, turn);
    Stamp(SortableDateNumber(now), turn);
    latest.clear();
}

// The past of a save that carried its turn dates: each entry in the turn its date lies in, a
// dodge in the turn of the attack it answered; only what is older than the table is earlier.
void MessageHistory::AppendDated(const Zone& zone, const std::vector<std::size_t>& order,
                                 int turn) {
    std::unordered_map<std::size_t, int> turnOf;
    for (const auto& [index, cause] : DodgesAfterTheirAttacks(zone, order)) {
        const LogEntry& entry = zone.events[index];
        const std::uint64_t date = SortableDateNumber(entry.date);
        int happened = TurnOfDate(entry.date, firstTurn, turn);
        if (const auto answered = turnOf.find(cause); cause != index && answered != turnOf.end()) {
            happened = answered->second;
        }
        turnOf[index] = happened;
        const bool earlier = loadedAt != 0 && date != 0 && date < loadedAt;
        Append({earlier ? firstTurn : happened, turn, earlier, entry, {}, {}}, zone);
    }
}

void MessageHistory::AppendEarlier(const Zone& zone, const std::vector<std::size_t>& order,
                                   int turn) {
    for (const auto& [index, cause] : DodgesAfterTheirAttacks(zone, order)) {
        Append({turn, turn, true, zone.events[index], {}, {}}, zone);
    }
}

void MessageHistory::Loaded(const Zone& zone, int turn) {
    latest.clear();
    AppendEarlier(zone, UnseenEntries(zone), turn);
    Learn(zone, turn);
}

void MessageHistory::Add(const Zone& before, const Zone& after, int turn, bool turnRan,
                         const std::string& now) {
    latest.clear();
    const CreatureInfo* player = after.Player();
    const std::string me = player != nullptr ? CreatureLabel(*player) : "";
    std::unordered_map<std::size_t, int> turnOf;  // entry index: the turn it happened in
    std::size_t appended = 0;
    for (const auto& [index, cause] : DodgesAfterTheirAttacks(after, UnseenEntries(after))) {
        const LogEntry& entry = after.events[index];
        // A creature in sight before the command did what is new in its log during it.
        const bool inSight = before.Creature(entry.ownerId) != nullptr;
        const std::uint64_t date = SortableDateNumber(entry.date);
        // A creature logs nothing out of the turns that run (only the player acts between them,
        // and not on what it cannot see): what is new since it was last seen happened in a later
        // turn. The dates alone cannot tell, when turns share a second (a replay, quick play).
        const auto seen = lastSeen.find(entry.ownerId);
        const int earliest = seen == lastSeen.end() ? firstTurn : std::min(seen->second + 1, turn);
        int happened = inSight ? turn : TurnOfDate(entry.date, earliest, turn);
        if (turnRan && inSight && PlayersOwnAct(entry, me)) {
            happened = turn - 1;
        }
        if (const auto answered = turnOf.find(cause); cause != index && answered != turnOf.end()) {
            happened = answered->second;
        }
        turnOf[index] = happened;
        if (inSight) {
            Stamp(date, happened);
        }
        // What a loaded game's creature did before the load, first seen now, is its past.
        const bool earlier =
            !inSight && loadedAt != 0 && date != 0 && date < loadedAt && happened == firstTurn;
        if (inSight || (turnRan && happened == turn)) {
            latest.push_back(entry);
        }
        Append({happened, turn, earlier, entry, {}, {}}, after);
        ++appended;
    }
    for (std::size_t i = lines.size() - std::min(lines.size(), appended); i < lines.size(); ++i) {
        lines[i].damage = BlowDamage(before, after, latest, lines[i].entry, turnRan);
    }
    for (std::size_t i = lines.size() - std::min(lines.size(), appended); i < lines.size(); ++i) {
        lines[i].damage = BlowDamage(before, after, latest, lines[i].entry, turnRan);
    }
    if (turnRan) {
        Stamp(SortableDateNumber(now), turn);
    }
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = after.Player();
    if (was != nullptr && is != nullptr && is->id == was->id && is->kills > was->kills) {
        lastKillExperience = is->xp - was->xp;
    }
    if (was != nullptr && is != nullptr && was->curLifePoints != is->curLifePoints) {
        if (!lifeChanges.empty() && lifeChanges.back().turn == turn) {
            lifeChanges.back().to = is->curLifePoints;
        } else {
            lifeChanges.push_back({turn, was->curLifePoints, is->curLifePoints});
        }
        if (lifeChanges.size() > kHistoryLimit) {
            lifeChanges.pop_front();
        }
    }
    Learn(after, turn);
}

void MessageHistory::Append(HistoryLine line, const Zone& zone) {
    const CreatureInfo* owner = zone.Creature(line.entry.ownerId);
    line.ownerLabel = owner != nullptr ? CreatureLabel(*owner) : Label(line.entry.ownerId);
    lines.push_back(std::move(line));
    while (lines.size() > kHistoryLimit) {
        lines.pop_front();
    }
}

namespace {

constexpr const char* kDatesExtension = ".dates";
constexpr const char* kDatesHead = "turn dates 1";
constexpr const char* kEarlierWord = "earlier";
// A table holds a line per turn: one far larger than any game's was not written by the front end.
constexpr std::uintmax_t kMaxDatesBytes = std::uintmax_t{64} * 1024 * 1024;

}  // namespace

std::filesystem::path TurnDatesFile(const std::filesystem::path& saveFile) {
    return saveFile.string() + kDatesExtension;
}

// "turn dates 1" on the first line, then "earlier DATE" when the table does not go back to the
// game's start, then "TURN DATE" for every turn known, dates as sortable numbers (YYMMDDHHMMSS).
bool WriteTurnDates(const std::filesystem::path& saveFile, const TurnDates& dates) {
    std::ofstream out(TurnDatesFile(saveFile), std::ios::binary | std::ios::trunc);
    out << kDatesHead << "\n";
    if (dates.earlierThan != 0) {
        out << kEarlierWord << ' ' << dates.earlierThan << "\n";
    }
    for (const TurnDates::End& end : dates.ends) {
        out << end.turn << ' ' << end.date << "\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

std::optional<TurnDates> ReadTurnDates(const std::filesystem::path& saveFile) {
    const std::filesystem::path file = TurnDatesFile(saveFile);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxDatesBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kDatesHead) {
        return std::nullopt;
    }
    TurnDates dates;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        std::uint64_t date = 0;
        std::string rest;
        if (!(fields >> first >> date) || (fields >> rest)) {
            return std::nullopt;
        }
        if (first == kEarlierWord && dates.ends.empty()) {
            dates.earlierThan = date;
            continue;
        }
        int turn = 0;
        const auto [end, failure] =
            std::from_chars(first.data(), first.data() + first.size(), turn);
        const bool rising =
            dates.ends.empty() || (turn > dates.ends.back().turn && date >= dates.ends.back().date);
        if (failure != std::errc() || end != first.data() + first.size() || turn < 0 || !rising) {
            return std::nullopt;
        }
        dates.ends.push_back({turn, date});
    }
    return dates;
}

namespace {

bool SameEntry(const LogEntry& a, const LogEntry& b) {
    return a.ownerId == b.ownerId && a.date == b.date && a.action == b.action &&
           a.description == b.description;
}

bool IsBlow(const LogEvent& event) {
    return event.kind == LogEvent::Kind::Kill ||
           (event.kind == LogEvent::Kind::Attack && event.outcome == LogEvent::Outcome::Hit);
}

}  // namespace

namespace {

// The damage of a part's blow: one creature struck once, or was struck once by the player.
std::optional<int> DamageOfPart(const SummaryPart& part, const std::string& me, const Zone& before,
                                const Zone& after, const std::vector<LogEntry>& news,
                                bool turnRan) {
    using Shape = SummaryPart::Shape;
    if (part.crowd.labels.size() != 1 || part.crowd.blows.front() != 1 ||
        part.shape == Shape::MissedMe || part.shape == Shape::IMissed) {
        return std::nullopt;
    }
    const bool toMe = part.shape == Shape::KilledMe || part.shape == Shape::HitMe;
    const std::string& other = part.crowd.labels.front();
    for (const LogEntry& entry : news) {
        const LogEvent event = ReadLogEvent(entry);
        if (IsBlow(event) && event.actor == (toMe ? other : me) &&
            event.target == (toMe ? me : other)) {
            return BlowDamage(before, after, news, entry, turnRan);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> BlowDamage(const Zone& before, const Zone& after,
                              const std::vector<LogEntry>& news, const LogEntry& blow,
                              bool turnRan) {
    const LogEvent event = ReadLogEvent(blow);
    const std::optional<int> target = IdOfLabel(event.target);
    if (turnRan || !IsBlow(event) || !target) {
        return std::nullopt;
    }
    bool inNews = false;
    int blows = 0;
    for (const LogEntry& entry : news) {
        const LogEvent other = ReadLogEvent(entry);
        inNews = inNews || SameEntry(entry, blow);
        blows += IsBlow(other) && IdOfLabel(other.target) == target ? 1 : 0;
    }
    const CreatureInfo* was = before.Creature(*target);
    const CreatureInfo* is = after.Creature(*target);
    if (!inNews || blows != 1 || was == nullptr || is == nullptr ||
        is->curLifePoints >= was->curLifePoints) {
        return std::nullopt;
    }
    return was->curLifePoints - is->curLifePoints;
}

std::string TurnSummary(const Zone& before, const Zone& after, const std::vector<LogEntry>& news,
                        std::size_t width, bool turnRan) {
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = after.Player();
    if (is == nullptr) {
        return "";
    }
    const Blows blows = BlowsOf(CreatureLabel(*is), news);
    const std::string points =
        was != nullptr && was->curLifePoints != is->curLifePoints
            ? ": " + std::to_string(was->curLifePoints) + " → " + std::to_string(is->curLifePoints)
            : "";
    const bool healed = was != nullptr && is->curLifePoints > was->curLifePoints;
    std::vector<SummaryPart> parts = PartsOf(blows);
    for (SummaryPart& part : parts) {
        part.damage = DamageOfPart(part, CreatureLabel(*is), before, after, news, turnRan);
    }
    const bool hitOrKilled = !blows.killedMe.empty() || !blows.hitMe.empty();
    std::string text = Summary(parts, hitOrKilled, points, healed);
    // Too wide: the widest part names its creatures with less detail, so that names that fit
    // stay and the life points are never what is cut.
    while (width != 0 && Columns(text) > width) {
        SummaryPart* widest = nullptr;
        std::size_t widestColumns = 0;
        for (SummaryPart& part : parts) {
            const std::size_t columns = Columns(PartText(part, "", healed));
            if (part.detail != kLeastDetail && columns > widestColumns) {
                widest = &part;
                widestColumns = columns;
            }
        }
        if (widest == nullptr) {
            break;
        }
        widest->detail = Less(widest->detail);
        text = Summary(parts, hitOrKilled, points, healed);
    }
    return text;
}
