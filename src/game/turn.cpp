// MainGame::RunTurn: the three passes over the actors that may change, then the new bots of the
// turn.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "creatures/actor.h"
#include "game/main_game.h"

namespace {

// Ends the deciding pass and the turn of the log's dates when the turn ends, also when a pass
// stops with an exception.
class TurnOfDates {
public:
    TurnOfDates(LogDates& dates, ActorList& actors) : dates(dates), actors(actors) {}
    ~TurnOfDates() {
        actors.FinishDecidingPass();
        dates.PlayPassDone();
        dates.FinishTurn();
    }
    TurnOfDates(const TurnOfDates&) = delete;
    TurnOfDates& operator=(const TurnOfDates&) = delete;

private:
    LogDates& dates;
    ActorList& actors;
};

}  // namespace

bool MainGame::RunTurn() {
    if (!HasGame()) {
        return false;
    }
    // Settled actors (the dead that nothing can change) are stepped over: their idle entries are
    // an open run of their logs, and the passes visit the others only, as the actor list marks
    // them (no pass adds actors; the count is still taken once, so that none reaches an actor
    // added while it runs). The deciding pass visits a settled one where someone awake stands in
    // its cell: only there may its idle decision log nothing.
    const std::uint32_t turn = logBook.dates.StartTurn();
    const TurnOfDates turnOfDates(logBook.dates, actors);
    DropHiddenOfSettled(turn);
    actors.StartTurn();
    const std::size_t count = actors.size();
    actors.ForEachListed(count, [this](std::size_t i) {
        if (!actors.SettledAt(i)) {
            actors[i]->BeginTurn();
        }
    });
    actors.StartDecidingPass();
    for (std::size_t i = 0; actors.NextToDecide(i);) {
        logBook.dates.PlayingAt(static_cast<std::uint32_t>(i));
        if (actors.SettledAt(i)) {
            PassSettled(i, turn);
        } else {
            actors[i]->PlayTurn();
        }
    }
    actors.FinishDecidingPass();
    logBook.dates.PlayPassDone();
    actors.ForEachListed(count, [this](std::size_t i) {
        if (!actors.SettledAt(i)) {
            actors[i]->EndTurn();
        }
    });
    const int newBots = spawnDie.Roll(1);
    for (int i = 0; i < newBots; ++i) {
        SpawnBot();
    }
    return player->CurLifePoints() > 0;
}

void MainGame::PassSettled(std::size_t order, std::uint32_t turn) {
    if (!actors.IdleRunOpenAt(order)) {
        Actor& actor = *actors[order];
        if (actor.location == nullptr) {
            return;  // nowhere to look from: its decision logs nothing
        }
        actor.eventLog.OpenIdleRun(turn, static_cast<std::uint32_t>(order));
        actor.CountTrainingFrom(turn);
        actors.Rest(actor);  // it is dead: out of the searches, and its cell empty of it
        actors.MarkIdleRunOpen(order, actor.SeesOwnCell());
        ScheduleHiddenDrop(order);
    }
    // Its idle decision logs nothing only when it has a target in its own cell.
    if (actors.MayMeetInOwnCell(order)) {
        EventLog& log = actors[order]->eventLog;
        const bool allIdleRun = log.AllIdleRun();
        actors[order]->IdleTurn();
        // A decision that logged nothing cut the run: its entries so far stand beside the new one.
        if (allIdleRun && !log.AllIdleRun()) {
            ScheduleHiddenDrop(order);
        }
    }
}

void MainGame::ScheduleHiddenDrop(std::size_t order) {
    const std::uint32_t from = actors[order]->eventLog.IdleRunFrom();
    if (logBook.kept >= 1 && from != 0) {
        hiddenLogs.push_back(
            {from + static_cast<std::uint32_t>(logBook.kept), static_cast<std::uint32_t>(order)});
        std::push_heap(hiddenLogs.begin(), hiddenLogs.end(), std::greater<>());
    }
}

void MainGame::DropHiddenOfSettled(std::uint32_t turn) {
    while (!hiddenLogs.empty() && hiddenLogs.front().turn <= turn) {
        const std::size_t order = hiddenLogs.front().order;
        std::pop_heap(hiddenLogs.begin(), hiddenLogs.end(), std::greater<>());
        hiddenLogs.pop_back();
        if (order < actors.size() && actors.IdleRunOpenAt(order)) {
            EventLog& log = actors[order]->eventLog;
            log.DropHiddenByIdleRun();
            // Entries its run does not hide yet (a turn that logged nothing cut it): once more
            // when the run that goes on now hides them.
            if (!log.AllIdleRun()) {
                ScheduleHiddenDrop(order);
            }
        }
    }
}
