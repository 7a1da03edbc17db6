// GameSession: the calls of a game in the order the library needs them, and the turn count.
#include "frontend/model/session.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "DrovaCore.h"
#include "frontend/model/save_files.h"
#include "frontend/model/settings_file.h"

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
    return BeginFreshGame();
}

bool GameSession::NewGame() {
    core.NewGame();
    return BeginFreshGame();
}

bool GameSession::BeginFreshGame() {
    turn = 0;
    practice = false;
    spentBeforeSave = 0;
    autosaveIsThisGame = false;
    progress = Progress();  // the view of a new game is not shown as the last one ended
    const bool read = Refresh();
    BeginGame(false);
    return read;
}

void GameSession::BeginGame(bool fromSave, const TurnDates* past) {
    previous = zone;
    fought = false;
    lastFought.reset();
    progress.Begin(zone, FloorOfGrid(core.GetSetting(nullptr)));
    history.Begin(zone, turn, LogDate(std::time(nullptr)), fromSave, past);
}

bool GameSession::Continue() {
    return LoadSave("", false);
}

bool GameSession::Load(const std::string& path) {
    return LoadSave(path, true);
}

bool GameSession::LoadSave(const std::string& path, bool asPractice) {
    const std::filesystem::path file = SaveFile(path);
    if (core.LoadGame(CorePath(path)) != 0) {
        error = "the save " + file.string() + " does not load (it is missing or damaged)";
        return false;
    }
    // A game loaded once the running one has ended is practice whatever the save: the player
    // who died (or came home) does not take the game back from an earlier save.
    const bool afterEnd = GameOver();
    const TurnNote note = ReadWholeTurnNote(file);
    turn = note.turn;
    practice = asPractice || note.practice || afterEnd;
    spentBeforeSave = note.spent;
    autosaveIsThisGame = path.empty();
    if (practice) {
        core.MarkPractice();
    }
    progress = Progress();
    const bool read = Refresh();
    const std::optional<TurnDates> past = ReadTurnDates(file);
    BeginGame(true, past ? &*past : nullptr);
    progress.ReadNote(file);
    return read;
}

bool GameSession::Save(const std::string& path) {
    const std::filesystem::path file = SaveFile(path);
    if (GameOver()) {
        error = GameOverRefusal();
        return false;
    }
    if (core.SaveGame(CorePath(path)) != 0) {
        error = HasGame() ? "the game could not be saved to " + file.string()
                          : "there is no game to save";
        return false;
    }
    // The points spent in this turn go into the note: a game continued from the save has as
    // many left as it had.
    // The seed and the player type name the game in the list of saves.
    TurnNote note;
    note.turn = turn;
    note.spent = std::max(0, zone.actionCredit - zone.actionPoints);
    note.practice = practice;
    if (const std::optional<std::int64_t> seed = core.GameSeed(); seed && *seed <= kMaxSeed) {
        note.seed = static_cast<int>(*seed);
    }
    note.player = zone.Player() != nullptr ? zone.Player()->name : "";
    WriteTurnNote(file, note);
    progress.WriteNote(file);
    WriteTurnDates(file, history.Dates());
    autosaveIsThisGame = autosaveIsThisGame || path.empty();
    return true;
}

bool GameSession::AutosaveDue(const CommandOutcome& outcome) const {
    return outcome.turnRan && turn % kAutosaveTurns < std::max(1, outcome.turns) && !GameOver();
}

bool GameSession::AutosaveIfDue(const CommandOutcome& outcome) {
    return AutosaveDue(outcome) && Save("");
}

std::vector<int> GameSession::StrikersHere() const {
    std::vector<int> strikers;
    for (int id : zone.Opponents()) {
        // One the view does not describe may strike as well.
        const CreatureInfo* other = zone.Creature(id);
        if (other == nullptr || (other->Alive() && FightsBack(*other))) {
            strikers.push_back(id);
        }
    }
    return strikers;
}

bool GameSession::ClimbWaitsForTheTurn() const {
    return zone.actionPoints < zone.actionCredit || fought || !StrikersHere().empty();
}

namespace {
std::optional<long long> FightIdOf(const std::string& text);
}  // namespace

CommandOutcome GameSession::Command(const std::string& text) {
    CommandOutcome outcome;
    outcome.refusal = Refusal(text);
    if (!outcome.refusal.empty()) {
        outcome.result = zone.actionPoints;
        return outcome;
    }
    // A climb is made at the start of a turn and out of reach: the turn begun, or one shared
    // with a creature that fights back, is first played out where the player stands, so that
    // a pursuer in the cell has its decision (and strikes) before the climber is gone.
    if (CommandKindOf(text) == CommandKind::Climb && ClimbWaitsForTheTurn()) {
        Zone start = zone;
        CommandOutcome waited = Apply(kWaitCommand);
        if (waited.noGame || !waited.viewRead || GameOver() || !waited.turnRan) {
            return waited;
        }
        const std::vector<LogEntry> earlier = history.Latest();
        CommandOutcome climbed = Apply(text);
        // Told as one command: from the view before the wait, the blows of the wait first.
        history.PrependLatest(earlier);
        previous = std::move(start);
        climbed.turns += waited.turns;
        return climbed;
    }
    return Apply(text);
}

CommandOutcome GameSession::Apply(const std::string& text) {
    CommandOutcome outcome;
    // Moved, not copied: the view is read anew, and only a view that cannot be read keeps it.
    previous = std::move(zone);
    const Zone& before = previous;
    outcome.result = core.ProcessTurn(text);
    outcome.noGame = outcome.result < 0;
    outcome.viewRead = Refresh();
    if (!outcome.viewRead) {
        zone = previous;
    }
    Zone raw = zone;
    raw.actionPoints = rawActionPoints;
    Zone rawBefore = before;
    rawBefore.actionPoints += spentBeforeSave;
    outcome.turnRan = !outcome.noGame && TurnRan(outcome.result, rawBefore, raw, RunsATurn(text));
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = zone.Player();
    const bool climbed = outcome.viewRead && was != nullptr && is != nullptr && is->z < was->z;
    // A climb takes the rest of the turn; so does the last point of a turn continued from a
    // save, whose points were partly spent before it was saved.
    const bool spent = outcome.viewRead && spentBeforeSave > 0 && zone.actionPoints <= 0;
    if ((climbed || spent) && !outcome.turnRan) {
        outcome.result = core.ProcessTurn(kWaitCommand);
        outcome.noGame = outcome.result < 0;
        outcome.viewRead = Refresh();
        outcome.turnRan = !outcome.noGame;
    }
    // Only an attack that was made (it cost points) holds the player in its cell.
    const bool attacked =
        CommandKindOf(text) == CommandKind::Fight && zone.actionPoints < before.actionPoints;
    fought = !outcome.turnRan && (fought || attacked);
    if (attacked) {
        lastFought = FightIdOf(text);
    }
    if (outcome.turnRan) {
        ++turn;
        outcome.turns = 1;
        if (spentBeforeSave > 0) {
            spentBeforeSave = 0;
            outcome.viewRead = Refresh();
        }
    }
    if (outcome.viewRead) {
        progress.Observe(zone);
        if (progress.Dead()) {
            // Before the history takes the life of the turn: the blow that killed took it to 0.
            ShowAsDead(zone);
        }
        history.Add(before, zone, turn, outcome.turnRan, LogDate(std::time(nullptr)));
    }
    return outcome;
}

namespace {

// "5", "0", "86": the keypad's stay and no-op steps, which the library takes and which cost
// nothing; other texts that are neither a step, FIGHT nor WAIT are no command at all.
bool IsKeypadText(const std::string& text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// The ID a FIGHT command names as the library reads it: the digits right after FIGHT, blanks
// and a sign before them allowed; 0 without digits (a player can have that ID), none when the
// number is too long for any ID.
std::optional<long long> FightIdOf(const std::string& text) {
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::size_t at = upper.find("FIGHT") + 5;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
    constexpr std::size_t kLongestId = 10;
    std::string digits;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 &&
           digits.size() <= kLongestId) {
        digits += text[at++];
    }
    if (digits.size() > kLongestId) {
        return std::nullopt;
    }
    return digits.empty() ? 0 : (negative ? -1 : 1) * std::stoll(digits);
}

// Why a FIGHT command would strike nobody: its ID is no fight target of the player's cell.
std::string FightTargetRefusal(const std::string& text, const Zone& zone) {
    const std::optional<long long> id = FightIdOf(text);
    if (!id) {
        return "No creature has that ID: FIGHT takes the ID of a creature in your cell.";
    }
    const bool here = std::find(zone.fightTargets.begin(), zone.fightTargets.end(), *id) !=
                      zone.fightTargets.end();
    return here ? "" : "There is no creature " + std::to_string(*id) + " in your cell.";
}

}  // namespace

std::string GameSession::GameOverRefusal() const {
    if (progress.End() == Ending::Returned) {
        return "You came home: the game is over.";
    }
    return progress.End() == Ending::Died ? "You are dead: the game is over." : "";
}

std::string GameSession::Refusal(const std::string& text) const {
    const CreatureInfo* player = zone.Player();
    if (player == nullptr || !zone.hasGame) {
        return "";
    }
    if (GameOver()) {
        return GameOverRefusal();
    }
    const CommandKind kind = CommandKindOf(text);
    if (kind == CommandKind::Climb && player->z <= kHomeLevel) {
        return "This is the top level: there is no way up.";
    }
    if (kind == CommandKind::Step || kind == CommandKind::Climb || kind == CommandKind::Descend) {
        // The library would clamp such a step into the grid and take its point all the same.
        const std::size_t at = kind == CommandKind::Step ? 0 : 1;
        const int index =
            text.size() > at && text[at] >= '1' && text[at] <= '9' ? text[at] - '1' : 4;
        const int x = player->x + index % 3 - 1;
        const int y = player->y + index / 3 - 1;
        const int width = 4 * (progress.Floor() + 1);  // 20 (G + 1) cells for 5 (G + 1) levels
        if (x < 0 || y < 0 || x >= width || y >= width) {
            return "The world ends here.";
        }
    }
    if (kind == CommandKind::Descend && player->z >= progress.Floor()) {
        return "This is the floor of the Hollow: there is no way further down.";
    }
    if (kind == CommandKind::Fight && zone.actionPoints < kAttackActionPoints) {
        return "An attack needs " + std::to_string(kAttackActionPoints) +
               " action points; you have " + std::to_string(zone.actionPoints) + ".";
    }
    if (kind == CommandKind::Fight) {
        std::string notHere = FightTargetRefusal(text, zone);
        if (!notHere.empty()) {
            return notHere;
        }
    }
    if (kind == CommandKind::Other && !IsKeypadText(text)) {
        return "The game knows no such command: a step 1-9 (+ or - before it for a level up or "
               "down), FIGHT ID or WAIT.";
    }
    // A climb waits for the turn's end (see Command), so a fight does not hold it back.
    if ((kind == CommandKind::Step || kind == CommandKind::Descend) && fought) {
        return "You fought this turn: you cannot leave the fight before the turn is over.";
    }
    return "";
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
    // The library refills a loaded game's points; those spent before the save stay spent.
    rawActionPoints = zone.actionPoints;
    zone.actionPoints = std::max(0, zone.actionPoints - spentBeforeSave);
    if (progress.Dead()) {
        ShowAsDead(zone);
    }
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

namespace {

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings to keep: the library's, with the seed as the player's own file has it (a
// --seed holds for its run only; a seed the player wrote there stays).
std::string KeptSettings(const std::string& played, const std::string& own) {
    const std::optional<std::string> seed = ini::Value(own, kSettingsSection, kSeedKey);
    return seed ? ini::WithValue(played, kSettingsSection, kSeedKey, *seed)
                : ini::WithoutKey(played, kSettingsSection, kSeedKey);
}

}  // namespace

bool GameSession::KeepSettings(std::string& why) {
    namespace fs = std::filesystem;
    const fs::path from = core.GameDirectory() / DROVACORE_SETTINGS_FILE;
    const fs::path to = Home() / DROVACORE_SETTINGS_FILE;
    std::error_code failure;
    if (fs::equivalent(from, to, failure) || !fs::exists(from, failure)) {
        return true;
    }
    const std::string kept =
        KeptSettings(TextOf(from), fs::exists(to, failure) ? TextOf(to) : std::string());
    // Through a temporary file beside it, so that a failure leaves the settings as they were.
    const fs::path temporary = to.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kept;
        out.flush();
        if (!out) {
            failure = std::make_error_code(std::errc::io_error);
        }
    }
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

CommandKind CommandKindOf(const std::string& text) {
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (text.empty() || upper.find("WAIT") != std::string::npos) {
        return CommandKind::Wait;
    }
    if (upper.find("FIGHT") != std::string::npos) {
        return CommandKind::Fight;
    }
    // A movement: an optional level sign, then the keypad digit of the direction.
    const bool level = text[0] == '+' || text[0] == '-';
    const char direction = text.size() > (level ? 1u : 0u) ? text[level ? 1 : 0] : ' ';
    if (direction == '0' || (!level && (direction < '1' || direction > '9' || direction == '5'))) {
        return CommandKind::Other;
    }
    if (level) {
        return text[0] == '+' ? CommandKind::Climb : CommandKind::Descend;
    }
    return CommandKind::Step;
}
