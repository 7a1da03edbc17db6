// The player's actions: the edge of the world, the line after a command, fighting and resting.
#include "frontend/model/play.h"

#include <algorithm>
#include <set>

#include "frontend/model/event_log.h"
#include "frontend/model/history.h"

namespace {

constexpr int kLowLifeDivisor = 3;

// "Sapwight (12) rises again", "Sapwight (12) and Sapwight (40) rise again", "" for none.
std::string RisenText(const std::vector<std::string>& risen) {
    std::string text;
    for (std::size_t i = 0; i < risen.size(); ++i) {
        text += i == 0 ? "" : i + 1 == risen.size() ? " and " : ", ";
        text += risen[i];
    }
    return risen.empty() ? "" : text + (risen.size() == 1 ? " rises again" : " rise again");
}

// A creature's label as the player last saw it, "" for one never described.
std::string KnownLabel(const GameSession& session, int id) {
    const CreatureInfo* creature = session.View().Creature(id);
    return creature != nullptr ? CreatureLabel(*creature) : session.History().Label(id);
}

// The same, "creature 12" for one never described.
std::string LabelOf(const GameSession& session, int id) {
    const std::string label = KnownLabel(session, id);
    return label.empty() ? "creature " + std::to_string(id) : label;
}

// Who struck the player in the last command, as its log tells: "Stonejaw (12) hits you", or
// "something hurts you" when no entry of it was seen.
std::string BlowText(const GameSession& session, const CreatureInfo& player) {
    for (const LogEntry& entry : session.History().Latest()) {
        const LogEvent event = ReadLogEvent(entry);
        const bool blow =
            (event.kind == LogEvent::Kind::Attack && event.outcome == LogEvent::Outcome::Hit) ||
            event.kind == LogEvent::Kind::Kill;
        const std::optional<int> target = IdOfLabel(event.target);
        const std::optional<int> actor = IdOfLabel(event.actor);
        if (blow && target == player.id && actor && *actor != player.id) {
            // The label the model keeps for the ID, else the one the entry gives.
            const std::string known = KnownLabel(session, *actor);
            return (known.empty() ? event.actor : known) + " hits you";
        }
    }
    return "something hurts you";
}

}  // namespace

bool LowOnLife(const CreatureInfo& player) {
    return player.lifePoints > 0 && player.curLifePoints * kLowLifeDivisor <= player.lifePoints;
}

PlayLine OutcomeLine(const GameSession& session, const std::string& command,
                     const CommandOutcome& outcome, const Zone& before,
                     const AutosaveNote& autosave, std::size_t width) {
    using Style = PlayLine::Style;
    if (!outcome.viewRead) {
        return {session.Error(), Style::Warning};
    }
    const std::string turn = "Turn " + std::to_string(session.Turn());
    // Room for "Turn N: " before it when a turn ran, and the full stop after it.
    const std::size_t around = (outcome.turnRan ? turn.size() + 2 : 0) + 1;
    const std::size_t room = width == 0 ? 0 : width > around ? width - around : 1;
    const std::string risen = RisenText(session.GameProgress().Risen());
    // What rose is said after the summary, which keeps its numbers within the room left.
    const std::size_t risenRoom = risen.empty() ? 0 : risen.size() + 2;
    std::string summary = TurnSummary(before, session.View(), session.History().Latest(),
                                      room == 0          ? 0
                                      : room > risenRoom ? room - risenRoom
                                                         : 1,
                                      outcome.turnRan);
    if (!risen.empty()) {
        summary += (summary.empty() ? "" : "; ") + risen;
    }
    const CreatureInfo* player = session.View().Player();
    const bool low = player != nullptr && LowOnLife(*player);
    const Style style = low ? Style::Warning : summary.empty() ? Style::Dim : Style::Normal;
    if (outcome.turnRan) {
        if (autosave.due && !autosave.written) {
            // A lost autosave is said, never passed over.
            return {turn + ": the autosave failed: " + autosave.error + ".", Style::Warning};
        }
        return {turn + (summary.empty() ? "" : ": " + summary) + ".", style};
    }
    if (!summary.empty()) {
        return {summary + ".", style};
    }
    const CreatureInfo* was = before.Player();
    const bool stayed = was != nullptr && player != nullptr && was->x == player->x &&
                        was->y == player->y && was->z == player->z;
    if (!stayed || command.rfind("FIGHT", 0) == 0) {
        return {};
    }
    if (session.View().actionPoints == before.actionPoints) {
        return {"Too few action points left for a step: wait (w) for the next turn.",
                Style::Warning};
    }
    return {command == "-5" ? "There is no way further down here." : "The world ends here.",
            Style::Warning};
}

PlayLine FightRefusal(const Zone& zone) {
    if (zone.Opponents().empty() && !zone.Downed().empty()) {
        return {"Nobody here fights back: what lies in your cell is down already.",
                PlayLine::Style::Warning};
    }
    if (zone.Opponents().empty()) {
        return {"There is nobody here to fight.", PlayLine::Style::Warning};
    }
    if (zone.actionPoints < kAttackActionPoints) {
        return {"An attack needs " + std::to_string(kAttackActionPoints) +
                    " action points; you have " + std::to_string(zone.actionPoints) +
                    ". Wait (w) for the next turn.",
                PlayLine::Style::Warning};
    }
    return {};
}

std::size_t FirstFightChoice(const std::vector<int>& order, const GameSession& session) {
    const std::optional<long long> last = session.LastFought();
    const auto found = std::find_if(order.begin(), order.end(), [&](int id) { return id == last; });
    return found == order.end() ? 0 : static_cast<std::size_t>(found - order.begin());
}

std::string ClimbWarning(const GameSession& session, const std::string& command) {
    const std::vector<int> strikers = session.StrikersHere();
    if (CommandKindOf(command) != CommandKind::Climb || strikers.empty() ||
        !session.Refusal(command).empty()) {
        return "";
    }
    const std::string who = strikers.size() == 1
                                ? LabelOf(session, strikers.front())
                                : LabelOf(session, strikers.front()) + " and " +
                                      std::to_string(strikers.size() - 1) + " more";
    return "Climbing with " + who +
           " at your heels: " + (strikers.size() == 1 ? "it strikes" : "they strike") + " first";
}

PlayLine IdleChoiceLine(bool idleShown) {
    return {idleShown ? "The log shows the creatures that idle." : "Idling is hidden.",
            PlayLine::Style::Dim};
}

std::string NewestEventsTitle(bool idleShown) {
    return idleShown ? "Newest events (T: the turn; H: all of them; I: hide idling)"
                     : "Newest events (T: the turn; H: all of them; I: show idling)";
}

std::vector<int> FightOrder(const Zone& zone, const Progress& progress) {
    // By ID within each group: the view lists the cell in an order of its own that changes from
    // turn to turn, and the same key must pick the same creature the next turn.
    std::vector<int> order = zone.Opponents();
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const bool aCounted = progress.Counted(a);
        const bool bCounted = progress.Counted(b);
        return aCounted != bCounted ? bCounted : a < b;
    });
    return order;
}

PlayLine Rest(GameSession& session, const std::function<void(const CommandOutcome&)>& afterTurn) {
    using Style = PlayLine::Style;
    const CreatureInfo* player = session.View().Player();
    if (player == nullptr) {
        return {};
    }
    if (player->curLifePoints >= player->lifePoints) {
        return {"You are whole: there is nothing to rest for.", Style::Dim};
    }
    // A rest beside a creature that fights back would only hand it blows: refused before it costs.
    if (const std::vector<int> strikers = session.StrikersHere(); !strikers.empty()) {
        return {"Not with " + LabelOf(session, strikers.front()) +
                    " in your cell: fight, or step away first.",
                Style::Warning};
    }
    std::set<int> seen;
    for (const CreatureInfo* creature : session.View().Others()) {
        seen.insert(creature->id);
    }
    const int from = player->curLifePoints;
    std::string reason = "you are whole";
    int rested = 0;
    while (rested < kMaxRestTurns) {
        const int lifeBefore = session.View().Player()->curLifePoints;
        const CommandOutcome outcome = session.Command("WAIT");
        if (!outcome.viewRead) {
            return {session.Error(), Style::Warning};
        }
        rested += outcome.turnRan ? 1 : 0;
        afterTurn(outcome);
        const CreatureInfo* now = session.View().Player();
        if (session.GameOver() || now == nullptr) {
            return {};
        }
        const std::vector<const CreatureInfo*> others = session.View().Others();
        // Only a newcomer that could hurt stops the rest: one that fights back, below level 0
        // (no creature fights on level 0, and the grazers never do).
        const auto comer = std::find_if(others.begin(), others.end(), [&](const CreatureInfo* c) {
            return seen.count(c->id) == 0 && now->z > kHomeLevel && FightsBack(*c);
        });
        if (now->curLifePoints < lifeBefore) {
            reason = BlowText(session, *now);
            break;
        }
        if (comer != others.end()) {
            reason = CreatureLabel(**comer) + " comes in sight";
            break;
        }
        if (now->curLifePoints >= now->lifePoints) {
            break;
        }
        if (rested == kMaxRestTurns) {
            reason = "you stop after " + std::to_string(kMaxRestTurns) + " turns";
        }
    }
    return {"Rested " + std::to_string(rested) + (rested == 1 ? " turn" : " turns") + ", LP " +
                std::to_string(from) + " → " +
                std::to_string(session.View().Player()->curLifePoints) + ": " + reason + ".",
            reason == "you are whole" ? Style::Good : Style::Warning};
}
