// GameSession: the calls of a game in the order the library needs them, and the turn count.
#include "frontend/model/session.h"

#include <algorithm>
#include <cctype>

#include "DrovaCore.h"
#include "frontend/model/save_files.h"

GameSession::GameSession(CoreApi& core) : core(core) {}

bool GameSession::Start() {
    core.Setup();
    turn = 0;
    autosaveIsThisGame = false;
    const bool read = Refresh();
    BeginGame();
    return read;
}

bool GameSession::NewGame() {
    core.NewGame();
    turn = 0;
    autosaveIsThisGame = false;
    const bool read = Refresh();
    BeginGame();
    return read;
}

void GameSession::BeginGame() {
    previous = zone;
    progress.Begin(zone);
    history.Begin(zone, turn);
}

bool GameSession::Load(const std::string& path) {
    const std::filesystem::path file = SaveFile(path);
    if (core.LoadGame(path) != 0) {
        error = "the save " + file.string() + " does not load (it is missing or damaged)";
        return false;
    }
    turn = ReadTurnNote(file);
    autosaveIsThisGame = path.empty();
    const bool read = Refresh();
    BeginGame();
    progress.ReadNote(file);
    return read;
}

bool GameSession::Save(const std::string& path) {
    const std::filesystem::path file = SaveFile(path);
    if (core.SaveGame(path) != 0) {
        error = HasGame() ? "the game could not be saved to " + file.string()
                          : "there is no game to save";
        return false;
    }
    WriteTurnNote(file, turn);
    progress.WriteNote(file);
    autosaveIsThisGame = autosaveIsThisGame || path.empty();
    return true;
}

bool GameSession::AutosaveIfDue(const CommandOutcome& outcome) {
    if (!outcome.turnRan || turn % kAutosaveTurns != 0 || GameOver()) {
        return false;
    }
    return Save("");
}

CommandOutcome GameSession::Command(const std::string& text) {
    // Moved, not copied: the view is read anew, and only a view that cannot be read keeps it.
    previous = std::move(zone);
    const Zone& before = previous;
    CommandOutcome outcome;
    outcome.result = core.ProcessTurn(text);
    outcome.noGame = outcome.result < 0;
    outcome.viewRead = Refresh();
    if (!outcome.viewRead) {
        zone = previous;
    }
    outcome.turnRan = !outcome.noGame && TurnRan(outcome.result, before, zone, RunsATurn(text));
    if (outcome.turnRan) {
        ++turn;
    }
    if (outcome.viewRead) {
        progress.Observe(zone);
        history.Add(before, zone, turn);
    }
    return outcome;
}

bool GameSession::Refresh() {
    error.clear();
    if (core.GenZoneInfo() != 0) {
        error = "the library could not write the zone document " + ZoneFile().string();
        return false;
    }
    std::optional<Zone> read = LoadZone(ZoneFile(), error);
    if (!read) {
        return false;
    }
    zone = std::move(*read);
    return true;
}

bool GameSession::PlayerDead() const {
    const CreatureInfo* player = zone.Player();
    return progress.Dead() || (player != nullptr && !player->Alive());
}

std::filesystem::path GameSession::ZoneFile() const {
    return core.GameDirectory() / DROVACORE_ZONE_INFO_FILE;
}

std::filesystem::path GameSession::SaveFile(const std::string& path) const {
    return path.empty() ? AutosaveFile(core.GameDirectory()) : std::filesystem::path(path);
}

bool TurnRan(int result, const Zone& before, const Zone& after, bool runsATurn) {
    if (result == 0) {
        return true;
    }
    if (result != 1) {
        return false;
    }
    if (after.actionPoints != 1 || after.actionCredit != 1) {
        return after.actionPoints != 1;
    }
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = after.Player();
    const bool moved =
        was != nullptr && is != nullptr && (was->x != is->x || was->y != is->y || was->z != is->z);
    return runsATurn || moved;
}

bool RunsATurn(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("WAIT") != std::string::npos;
}
