// Client: the screen of a game that ended (death or home) with its report and the high scores,
// and the high scores on their own.
#include <ctime>

#include "frontend/model/game_end.h"
#include "frontend/model/scores.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/panels.h"

// Closes the finished game through FinishGame once, then turns its result into a page: the report,
// where it is kept, the last autosave if there is one, and the score table. The page is built
// before the key loop, so showing it again neither finishes the game a second time nor adds a
// score. The loop ends with false on quit or hang-up, and with true once the session holds a game
// to play. ShowScores draws the same table on its own.
bool Client::AfterGameEnd() {
    const GameEnd end = FinishGame(session, std::time(nullptr));
    const int width = ui.Terminal().Width() - 2;
    std::vector<PageLine> lines;
    for (const std::string& line : end.report) {
        // The list is still empty only for the first report line, so that line alone gets the
        // headline colour.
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
    // The place counts from 0, so place 0 reads "number 1"; a negative place leaves the plain
    // heading.
    lines.push_back({end.place >= 0
                         ? "High scores: your game is number " + std::to_string(end.place + 1)
                         : "High scores",
                     Style::Title});
    for (const std::string& row : ScoreTable(end.scores, end.place, width)) {
        lines.push_back({row});
    }
    // The seed is named in the title, where it takes no row of the page.
    std::string title = end.home ? "Home again" : "Game over";
    if (end.seed) {
        title += " (seed " + std::to_string(*end.seed) + ")";
    }
    for (;;) {
        const int key = ui.Page(title, lines, "N: new game   L: load a save   q: quit", "NL");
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
            // A load may leave the old, ended game in the session; then the loop shows this page
            // again.
            if (!session.GameOver()) {
                return true;
            }
        }
    }
}

void Client::ShowScores() {
    std::vector<PageLine> lines;
    const int width = ui.Terminal().Width() - 2;
    // Place -1 stands for no game of the player's to point out, as in the heading above.
    for (const std::string& row : ScoreTable(ReadScores(ScoresFile(session.Home())), -1, width)) {
        lines.push_back({row});
    }
    ui.Page("High scores", lines, "Esc to go back");
}
