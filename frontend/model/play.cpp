// The player's actions: the edge of the world, the line after a command, fighting and resting.
#include "frontend/model/play.h"

#include <algorithm>
#include <set>

#include "frontend/model/event_log.h"
#include "frontend/model/history.h"

namespace {

constexpr int kLowLifeDivisor = 3;

}  // namespace

bool LowOnLife(const CreatureInfo& player) {
    return player.lifePoints > 0 && player.curLifePoints * kLowLifeDivisor <= player.lifePoints;
}

bool StepLeavesWorld(const Zone& zone, const std::string& command) {
    const CreatureInfo* player = zone.Player();
    if (player == nullptr || command.empty()) {
        return false;
    }
    if (command[0] == '+' || command[0] == '-') {
        return command[0] == '+' && player->z == 0;
    }
    static const std::string kDigits = "123456789";
    const std::size_t index = kDigits.find(command[0]);
    if (index == std::string::npos) {
        return false;
    }
    const int dx = static_cast<int>(index % 3) - 1;
    const int dy = static_cast<int>(index / 3) - 1;
    const auto inside = [](int value, int first, int extent, int vision) {
        const bool cutAtHighEdge = extent < 2 * vision;
        return value >= 0 && (!cutAtHighEdge || value <= first + extent);
    };
    const bool xMoves = dx != 0 && inside(player->x + dx, zone.rectX, zone.rectW, zone.vision);
    const bool yMoves = dy != 0 && inside(player->y + dy, zone.rectY, zone.rectH, zone.vision);
    return !xMoves && !yMoves;
}

PlayLine LeavesWorldLine(const std::string& command) {
    return {command == "+5" ? "This is the top level: there is no way up." : "The world ends here.",
            PlayLine::Style::Warning};
}

PlayLine OutcomeLine(const GameSession& session, const std::string& command,
                     const CommandOutcome& outcome, const Zone& before,
                     const AutosaveNote& autosave) {
    using Style = PlayLine::Style;
    if (!outcome.viewRead) {
        return {session.Error(), Style::Warning};
    }
    const std::string summary = TurnSummary(before, session.View(), session.History().Latest());
    const CreatureInfo* player = session.View().Player();
    const bool low = player != nullptr && LowOnLife(*player);
    const Style style = low ? Style::Warning : summary.empty() ? Style::Dim : Style::Normal;
    const std::string turn = "Turn " + std::to_string(session.Turn());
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
    if (zone.Opponents().empty()) {
        return {"There is nobody here to fight.", PlayLine::Style::Warning};
    }
    if (zone.actionPoints < kFightActionPoints) {
        return {"An attack needs " + std::to_string(kFightActionPoints) +
                    " action points; you have " + std::to_string(zone.actionPoints) +
                    ". Wait (w) for the next turn.",
                PlayLine::Style::Warning};
    }
    return {};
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
    while (rested < kMostRestTurns) {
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
        const auto comer = std::find_if(others.begin(), others.end(), [&](const CreatureInfo* c) {
            return seen.count(c->id) == 0;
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
        if (rested == kMostRestTurns) {
            reason = "you stop after " + std::to_string(kMostRestTurns) + " turns";
        }
    }
    return {"Rested " + std::to_string(rested) + (rested == 1 ? " turn" : " turns") + ", LP " +
                std::to_string(from) + " → " +
                std::to_string(session.View().Player()->curLifePoints) + ": " + reason + ".",
            reason == "you are whole" ? Style::Good : Style::Warning};
}
