// The page's interface to the model: C functions the page's JavaScript calls, each answering
// with a JSON text (valid until the next call) of what to draw. No game rule is left to the
// page: it passes keys and names and draws the answers.
#include <emscripten.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "frontend/model/event_log.h"
#include "frontend/model/history.h"
#include "frontend/model/log_lines.h"
#include "frontend/model/look.h"
#include "frontend/model/progress.h"
#include "frontend/model/scores.h"
#include "frontend/model/status_line.h"
#include "frontend/page/json_text.h"
#include "frontend/page/module_core.h"
#include "frontend/page/page_game.h"

namespace {

// The game directory of the page, and the stand-in for the core's file in it: the core is a
// module of the page, but replays copy the file as they copy a library.
constexpr const char* kLibraryFile = "/drova/DrovaCore.wasm";
// What the history panel shows of the newest events.
constexpr std::size_t kNewestEvents = 8;

std::unique_ptr<PageGame> game;
std::string answer;

const char* Answer(const JsonText& json) {
    answer = json.Text();
    return answer.c_str();
}

const char* StyleName(PlayLine::Style style) {
    switch (style) {
        case PlayLine::Style::Good:
            return "good";
        case PlayLine::Style::Warning:
            return "warning";
        case PlayLine::Style::Dim:
            return "dim";
        case PlayLine::Style::Normal:
            break;
    }
    return "";
}

void WriteLine(JsonText& json, const PlayLine& line) {
    json.Key("line").Open('{').Key("text").String(line.text);
    json.Key("style").String(StyleName(line.style)).Close('}');
}

const char* LineAnswer(const PlayLine& line, bool ok = true) {
    JsonText json;
    json.Open('{').Key("ok").Bool(ok);
    WriteLine(json, line);
    json.Key("over").Bool(game->Session().GameOver());
    return Answer(json.Close('}'));
}

void WriteStrings(JsonText& json, const std::vector<std::string>& texts) {
    json.Open('[');
    for (const std::string& text : texts) {
        json.String(text);
    }
    json.Close(']');
}

void WriteCreature(JsonText& json, const CreatureInfo& c) {
    json.Open('{').Key("id").Number(c.id).Key("name").String(c.name).Key("type").Number(c.type);
    json.Key("x").Number(c.x).Key("y").Number(c.y).Key("z").Number(c.z);
    json.Key("label").String(CreatureLabel(c)).Key("description").String(c.description);
    json.Key("shownName").String(ShownName(c.name));  // the list's: "Rootwyrm (old)"
    json.Key("vision").Number(c.vision).Key("attack").String(c.attack);
    json.Key("damage").String(c.damage).Key("dodging").String(c.dodging);
    json.Key("regeneration").String(c.regeneration).Key("armor").String(c.armor);
    json.Key("lifePoints").Number(c.lifePoints).Key("curLifePoints").Number(c.curLifePoints);
    json.Key("level").Number(c.level).Key("pxp").Number(c.pxp).Key("xp").Number(c.xp);
    json.Key("ip").Number(c.ip).Key("kills").Number(c.kills).Close('}');
}

void WriteCell(JsonText& json, const ZoneCell& cell) {
    json.Open('{').Key("x").Number(cell.x).Key("y").Number(cell.y).Key("ids").Open('[');
    for (int id : cell.creatureIds) {
        json.Number(id);
    }
    json.Close(']').Key("specials").Open('[');
    for (const SpecialPlace& place : cell.specials) {
        json.Open('{').Key("z").Number(place.z).Key("name").String(place.name);
        json.Key("description").String(place.description).Close('}');
    }
    json.Close(']').Close('}');
}

void WriteHistoryRows(JsonText& json, const std::vector<LogLine>& lines) {
    json.Open('[');
    for (const LogLine& line : lines) {
        json.Open('[').String(line.text).String(line.action).Close(']');
    }
    json.Close(']');
}

// What a game screen is drawn from: the running game's or a replayed one's.
struct ScreenOf {
    const Zone& zone;
    int turn;
    std::optional<std::int64_t> seed;
    const Progress& progress;
    const MessageHistory& history;
    bool over;
    bool practice = false;  // kept out of the high scores
};

void WriteCreatures(JsonText& json, const Zone& zone, const Progress& progress) {
    json.Key("creatures").Open('[');
    for (const CreatureInfo& creature : zone.creatures) {
        WriteCreature(json, creature);
    }
    // The creatures whose kill would count for the goal, which the list marks.
    json.Close(']').Key("counting").Open('[');
    for (const CreatureInfo& creature : zone.creatures) {
        if (progress.KillWouldCount(creature)) {
            json.Number(creature.id);
        }
    }
    json.Close(']').Key("cells").Open('[');
    for (const ZoneCell& cell : zone.cells) {
        WriteCell(json, cell);
    }
    json.Close(']').Key("opponents").Open('[');
    for (int id : zone.Opponents()) {
        json.Number(id);
    }
    json.Close(']').Key("placeHere");
    if (const SpecialPlace* place = zone.PlaceHere()) {
        json.Open('{').Key("name").String(place->name);
        json.Key("description").String(place->description).Close('}');
    } else {
        json.Null();
    }
}

// The fields of a screen, written into an open object.
void WriteView(JsonText& json, const ScreenOf& screen) {
    const Zone& zone = screen.zone;
    json.Key("hasGame").Bool(zone.hasGame).Key("over").Bool(screen.over);
    json.Key("turn").Number(screen.turn).Key("status");
    WriteStrings(json,
                 StatusParts(zone, screen.turn, screen.seed, &screen.progress, screen.practice));
    json.Key("lowLife")
        .Bool(zone.Player() != nullptr && LowOnLife(*zone.Player()))
        .Key("vision")
        .Number(zone.vision);
    json.Key("rect").Open('{').Key("x").Number(zone.rectX).Key("y").Number(zone.rectY);
    json.Key("w").Number(zone.rectW).Key("h").Number(zone.rectH).Close('}');
    json.Key("actionPoints").Number(zone.actionPoints);
    WriteCreatures(json, zone, screen.progress);
    LogChoice newest;
    newest.limit = kNewestEvents;
    newest.idle = game->ShowIdle();
    json.Key("eventsTitle").String(NewestEventsTitle(newest.idle)).Key("events");
    WriteHistoryRows(json, ReadableLog(screen.history, zone, newest));
}

const char* Refusal(const std::string& error) {
    JsonText json;
    return Answer(json.Open('{').Key("ok").Bool(false).Key("error").String(error).Close('}'));
}

// The replayed game's screen and where the replay stands.
const char* ReplayAnswer() {
    if (game->Replay() == nullptr) {
        return Refusal("no recording is being played back");
    }
    ReplayedGame& replay = *game->Replay();
    JsonText json;
    json.Open('{').Key("ok").Bool(true);
    WriteView(json, {replay.View(), replay.Turn(), replay.Header().seed, replay.GameProgress(),
                     replay.History(), replay.GameProgress().End() != Ending::None});
    json.Key("replay").Open('{').Key("matched").Number(replay.Matched());
    json.Key("finished").Bool(replay.Finished()).Key("problem").String(replay.Problem());
    json.Key("player").String(replay.Header().player).Key("ending");
    WriteStrings(json, replay.Ending());
    return Answer(json.Close('}').Close('}'));
}

}  // namespace

extern "C" {

// Starts the model and the first core: seed is the address's "seed" value ("" for none).
EMSCRIPTEN_KEEPALIVE const char* PageStart(const char* seed) {
    game = std::make_unique<PageGame>(kLibraryFile,
                                      [](const std::filesystem::path& file, std::string& error) {
                                          return ModuleCore::Open(file, error);
                                      });
    game->SetSeed(seed);
    std::string error;
    const bool started = game->Start(error);
    JsonText json;
    json.Open('{').Key("ok").Bool(started).Key("error").String(error).Key("warnings");
    WriteStrings(json, started ? game->ContentWarnings() : std::vector<std::string>{});
    return Answer(json.Close('}'));
}

// What the start menu offers.
EMSCRIPTEN_KEEPALIVE const char* PageMenu() {
    JsonText json;
    json.Open('{').Key("autosaveTurn");
    const std::optional<int> turn = game->AutosaveTurn();
    turn ? json.Number(*turn) : json.Null();
    json.Key("autosavePractice").Bool(turn && game->AutosaveIsPractice());
    json.Key("saves").Open('[');
    for (const SaveEntry& save : game->Saves()) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(save.file, error);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
        json.Open('{').Key("name").String(save.name).Key("time").Number(seconds);
        json.Key("about").String(SaveSummary(ReadWholeTurnNote(save.file))).Close('}');
    }
    json.Close(']').Key("hasScores").Bool(!game->Scores().empty());
    json.Key("playerType").String(game->PlayerType()).Key("playerTypes");
    WriteStrings(json, game->PlayerTypes());
    const std::optional<std::int64_t> seed = game->Seed();
    json.Key("seed");
    seed ? json.Number(*seed) : json.Null();
    return Answer(json.Close('}'));
}

// Every player type with the values a game of it starts with.
EMSCRIPTEN_KEEPALIVE const char* PageTypes() {
    JsonText json;
    json.Open('{').Key("types").Open('[');
    for (const PlayerTypeValues& type : game->TypeValues()) {
        json.Open('{').Key("name").String(type.name).Key("player");
        if (type.player) {
            WriteCreature(json, *type.player);
        } else {
            json.Null();
        }
        json.Close('}');
    }
    return Answer(json.Close(']').Close('}'));
}

EMSCRIPTEN_KEEPALIVE int PageSetPlayerType(const char* type) {
    return game->SetPlayerType(type) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* PageNewGame() {
    return LineAnswer(game->NewGame());
}

// name "" loads the autosave.
EMSCRIPTEN_KEEPALIVE const char* PageLoad(const char* name) {
    PlayLine line;
    const bool loaded = game->Load(name, line);
    return LineAnswer(line, loaded);
}

EMSCRIPTEN_KEEPALIVE const char* PageSave(const char* name) {
    return LineAnswer(game->Save(name));
}

EMSCRIPTEN_KEEPALIVE int PageSaveExists(const char* name) {
    return game->SaveExists(name) ? 1 : 0;
}

// A step ("8", "+5"...), "WAIT" or "FIGHT id".
EMSCRIPTEN_KEEPALIVE const char* PageCommand(const char* command) {
    return LineAnswer(game->Command(command));
}

// The autosave of the last turn, once the page has drawn it.
EMSCRIPTEN_KEEPALIVE const char* PageAutosave() {
    return LineAnswer(game->Autosave());
}

EMSCRIPTEN_KEEPALIVE const char* PageRest() {
    return LineAnswer(game->Rest());
}

// Whom the player may fight now: a refusal line, or the targets with their labels.
EMSCRIPTEN_KEEPALIVE const char* PageFight() {
    const Zone& zone = game->Session().View();
    const PlayLine refusal = FightRefusal(zone);
    JsonText json;
    json.Open('{').Key("ok").Bool(refusal.text.empty());
    WriteLine(json, refusal);
    const Progress& progress = game->Session().GameProgress();
    const std::vector<int> order = FightOrder(zone, progress);
    json.Key("first").Number(static_cast<long long>(FirstFightChoice(order, game->Session())));
    json.Key("targets").Open('[');
    for (int id : order) {
        const CreatureInfo* c = zone.Creature(id);
        json.Open('{').Key("id").Number(id);
        json.Key("counts").Bool(c != nullptr && progress.KillWouldCount(*c));
        json.Key("label").String(c != nullptr
                                     ? CreatureLabel(*c) + "  " + std::to_string(c->curLifePoints) +
                                           "/" + std::to_string(c->lifePoints)
                                     : std::to_string(id));
        // What the choice weighs: how hard it hits and how much.
        json.Key("attack").String(c != nullptr ? c->attack : "");
        json.Key("damage").String(c != nullptr ? c->damage : "");
        // And what its kill would add to the goal's worth (0: it would not count).
        json.Key("worth").Number(c != nullptr ? game->Session().GameProgress().WorthIfKilled(*c)
                                              : 0);
        json.Close('}');
    }
    return Answer(json.Close(']').Close('}'));
}

// Everything the game screen shows.
EMSCRIPTEN_KEEPALIVE const char* PageView() {
    const GameSession& session = game->Session();
    JsonText json;
    json.Open('{');
    WriteView(json, {session.View(), session.Turn(), game->Seed(), session.GameProgress(),
                     session.History(), session.GameOver(), session.Practice()});
    return Answer(json.Close('}'));
}

// The history newest first, only the player's own entries when ownOnly.
EMSCRIPTEN_KEEPALIVE const char* PageHistory(int ownOnly) {
    LogChoice choice;
    choice.ownOnly = ownOnly != 0;
    choice.idle = game->ShowIdle();
    JsonText json;
    json.Open('{').Key("lines");
    WriteHistoryRows(json, ReadableLog(game->Session().History(), game->Session().View(), choice));
    return Answer(json.Close('}'));
}

// The end of the game: the report, where it is kept, and the high scores.
EMSCRIPTEN_KEEPALIVE const char* PageEnd() {
    const GameEnd& end = game->End();
    JsonText json;
    json.Open('{').Key("home").Bool(end.home).Key("report");
    WriteStrings(json, end.report);
    json.Key("reportFile").String(end.reportFile ? end.reportFile->filename().string() : "");
    json.Key("reportError").String(end.reportError);
    json.Key("record").String(end.record ? end.record->filename().string() : "");
    json.Key("place").Number(end.place).Key("scores");
    WriteStrings(json, ScoreTable(end.scores, end.place));
    return Answer(json.Close('}'));
}

EMSCRIPTEN_KEEPALIVE const char* PageScores() {
    JsonText json;
    json.Open('{').Key("lines");
    WriteStrings(json, ScoreTable(game->Scores()));
    return Answer(json.Close('}'));
}

// Shows or hides the bots' idle entries in the log: the answer's line says which.
EMSCRIPTEN_KEEPALIVE const char* PageToggleIdle() {
    return LineAnswer(game->ToggleIdle());
}

// Every value the look shows of the creature with that ID in the running game's view (the
// player's last kill in place of its level); no rows for an ID out of sight.
EMSCRIPTEN_KEEPALIVE const char* PageLook(int id) {
    const GameSession& session = game->Session();
    JsonText json;
    json.Open('{').Key("rows").Open('[');
    if (const CreatureInfo* creature = session.View().Creature(id)) {
        for (const LookRow& row :
             LookRows(*creature, session.History().LastKillExperience(), &session.GameProgress())) {
            json.Open('[').String(row.name).String(row.value).Close(']');
        }
    }
    return Answer(json.Close(']').Close('}'));
}

// The page goes away: the running game is saved as it stands.
EMSCRIPTEN_KEEPALIVE void PageLeaving() {
    game->Leaving();
}

// The games, saves and commands of this visit, as a batch script.
EMSCRIPTEN_KEEPALIVE const char* PagePlayed() {
    JsonText json;
    json.Open('{').Key("lines");
    WriteStrings(json, game->Played());
    return Answer(json.Close('}'));
}

EMSCRIPTEN_KEEPALIVE const char* PageRecordings() {
    JsonText json;
    json.Open('{').Key("current").String(game->RecordingFile().string()).Key("files").Open('[');
    for (const std::filesystem::path& file : game->Recordings()) {
        json.Open('{').Key("name").String(file.filename().string());
        json.Key("path").String(file.string()).Close('}');
    }
    return Answer(json.Close(']').Close('}'));
}

// Replays a recording file of the page's file system and says whether it matches.
EMSCRIPTEN_KEEPALIVE const char* PageVerify(const char* path) {
    const VerifyReport report = game->Verify(path);
    JsonText json;
    json.Open('{').Key("status").Number(report.status).Key("lines");
    WriteStrings(json, report.lines);
    return Answer(json.Close('}'));
}

// A recording file of the page's file system played back turn by turn: its first screen, or
// ok false with the reason.
EMSCRIPTEN_KEEPALIVE const char* PageReplayOpen(const char* path) {
    std::string error;
    if (!game->OpenReplay(path, error)) {
        return Refusal(error);
    }
    return ReplayAnswer();
}

// The replay played on by up to turns turns (it stops at the end, or where it differs).
EMSCRIPTEN_KEEPALIVE const char* PageReplayNext(int turns) {
    for (int i = 0; i < turns && game->Replay() != nullptr && !game->Replay()->Finished(); ++i) {
        game->Replay()->NextTurn();
    }
    return ReplayAnswer();
}

EMSCRIPTEN_KEEPALIVE void PageReplayClose() {
    game->CloseReplay();
}

}  // extern "C"
