// GameSession: the calls of a game in the order the library needs them, and the turn count.
#include "frontend/model/session.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "DrovaCore.h"
#include "frontend/model/save_files.h"

GameSession::GameSession(CoreApi& core, std::filesystem::path home)
    : core(core), home(std::move(home)) {}

std::filesystem::path GameSession::Home() const {
    return home.empty() ? core.GameDirectory() : home;
}

std::string GameSession::CorePath(const std::string& path) const {
    return path.empty() && !home.empty() ? AutosaveFile(home).string() : path;
}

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
    if (core.LoadGame(CorePath(path)) != 0) {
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
    if (core.SaveGame(CorePath(path)) != 0) {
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
    previous = zone;
    const Zone& before = previous;
    CommandOutcome outcome;
    outcome.result = core.ProcessTurn(text);
    outcome.noGame = outcome.result < 0;
    outcome.viewRead = Refresh();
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
    return path.empty() ? AutosaveFile(Home()) : std::filesystem::path(path);
}

bool GameSession::KeepSettings(std::string& why) {
    namespace fs = std::filesystem;
    const fs::path from = core.GameDirectory() / DROVACORE_SETTINGS_FILE;
    const fs::path to = Home() / DROVACORE_SETTINGS_FILE;
    std::error_code failure;
    if (fs::equivalent(from, to, failure) || !fs::exists(from, failure)) {
        return true;
    }
    // Through a temporary file beside it, so that a failure leaves the settings as they were.
    const fs::path temporary = to.string() + ".new";
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, failure);
    if (!failure) {
        fs::rename(temporary, to, failure);
    }
    if (failure) {
        fs::remove(temporary, failure);
        why = "the settings could not be kept in " + to.string();
        return false;
    }
    return true;
}

std::filesystem::path SaveFolderOf(CoreApi& core, const std::filesystem::path& home) {
    const std::string folder = core.SaveGamePath();
    if (folder.empty()) {
        return home / "data/Games";
    }
    const std::filesystem::path relative =
        std::filesystem::path(folder).lexically_relative(core.GameDirectory());
    const bool inLibraryFolder = !relative.empty() && *relative.begin() != "..";
    return inLibraryFolder ? home / relative : std::filesystem::path(folder);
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
