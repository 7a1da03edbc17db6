// Client: the views beside the game screen: saving, loading, look mode, log, help, death.
#include <algorithm>
#include <ctime>
#include <system_error>

#include "frontend/client.h"
#include "frontend/death_report.h"
#include "frontend/panels.h"
#include "frontend/save_files.h"

namespace fs = std::filesystem;

namespace {

// The help page: every key set works at once.
const std::vector<PageLine> kHelp = {
    {"Moving (one step costs the action points of one move; +Y is up the screen)", Style::Title},
    {"  7 8 9     y k u     Home Up PgUp     keypad with NumLock on or off"},
    {"  4   6     h   l     Left    Right"},
    {"  1 2 3     b j n     End Down PgDn"},
    {"  <  one level up (Z - 1)       >  one level down (Z + 1)"},
    {""},
    {"Acting", Style::Title},
    {"  f        fight a creature in your cell (choose when there are several)"},
    {"  w . 5    wait: end your part of the turn, and the world moves"},
    {"  x        look at the visible creatures one by one"},
    {"  m        your log, newest first"},
    {""},
    {"Game", Style::Title},
    {"  S  save     L  load     N  new game     q  quit (the game goes to the autosave)"},
    {"  Ctrl-L  redraw the screen"},
    {""},
    {"The map", Style::Title},
    {"  @  you          1-9 +  creatures in that cell (red: on your level, magenta: others)"},
    {"  *  a special place on your level    < above you    > below you"},
    {"  Standing on one, the line below the map names it."},
    {""},
    {"Every turn gives you action points (AP on the status line); when they are spent, or"},
    {"you wait, all creatures act and new ones appear. Nothing attacks you on level 0;"},
    {"below it, the creatures hunt you. Every 50 turns the game is autosaved."},
};

std::vector<PageLine> PlayerLogLines(const Zone& zone) {
    std::vector<PageLine> lines;
    // The order is that of the zone's log; nothing is sorted here.
    for (const LogEntry& entry : zone.PlayerLog()) {
        lines.push_back({LogRow(entry, &zone), StyleOfAction(entry.action)});
    }
    // The result always has at least one line, so the log page is never blank.
    if (lines.empty()) {
        lines.push_back({"Nothing has happened to you yet.", Style::Dim});
    }
    return lines;
}

}  // namespace

void Client::SaveGame() {
    const Ui::Draw background = [this] { DrawBackground(); };
    const auto name = ui.Ask(background, "Save as:", lastSaveName);
    if (!name) {
        return;
    }
    // Tested before the name becomes part of a path.
    if (!IsValidSaveName(*name)) {
        Say("A save name has letters, digits, - and _ only (at most " +
                std::to_string(kMaxSaveNameLength) + ").",
            Style::Warning);
        return;
    }
    const fs::path folder = SaveFolder();
    const fs::path file = SaveFileFor(folder, *name);
    std::error_code error;
    // The overload with an error code does not throw; a failed query counts as no existing file,
    // and no question is asked.
    if (fs::exists(file, error) && !ui.Confirm(background, "Replace the save " + *name + "?")) {
        Say("Not saved.", Style::Dim);
        return;
    }
    // An existing folder is no error. The error code is not read here, because the result of Save
    // below decides what the player is told.
    fs::create_directories(folder, error);
    if (!session.Save(file.string())) {
        Say(session.Error(), Style::Warning);
        return;
    }
    // Remembered only after a successful save, as the name the next prompt offers.
    lastSaveName = *name;
    Say("Saved to " + file.string(), Style::Good);
}

void Client::LoadGame() {
    const Ui::Draw background = [this] { DrawBackground(); };
    std::vector<SaveEntry> saves = ListSaves(SaveFolder());
    const fs::path autosave = AutosaveFile(session.Core().GameDirectory());
    std::error_code error;
    // Compares the files themselves and not their spelling, so an autosave reached by a
    // differently written path is not listed twice. A comparison that fails counts as not the
    // same.
    const bool listed = std::any_of(saves.begin(), saves.end(), [&](const SaveEntry& entry) {
        return fs::equivalent(entry.file, autosave, error);
    });
    // Covers an autosave outside the save folder. It goes to the end of the list.
    if (!listed && fs::exists(autosave, error)) {
        saves.push_back({autosave, autosave.stem().string()});
    }
    if (saves.empty()) {
        Say("There are no saves in " + SaveFolder().string() + " yet.", Style::Warning);
        return;
    }
    std::vector<std::string> items;
    for (const SaveEntry& save : saves) {
        // Built in the order of saves, so the chosen index is valid for both lists.
        items.push_back(save.name + "  (turn " + std::to_string(ReadTurnNote(save.file)) + ")");
    }
    const auto choice = ui.Choose(background, "Load which save?", items);
    if (!choice) {
        return;
    }
    const SaveEntry& save = saves[*choice];
    // Asked just when a living game would be lost. After a death the chosen save loads without a
    // question.
    if (session.HasGame() && !session.PlayerDead() &&
        !ui.Confirm(background, "Load " + save.name + "? The running game is lost unless saved.")) {
        Say("The game goes on.", Style::Dim);
        return;
    }
    // Returning early keeps the success message from replacing the warning. Callers get no result
    // and must look at the session, as the death screen does.
    if (!session.Load(save.file.string())) {
        Say("The save " + save.name +
                " does not load (it is missing or damaged); the game goes on.",
            Style::Warning);
        return;
    }
    Say("Loaded " + save.name + ".", Style::Good);
}

void Client::Look() {
    const Zone& zone = session.View();
    // These pointers belong to the session's view. They hold during the loop because it reads keys
    // and draws but sends no command; an action added here would need the list built again.
    std::vector<const CreatureInfo*> creatures = zone.Others();
    // The player is added last, so looking starts with another creature if there is one.
    if (const CreatureInfo* player = zone.Player()) {
        creatures.push_back(player);
    }
    if (creatures.empty()) {
        return;
    }
    std::size_t chosen = 0;
    for (;;) {
        const CreatureInfo& creature = *creatures[chosen];
        // The closure refers to chosen and creature and works out the layout at each draw, so a
        // changed terminal size is taken up by the next one.
        const int key = ui.NextKey([&] {
            // Set before DrawBackground, which passes the view state on to the drawing of the map.
            view.selectedId = creature.id;
            DrawBackground();
            const GameLayout layout = LayOut(zone, ui.Terminal().Width(), ui.Terminal().Height());
            // With a panel 40 wide the width is 37 and the text gets 35, which leaves a blank
            // column on both sides within the frame. The cleared strip is 39 wide, borders
            // included.
            const int width = layout.panelWidth - 3;
            const std::vector<std::string> lines = InfoLines(creature, width - 2);
            const int height = static_cast<int>(lines.size());
            // Clears the text rows and the two border rows before the frame is drawn, so nothing
            // of the panel shows through. Five lines clear rows 0 to 6.
            for (int row = 0; row <= height + 1; ++row) {
                ui.Terminal().Put(layout.mapTop + row, layout.panelLeft - 1,
                                  std::string(static_cast<std::size_t>(width) + 2, ' '));
            }
            ui.Terminal().Frame(
                layout.mapTop, layout.panelLeft - 1, height, width,
                "Look " + std::to_string(chosen + 1) + "/" + std::to_string(creatures.size()));
            for (int row = 0; row < height; ++row) {
                ui.Terminal().Put(layout.mapTop + 1 + row, layout.panelLeft + 1,
                                  lines[static_cast<std::size_t>(row)], Style::Normal, width - 2);
            }
            ui.Footer("Look: Up/Down or Tab for the next creature, Esc to go back");
        });
        if (ui.HungUp() || IsCancelKey(key) || IsEnterKey(key) || key == 'x') {
            break;
        }
        if (IsDownKey(key) || key == '\t') {
            chosen = (chosen + 1) % creatures.size();
        } else if (IsUpKey(key)) {
            // The size is added first because chosen is unsigned and must not go below zero. With
            // 4 creatures, 0 becomes (0 + 4 - 1) % 4 = 3, the last one.
            chosen = (chosen + creatures.size() - 1) % creatures.size();
        }
    }
    // Ends the selection on leaving; otherwise the next draw of the game screen would still carry
    // the last creature's id.
    view.selectedId = 0;
}

void Client::ShowHistory() {
    ui.Page("Your log, newest first", PlayerLogLines(session.View()),
            "Up/Down, PgUp/PgDn to scroll, Esc to go back");
}

void Client::ShowHelp() {
    ui.Page("Drova: the keys", kHelp, "Esc to go back");
}

// Writes the report once, before the loop, so coming back to the page after a cancelled load makes
// no second file. If writing fails, the report is still shown, with the error as its last line.
bool Client::AfterDeath() {
    const std::vector<std::string> report = DeathReport(session.View(), session.Turn());
    std::string error;
    const auto file = WriteDeathReport(session.Core().GameDirectory() / "data/Games", report,
                                       std::time(nullptr), error);
    std::vector<PageLine> lines;
    for (const std::string& line : report) {
        lines.push_back({line, lines.empty() ? Style::Kill : Style::Normal});
    }
    lines.push_back({""});
    lines.push_back(file ? PageLine{"This report is kept in " + file->string(), Style::Dim}
                         : PageLine{error, Style::Warning});
    for (;;) {
        const int key = ui.Page("Game over", lines, "N: new game   L: load a save   q: quit", "NL");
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
            // LoadGame returns nothing, so the session tells whether a living game is there now.
            // If not, the page is shown again.
            if (!session.PlayerDead()) {
                return true;
            }
        }
    }
}

// Draws fixed text and reads no game state, so it can stand behind the start menu and the type
// chooser whatever game the session holds.
void Client::DrawTitle() {
    Screen& screen = ui.Terminal();
    screen.Bar(0, " Drova", Style::Status);
    screen.Put(2, 2, "A turn-based creature game: walk the levels of the world, fight what",
               Style::Normal);
    screen.Put(3, 2, "lives there, grow in experience, and stay alive.", Style::Normal);
    ui.Footer("Up/Down and Enter to choose, Esc to leave");
}
