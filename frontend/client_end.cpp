// Client: the end of a game (death or home) with its report and the high scores, leaving with
// the game kept, the warnings about the content, and the player types described for the chooser.
#include <ctime>
#include <system_error>

#include "frontend/client.h"
#include "frontend/content_check.h"
#include "frontend/death_report.h"
#include "frontend/panels.h"
#include "frontend/save_files.h"
#include "frontend/scores.h"

namespace fs = std::filesystem;

namespace {

std::string Today(std::time_t when) {
    // localtime_r fills this local struct instead of the buffer that localtime shares between
    // callers. The text takes 10 characters and its terminator, which fits the 16 bytes.
    std::tm local{};
    localtime_r(&when, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

// Runs once per ended game and in a fixed order: the report is written, the autosave retired, the
// score recorded, and then the page is shown until the player quits or has a game that is not
// over. The files are written before the loop, so showing the page again does not write them
// twice.
bool Client::AfterGameEnd() {
    const Progress& progress = session.GameProgress();
    const Zone& zone = session.View();
    const CreatureInfo* player = zone.Player();
    const fs::path gameDirectory = session.Core().GameDirectory();
    const std::vector<std::string> report = DeathReport(zone, session.Turn(), &progress);
    const std::time_t now = std::time(nullptr);
    std::string error;
    const auto file = WriteDeathReport(gameDirectory / "data/Games", report, now, error);

    // The autosave of this game is done with: it stays as the record, never to go on.
    std::optional<fs::path> record;
    std::error_code ignored;
    const fs::path autosave = AutosaveFile(gameDirectory);
    // The autosave is retired only when the report was written, it belongs to this game and it
    // exists. Otherwise it is left in place, so that the autosave of another game is not taken
    // away.
    if (file && session.AutosaveIsThisGame() && fs::exists(autosave, ignored)) {
        record = RetireSave(autosave, *file);
    }

    ScoreEntry entry;
    // The view may hold no player; the score then counts 0 kills and the entry has an empty type
    // name.
    entry.score = progress.Score(player != nullptr ? player->kills : 0, session.Turn());
    entry.playerType = player != nullptr ? player->name : "";
    entry.ending = progress.End() == Ending::Returned ? "returned" : "died";
    entry.deepest = progress.Deepest();
    entry.places = progress.PlacesVisited();
    entry.kills = player != nullptr ? player->kills : 0;
    entry.turns = session.Turn();
    entry.date = Today(now);
    entry.killer = progress.Killer();
    const fs::path scores = ScoresFile(gameDirectory);
    // A zero-based place in the table, negative when the game did not get one: place 0 is shown as
    // number 1.
    const int place = RecordScore(scores, entry);

    const int width = ui.Terminal().Width() - 2;
    const bool home = progress.End() == Ending::Returned;
    std::vector<PageLine> lines;
    for (const std::string& line : report) {
        // lines is empty just for the first report line, which makes that one the coloured
        // heading.
        lines.push_back({line, lines.empty() ? (home ? Style::Good : Style::Kill) : Style::Normal});
    }
    lines.push_back({""});
    const std::string kept = "This report is kept in ";
    // The path gets what the sentence leaves of the width, so the whole line fits. On a terminal
    // of 80 columns the width is 78, and the 23 columns of the sentence leave 55 for the path.
    lines.push_back(
        file ? PageLine{kept + ShortenPath(file->string(), width - TextWidth(kept)), Style::Dim}
             : PageLine{error, Style::Warning});
    if (record) {
        const std::string retired = "The game's last autosave is kept as ";
        lines.push_back(
            {retired + ShortenPath(record->string(), width - TextWidth(retired)), Style::Dim});
    }
    lines.push_back({""});
    lines.push_back({place >= 0 ? "High scores: your game is number " + std::to_string(place + 1)
                                : "High scores",
                     Style::Title});
    // Read back after RecordScore, so the table includes this game if it won a place.
    for (const std::string& row : ScoreTable(ReadScores(scores), place)) {
        lines.push_back({row});
    }
    for (;;) {
        const int key = ui.Page(home ? "Home again" : "Game over", lines,
                                "N: new game   L: load a save   q: quit", "NL");
        if (ui.HungUp() || key == 'q') {
            return false;
        }
        if (key == 'N') {
            session.NewGame();
            Say("A new game begins.", Style::Good);
            return true;
        }
        if (key == 'L') {
            LoadGame();
            // LoadGame can be cancelled or fail, and it reports neither here. The session's state
            // decides: while the game is still over, the page comes back.
            if (!session.GameOver()) {
                return true;
            }
        }
    }
}

bool Client::Quit() {
    const Ui::Draw background = [this] { DrawBackground(); };
    // Taken once, before any saving. Without a living game the loop below is skipped and a
    // confirmed quit ends at once.
    const bool alive = session.HasGame() && !session.GameOver();
    if (!ui.Confirm(background,
                    alive ? "Quit? The game is kept in the autosave for next time." : "Quit?")) {
        return false;
    }
    // Each round tries the autosave again. "Try again" therefore needs no branch of its own: it
    // falls through to this condition.
    while (alive && !AutosaveOnExit()) {
        // The game would be lost without a word: say so and let the player choose.
        const std::string reason = "The autosave failed: " + session.Error() + ".";
        // The reason is given four times because the notes go with the entries one for one; a
        // fifth entry needs a fifth note.
        const auto choice = ui.Choose(background, "The game is not saved",
                                      {"Try again", "Save under another name",
                                       "Quit anyway: this game is lost", "Back to the game"},
                                      0, std::vector<std::string>(4, reason));
        // With the terminal gone nobody can answer, so the client leaves; AutosaveOnExit has
        // already put the failure into farewell.
        if (ui.HungUp()) {
            return true;
        }
        // Esc counts as going back to the game, so a stray key does not lose it.
        if (!choice || *choice == 3) {
            Say("The game goes on unsaved: " + session.Error() + ".", Style::Warning);
            return false;
        }
        if (*choice == 2) {
            farewell = "The game was not saved: " + session.Error() + ".";
            return true;
        }
        // A named save that succeeds is enough to leave. One that is cancelled or fails goes round
        // the loop to the autosave again.
        if (*choice == 1 && SaveGame()) {
            return true;
        }
    }
    return true;
}

// True also when there is nothing to keep, so that callers can read false as a living game that
// was not saved. A failure leaves its text in farewell.
bool Client::AutosaveOnExit() {
    if (!session.HasGame() || session.GameOver()) {
        return true;
    }
    if (session.Save("")) {
        return true;
    }
    farewell = "The game could not be kept in the autosave: " + session.Error() + ".";
    return false;
}

void Client::ShowScores() {
    std::vector<PageLine> lines;
    for (const std::string& row :
         ScoreTable(ReadScores(ScoresFile(session.Core().GameDirectory())))) {
        lines.push_back({row});
    }
    ui.Page("High scores", lines, "Esc to go back");
}

void Client::ShowContentWarnings() {
    const std::vector<std::string> warnings =
        CheckContent(ContentFolder(session.Core().GameDirectory()));
    // No page is opened without warnings, so the start is not held up by an extra key.
    if (warnings.empty()) {
        return;
    }
    std::vector<PageLine> lines = {{"The game content has faults: the game may be empty or "
                                    "lack what the files should give.",
                                    Style::Warning},
                                   {""}};
    for (const std::string& warning : warnings) {
        lines.push_back({"- " + warning});
    }
    ui.Page("Warnings about the game content", lines, "Enter to go on anyway");
}

// Starts a game for each type in turn, which replaces the session's game. Call it before the game
// to be played is started or loaded. The notes come back in the order of types.
std::vector<std::string> Client::PlayerTypeNotes(const std::vector<std::string>& types) {
    // Each type shows its values as the library makes it: a game of that type, looked at.
    std::string current;
    const std::int32_t gridSize = session.Core().GetSetting(&current);
    std::vector<std::string> notes;
    std::size_t nameWidth = 0;
    for (const std::string& type : types) {
        // The longest name sets the column: with a longest name of 7, a name of 4 gets 7 + 2 - 4 =
        // 5 spaces, so the values line up.
        nameWidth = std::max(nameWidth, type.size());
    }
    for (const std::string& type : types) {
        session.Core().SetSetting(gridSize, type);
        session.NewGame();
        const CreatureInfo* player = session.View().Player();
        std::string note = type + std::string(nameWidth + 2 - type.size(), ' ');
        // Without a player in the view the note is the padded name alone, and the list keeps one
        // note per type.
        if (player != nullptr) {
            note += "LP " + std::to_string(player->lifePoints) + "  Att " +
                    ShortFormula(player->attack) + "  Dmg " + ShortFormula(player->damage) +
                    "  Dodge " + ShortFormula(player->dodging) + "  Heal " +
                    ShortFormula(player->regeneration) + "\nSight " +
                    std::to_string(player->vision) + ". " + player->description;
        }
        notes.push_back(note);
    }
    // Restores the chosen type, which the loop has overwritten. The session's game remains that of
    // the last type looked at.
    session.Core().SetSetting(gridSize, current);
    return notes;
}
