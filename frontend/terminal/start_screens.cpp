// Client: what comes before a game: the warnings about the content, the title of the start menu,
// and the player types described for the chooser.
#include <algorithm>

#include "frontend/model/content_check.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/panels.h"

// Prepares what is shown ahead of a game, working through the client's session and ui. Content
// faults go onto a page that must be closed before the caller goes on; with no faults nothing is
// drawn. The notes on player types come from starting a game per type and reading its player, so
// they replace whatever game the session held, and only the settings are put back afterwards. The
// title is drawn without a Show of its own, which leaves that to the caller.
void Client::ShowContentWarnings() {
    const std::vector<std::string> warnings =
        CheckContent(ContentFolder(session.Core().GameDirectory()));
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
    // One call fetches both settings: the size is returned and the player type is written to
    // current. Both are needed for the restore at the end.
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
        // Pads names to one column: with a longest name of 6, a name of 4 gets 4 blanks and the
        // values start at column 8.
        std::string note = type + std::string(nameWidth + 2 - type.size(), ' ');
        // Without a player the note is just the padded name, so notes still match types index by
        // index.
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

void Client::DrawTitle() {
    Screen& screen = ui.Terminal();
    screen.Bar(0, " Drova", Style::Status);
    screen.Put(2, 2, "A turn-based creature game: go down into the deep, visit three of its",
               Style::Normal);
    screen.Put(3, 2, "special places, kill three creatures and climb back up alive.",
               Style::Normal);
    screen.Put(4, 2, "Death is final.", Style::Normal);
    ui.Footer("Up/Down and Enter to choose, Esc to leave");
}
