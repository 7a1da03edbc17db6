// PageGame: the page's games on the model, recorded, saved after every turn.
#include "frontend/page/page_game.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <system_error>

#include "DrovaCore.h"
#include "frontend/model/content_check.h"
#include "frontend/model/scores.h"
#include "frontend/model/settings_file.h"
#include "frontend/records/digest.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryStandIn =
    "The game core of the page is DrovaCore.wasm beside it; this file stands in its place.\n";

}  // namespace

PageGame::PageGame(fs::path libraryFile, LibraryOpener open)
    : libraryFile(std::move(libraryFile)),
      gameDirectory(this->libraryFile.parent_path()),
      open(std::move(open)) {}

bool PageGame::Start(std::string& error) {
    // The core is no file of the page's, but replays copy the library file beside their game.
    std::error_code missing;
    if (!fs::exists(libraryFile, missing)) {
        std::ofstream(libraryFile, std::ios::binary) << kLibraryStandIn;
    }
    std::unique_ptr<CoreApi> first = open(libraryFile, error);
    if (!first) {
        return false;
    }
    core = std::make_unique<RecordingCore>(std::move(first), open, libraryFile);
    session = std::make_unique<GameSession>(*core);
    if (!session->Start()) {
        error = session->Error();
        return false;
    }
    return true;
}

std::vector<std::string> PageGame::ContentWarnings() const {
    return CheckContent(ContentFolder(gameDirectory));
}

fs::path PageGame::SettingsFile() const {
    return gameDirectory / DROVACORE_SETTINGS_FILE;
}

std::optional<std::int64_t> PageGame::SetSeed(const std::string& value) {
    std::optional<std::int64_t> seed = SeedOf(value);
    const bool asked = value == "0" || (seed && std::to_string(*seed) == value);
    std::string error;
    if (asked) {
        WriteSeed(SettingsFile(), value == "0" ? std::nullopt : seed, error);
    }
    return Seed();
}

std::optional<std::int64_t> PageGame::Seed() const {
    return ReadSeed(SettingsFile());
}

std::vector<std::string> PageGame::PlayerTypes() {
    return ::PlayerTypes(*core);
}

std::string PageGame::PlayerType() {
    std::string type;
    core->GetSetting(&type);
    return type;
}

bool PageGame::SetPlayerType(const std::string& type) {
    const std::vector<std::string> types = PlayerTypes();
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        return false;
    }
    played.push_back(":player " + type);
    return core->SetSetting(core->GetSetting(nullptr), type) == 0;
}

const std::vector<PlayerTypeValues>& PageGame::TypeValues() {
    const std::vector<std::string> types = PlayerTypes();
    const bool known = std::equal(types.begin(), types.end(), typeValues.begin(), typeValues.end(),
                                  [](const std::string& type, const PlayerTypeValues& values) {
                                      return type == values.name;
                                  });
    if (known) {
        return typeValues;
    }
    typeValues.clear();
    // The smallest world is enough to look at a player: its values do not depend on the world.
    ScratchGame scratch("types");
    std::string error;
    const bool laidOut = scratch.LayOut(libraryFile, gameDirectory / "data/cfg", error);
    for (const std::string& type : types) {
        PlayerTypeValues values{type, std::nullopt};
        std::unique_ptr<CoreApi> looked =
            laidOut ? scratch.Open(open, {1, type, 0, ""}, error) : nullptr;
        if (looked) {
            looked->Setup();
            std::optional<Zone> zone;
            if (looked->GenZoneInfo() == 0) {
                zone = LoadZone(looked->GameDirectory() / DROVACORE_ZONE_INFO_FILE, error);
            }
            if (zone && zone->Player() != nullptr) {
                values.player = *zone->Player();
            }
        }
        typeValues.push_back(std::move(values));
    }
    return typeValues;
}

void PageGame::Began() {
    ended.reset();
}

PlayLine PageGame::NewGame() {
    Autosave();
    played.push_back(":new");
    if (!session->NewGame()) {
        return {session->Error(), PlayLine::Style::Warning};
    }
    Began();
    return {NewGameGoalLine(session->GameProgress()), PlayLine::Style::Good};
}

std::string PageGame::SavePath(const std::string& name) const {
    return name.empty() ? "" : SaveFileFor(gameDirectory / "data/Games", name).string();
}

std::string PageGame::PlayedPath(const std::string& name) const {
    return SaveFileFor("data/Games", name).generic_string();
}

bool PageGame::Load(const std::string& name, PlayLine& line) {
    if (!name.empty() && !IsValidSaveName(name)) {
        line = {"A save name has letters, digits, -, _ and . only (at most 40).",
                PlayLine::Style::Warning};
        return false;
    }
    Autosave();
    // The autosave goes on as the game it holds (scored unless it was practice), as the played
    // line ":load" does in batch mode; another save is practice.
    if (!(name.empty() ? session->Continue() : session->Load(SavePath(name)))) {
        line = {(name.empty() ? "The autosave" : "The save " + name) +
                    " does not load; the game goes on.",
                PlayLine::Style::Warning};
        return false;
    }
    played.push_back(name.empty() ? ":load" : ":load " + PlayedPath(name));
    Began();
    line = {name.empty() ? "Welcome back: the autosaved game goes on."
                         : "Loaded " + name + " (turn " + std::to_string(session->Turn()) + ").",
            PlayLine::Style::Good};
    return true;
}

PlayLine PageGame::Save(const std::string& name) {
    if (!IsValidSaveName(name)) {
        return {"A save name has letters, digits, -, _ and . only (at most 40).",
                PlayLine::Style::Warning};
    }
    if (session->GameOver()) {
        return {session->GameOverRefusal(), PlayLine::Style::Warning};
    }
    Autosave();
    played.push_back(":save " + PlayedPath(name));
    if (!session->Save(SavePath(name))) {
        return {"The game could not be saved: " + session->Error() + ".", PlayLine::Style::Warning};
    }
    return {"Saved as " + name + ".", PlayLine::Style::Good};
}

bool PageGame::SaveExists(const std::string& name) const {
    std::error_code error;
    return IsValidSaveName(name) && fs::exists(SavePath(name), error);
}

PlayLine PageGame::Autosave() {
    if (!autosavePending) {
        return {};
    }
    autosavePending = false;
    if (session->GameOver()) {
        return {};
    }
    played.push_back(":save");
    if (!session->Save("")) {
        return {"Turn " + std::to_string(session->Turn()) +
                    ": the autosave failed: " + session->Error() + ".",
                PlayLine::Style::Warning};
    }
    return {};
}

PlayLine PageGame::Command(const std::string& command) {
    if (session->GameOver()) {
        return {"The game is over: N starts a new one.", PlayLine::Style::Warning};
    }
    Autosave();
    // A climb with pursuers in the cell hands them a turn: the first is warned of, the next made.
    const std::string warning = ClimbWarning(*session, command);
    const bool climbConfirmed = climbWarned && !warning.empty();
    climbWarned = false;
    if (!warning.empty() && !climbConfirmed) {
        climbWarned = true;
        return {warning + ". Press < again to climb.", PlayLine::Style::Warning};
    }
    // The session refuses what the world would clamp and what the goal's rules forbid, before
    // it costs a point; a refused command is not played.
    const CommandOutcome outcome = session->Command(command);
    if (!outcome.refusal.empty()) {
        return {outcome.refusal, PlayLine::Style::Warning};
    }
    played.push_back(command);
    // Every command the library took, also a step within a turn, so that a reload loses nothing.
    autosavePending = !outcome.noGame;
    return OutcomeLine(*session, command, outcome, session->PreviousView(), AutosaveNote{});
}

PlayLine PageGame::Rest() {
    if (session->GameOver()) {
        return {"The game is over: N starts a new one.", PlayLine::Style::Warning};
    }
    Autosave();
    return ::Rest(*session, [this](const CommandOutcome& outcome) {
        played.push_back("WAIT");
        autosavePending = outcome.turnRan;
        Autosave();
    });
}

PlayLine PageGame::ToggleIdle() {
    showIdle = !showIdle;
    return IdleChoiceLine(showIdle);
}

void PageGame::Leaving() {
    autosavePending = false;
    if (session->HasGame() && !session->GameOver()) {
        played.push_back(":save");
        session->Save("");
    }
}

const GameEnd& PageGame::End() {
    Autosave();
    if (!ended) {
        played.push_back(":finish");
        ended = FinishGame(*session, std::time(nullptr));
    }
    return *ended;
}

std::optional<int> PageGame::AutosaveTurn() const {
    const fs::path autosave = AutosaveFile(gameDirectory);
    std::error_code error;
    if (!fs::exists(autosave, error)) {
        return std::nullopt;
    }
    return ReadTurnNote(autosave);
}

bool PageGame::AutosaveIsPractice() const {
    return ReadWholeTurnNote(AutosaveFile(gameDirectory)).practice;
}

std::vector<SaveEntry> PageGame::Saves() const {
    std::vector<SaveEntry> saves = ListSaves(gameDirectory / "data/Games");
    const fs::path autosave = AutosaveFile(gameDirectory);
    saves.erase(std::remove_if(saves.begin(), saves.end(),
                               [&](const SaveEntry& s) { return s.file == autosave; }),
                saves.end());
    return saves;
}

std::vector<ScoreEntry> PageGame::Scores() const {
    return ReadScores(ScoresFile(gameDirectory));
}

std::vector<fs::path> PageGame::Recordings() const {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    for (const fs::directory_entry& item :
         fs::directory_iterator(gameDirectory / "data/Games", error)) {
        if (item.path().extension() == kRecordingExtension && item.is_regular_file(error)) {
            found.emplace_back(item.last_write_time(error), item.path());
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& item : found) {
        files.push_back(std::move(item.second));
    }
    return files;
}

bool PageGame::OpenReplay(const fs::path& recordingFile, std::string& error) {
    CloseReplay();
    RecordingProblem problem;
    bool complete = false;
    std::optional<Recording> recording = ReadRecordingFile(recordingFile, problem, complete, error);
    if (!recording) {
        return false;
    }
    replayFolder = std::make_unique<ScratchGame>("replay");
    if (!replayFolder->LayOut(libraryFile, gameDirectory / "data/cfg", error)) {
        CloseReplay();
        return false;
    }
    replay = std::make_unique<ReplayedGame>(std::move(*recording), complete, *replayFolder, open);
    if (!replay->Start(error)) {
        CloseReplay();
        return false;
    }
    return true;
}

void PageGame::CloseReplay() {
    replay.reset();
    replayFolder.reset();
}

VerifyReport PageGame::Verify(const fs::path& recording) const {
    return VerifyRecording(recording, libraryFile, gameDirectory / "data/cfg", open);
}
