// The end of a game: the report, the retired autosave and the score entry.
#include "frontend/model/game_end.h"

#include <system_error>

#include "frontend/model/death_report.h"
#include "frontend/model/event_log.h"
#include "frontend/model/own_files.h"
#include "frontend/model/save_files.h"

namespace fs = std::filesystem;

namespace {

std::string Today(std::time_t when) {
    const std::tm local = LocalTime(when);
    char text[16] = {};
    (void)std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

ScoreEntry EntryOf(const GameSession& session, std::time_t now) {
    const Progress& progress = session.GameProgress();
    const CreatureInfo* player = session.View().Player();
    ScoreEntry entry;
    entry.score = progress.Score(session.Turn());
    entry.playerType = player != nullptr ? player->name : "";
    entry.ending = progress.End() == Ending::Returned ? "returned" : "died";
    entry.deepest = progress.Deepest();
    entry.places = progress.PlacesVisited();
    entry.kills = progress.Kills();
    entry.turns = session.Turn();
    entry.date = Today(now);
    // Written as the table shows it; the table reads the glued labels of older lists too.
    entry.killer = ShownLabel(progress.Killer());
    return entry;
}

}  // namespace

std::string SeedLine(std::int64_t seed) {
    return "Seed " + std::to_string(seed) + ": the same seed builds this world again.";
}

GameEnd FinishGame(GameSession& session, std::time_t now) {
    const Progress& progress = session.GameProgress();
    const fs::path gameDirectory = session.Home();
    // The recording ends with the game, before the player has read its end.
    const std::optional<std::int64_t> seed = session.Core().GameSeed();
    session.Core().EndGame();
    GameEnd end;
    end.home = progress.End() == Ending::Returned;
    end.report = DeathReport(session.View(), session.Turn(), &progress, &session.History());
    if (session.Practice()) {
        end.report.insert(end.report.begin() + 1,
                          "A practice game (loaded from a save): it is not in the high scores.");
    }
    end.seed = seed;
    // The file also names the seed, at its end; a screen shows it where it has room.
    std::vector<std::string> kept = end.report;
    if (seed) {
        kept.push_back(SeedLine(*seed));
    }
    end.reportFile =
        WriteDeathReport(gameDirectory / "data/Games", kept, now, end.reportError, end.home);

    // The autosave of this game is done with: it stays as the record, never to go on.
    std::error_code ignored;
    const fs::path autosave = AutosaveFile(gameDirectory);
    if (end.reportFile && session.AutosaveIsThisGame() && fs::exists(autosave, ignored)) {
        end.record = RetireSave(autosave, *end.reportFile);
    }

    const fs::path scores = ScoresFile(gameDirectory);
    end.place = session.Practice() ? -1 : RecordScore(scores, EntryOf(session, now));
    end.scores = ReadScores(scores);
    return end;
}
