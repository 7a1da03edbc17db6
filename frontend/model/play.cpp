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

PlayLine IdleChoiceLine(bool idleShown) {
    return {idleShown ? "The log shows the creatures that idle." : "Idling is hidden.",
            PlayLine::Style::Dim};
}

std::string NewestEventsTitle(bool idleShown) {
    return idleShown ? "Newest events (T: the turn; H: all of them; I: hide idling)"
                     : "Newest events (T: the turn; H: all of them; I: show idling)";
}

std::vector<int> FightOrder(const Zone& zone, const Progress& progress) {
    std::vector<int> order = zone.Opponents();
    std::stable_partition(order.begin(), order.end(),
                          [&](int id) { return !progress.Counted(id); });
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
            reason = "something hurts you";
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
