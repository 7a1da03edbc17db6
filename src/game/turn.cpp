// MainGame::RunTurn: the three passes over every actor, then the new bots of the turn.
#include "creatures/actor.h"
#include "game/main_game.h"

bool MainGame::RunTurn() {
    if (!HasGame()) {
        return false;
    }
    // No pass adds actors; the count is still taken once, so that a pass never reaches an
    // actor added while it runs.
    const std::size_t count = actors.size();
    // Settled actors (the dead that nothing can change) only log their idle entry; the reference
    // runs every pass on everyone.
    const bool skipSettled = !referenceSearch;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(skipSettled && actors.SettledAt(i))) {
            actors[i]->BeginTurn();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (skipSettled && actors.SettledAt(i)) {
            actors[i]->IdleTurn();
        } else {
            actors[i]->PlayTurn();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!(skipSettled && actors.SettledAt(i))) {
            actors[i]->EndTurn();
        }
    }
    const int newBots = spawnDie.Roll(1);
    for (int i = 0; i < newBots; ++i) {
        SpawnBot();
    }
    return player->CurLifePoints() > 0;
}
