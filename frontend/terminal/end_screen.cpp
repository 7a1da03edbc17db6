// Client: the screen of a game that ended (death or home) with its report and the high scores,
// leaving with the game kept, the warnings about the content, and the player types described for
// the chooser.
#include <ctime>

#include "frontend/model/content_check.h"
#include "frontend/model/game_end.h"
#include "frontend/model/scores.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/panels.h"

bool Client::AfterGameEnd() {
    const GameEnd end = FinishGame(session, std::time(nullptr));
    const int width = ui.Terminal().Width() - 2;
    std::vector<PageLine> lines;
    for (const std::string& line : end.report) {
        lines.push_back(
            {line, lines.empty() ? (end.home ? Style::Good : Style::Kill) : Style::Normal});
    }
    lines.push_back({""});
    const std::string kept = "This report is kept in ";
    lines.push_back(end.reportFile ? PageLine{kept + ShortenPath(end.reportFile->string(),
                                                                 width - TextWidth(kept)),
                                              Style::Dim}
                                   : PageLine{end.reportError, Style::Warning});
    if (end.record) {
        const std::string retired = "The game's last autosave is kept as ";
        lines.push_back(
            {retired + ShortenPath(end.record->string(), width - TextWidth(retired)), Style::Dim});
    }
    lines.push_back({""});
    lines.push_back({end.place >= 0
                         ? "High scores: your game is number " + std::to_string(end.place + 1)
                         : "High scores",
                     Style::Title});
    for (const std::string& row : ScoreTable(end.scores, end.place)) {
        lines.push_back({row});
    }
    for (;;) {
        const int key = ui.Page(end.home ? "Home again" : "Game over", lines,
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
            if (!session.GameOver()) {
                return true;
            }
        }
    }
}

bool Client::Quit() {
    const Ui::Draw background = [this] { DrawBackground(); };
    const bool alive = session.HasGame() && !session.GameOver();
    if (!ui.Confirm(background,
                    alive ? "Quit? The game is kept in the autosave for next time." : "Quit?")) {
        return false;
    }
    while (alive && !AutosaveOnExit()) {
        // The game would be lost without a word: say so and let the player choose.
        const std::string reason = "The autosave failed: " + session.Error() + ".";
        const auto choice = ui.Choose(background, "The game is not saved",
                                      {"Try again", "Save under another name",
                                       "Quit anyway: this game is lost", "Back to the game"},
                                      0, std::vector<std::string>(4, reason));
        if (ui.HungUp()) {
            return true;
        }
        if (!choice || *choice == 3) {
            Say("The game goes on unsaved: " + session.Error() + ".", Style::Warning);
            return false;
        }
        if (*choice == 2) {
            farewell = "The game was not saved: " + session.Error() + ".";
            return true;
        }
        if (*choice == 1 && SaveGame()) {
            return true;
        }
    }
    return true;
}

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
    for (const std::string& row : ScoreTable(ReadScores(ScoresFile(session.Home())))) {
        lines.push_back({row});
    }
    ui.Page("High scores", lines, "Esc to go back");
}

void Client::ShowContentWarnings() {
    const std::vector<std::string> warnings = CheckContent(ContentFolder(session.Home()));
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

std::vector<std::string> Client::PlayerTypeNotes(const std::vector<std::string>& types) {
    // Each type shows its values as the library makes it: a game of that type, looked at.
    std::string current;
    const std::int32_t gridSize = session.Core().GetSetting(&current);
    std::vector<std::string> notes;
    std::size_t nameWidth = 0;
    for (const std::string& type : types) {
        nameWidth = std::max(nameWidth, type.size());
    }
    for (const std::string& type : types) {
        session.Core().SetSetting(gridSize, type);
        session.NewGame();
        const CreatureInfo* player = session.View().Player();
        std::string note = type + std::string(nameWidth + 2 - type.size(), ' ');
        if (player != nullptr) {
            note += "LP " + std::to_string(player->lifePoints) + "  Att " +
                    ShortFormula(player->attack) + "  Dmg " + ShortFormula(player->damage) +
                    "  Dodge " + ShortFormula(player->dodging) + "  Heal " +
                    ShortFormula(player->regeneration) + "\nSight " +
                    std::to_string(player->vision) + ". " + player->description;
        }
        notes.push_back(note);
    }
    session.Core().SetSetting(gridSize, current);
    return notes;
}
