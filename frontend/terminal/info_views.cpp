// Client: the views beside the game screen: look mode, the player's log, everything seen, help.
#include "frontend/terminal/client.h"

#include "frontend/model/log_lines.h"
#include "frontend/terminal/panels.h"

namespace {

// The help page: every key set works at once.
const std::vector<PageLine> kHelp = {
    {"The goal", Style::Title},
    {"  Go down into the deep (levels 3 and below) and visit special places of five kinds there "
     "(step onto them), one of them on the floor, the lowest level; kill creatures that fight "
     "back (the blind grazers do not count), worth 850 between them, each counted once (a kill "
     "is worth the creature's life points on level 1 and a quarter more for every level below); "
     "and climb back to level 0 alive. A climb takes a whole turn, and a hunter in your cell "
     "strikes before you go: a turn begun, or one in a hunter's company, is played out first. "
     "After a fight you "
     "stay in your cell until the turn is over. Death is final: the game ends, and its score goes "
     "into the high scores (the depth of the places, the kinds, the worth of the kills and the "
     "way home count), unless the game was loaded from a save: that is practice."},
    {""},
    {"Moving (one step costs the action points of one move; +Y is up the screen)", Style::Title},
    {"  7 8 9     y k u     Home Up PgUp     keypad with NumLock on or off"},
    {"  4   6     h   l     Left    Right"},
    {"  1 2 3     b j n     End Down PgDn"},
    {"  <  one level up (Z - 1): a whole turn       >  one level down (Z + 1)"},
    {""},
    {"Acting", Style::Title},
    {"  f        fight a creature in your cell (choose when there are several)"},
    {"  w . 5    wait: end your part of the turn, and the world moves"},
    {"  R        rest: wait until you are whole, are hurt, or something new comes in sight"},
    {"  x        look at the visible creatures one by one"},
    {"  m        your own log, by turn, newest first"},
    {"  H        everything you saw, by turn, newest first"},
    {"  I        the log shows or hides the creatures that only idle (hidden at first)"},
    {""},
    {"Game", Style::Title},
    {"  S  save     L  load     N  new game     q  quit (the game goes to the autosave)"},
    {"  Ctrl-L  redraw the screen"},
    {""},
    {"Blows and dodges in the log", Style::Title},
    {"  You dodge             your dodge roll was at least the attack's roll: no harm"},
    {"  You fail to dodge     your roll fell short of the attack's, by less than half: the blow "
     "lands"},
    {"  You cannot dodge at all  your roll was under half the attack's: the blow lands, and the "
     "fight leaves a bonus-malus effect on you"},
    {""},
    {"The map", Style::Title},
    {"  @      you"},
    {"  1-9 +  creatures in that cell (red: some on your level, magenta: all on others)"},
    {"  *      a special place on your level: step onto it to visit it"},
    {"  '      a special place on a level above you, in that cell (not a staircase)"},
    {"  ,      a special place on a level below you, in that cell (not a staircase)"},
    {"  .      nothing you can see"},
    {"  blank  beyond the edge of the world"},
    {"  Standing on a special place, the line below the map names it."},
    {""},
    {"The creature list", Style::Title},
    {"  •84    after the ID: killing it counts for the goal and adds 84 to the worth (it fights "
     "back and is not yet counted)"},
    {""},
    {"Every turn gives you action points (AP on the status line); when they are spent, or you "
     "wait, all creatures act and new ones appear. Nothing attacks you on level 0; below it, the "
     "creatures hunt you. LP in red on the status line: a third of your life or less is left. "
     "Every 50 turns the game is autosaved."},
};

// The history newest first, only the player's own entries when asked.
std::vector<PageLine> HistoryLines(const MessageHistory& history, const Zone& zone, bool ownOnly,
                                   bool idle) {
    // Turns the log into page lines, each in the colour its action has on the game screen, so both
    // views look alike.
    std::vector<PageLine> lines;
    LogChoice choice;
    choice.ownOnly = ownOnly;
    choice.idle = idle;
    // The limit of the choice is left at its default here, while DrawLog sets it to the rows it
    // has; a page can scroll.
    for (const LogLine& line : ReadableLog(history, zone, choice)) {
        lines.push_back({line.text, StyleOfAction(line.action)});
    }
    if (lines.empty()) {
        lines.push_back(
            {ownOnly ? "Nothing has happened to you yet." : "Nothing has happened in sight yet.",
             Style::Dim});
    }
    return lines;
}

}  // namespace

void Client::Look() {
    // The list holds pointers obtained from this zone, so the zone must stay unchanged while look
    // mode runs. The loop below only draws and reads keys; it plays no command.
    const Zone& zone = session.View();
    std::vector<const CreatureInfo*> creatures = zone.Others();
    // The player goes last: look mode opens on another creature when there is one, and on the
    // player when nobody else is in sight.
    if (const CreatureInfo* player = zone.Player()) {
        creatures.push_back(player);
    }
    // The loop needs at least one entry: it indexes the list at once and later takes remainders by
    // its size, which must not be 0.
    if (creatures.empty()) {
        return;
    }
    std::size_t chosen = 0;
    for (;;) {
        const CreatureInfo& creature = *creatures[chosen];
        // The drawing is handed over as a function that works out layout and text anew each time
        // it runs, so it fits the terminal's size at that moment. It captures by reference, which
        // holds because the creature and the list outlive the call.
        const int key = ui.NextKey([&] {
            // Set before the background is drawn, since the map takes its marked creature from the
            // view state.
            view.selectedId = creature.id;
            DrawBackground();
            const GameLayout layout = LayOut(zone, ui.Terminal().Width(), ui.Terminal().Height());
            // The inner width of the box. On 80 columns with 21 map cells across, the panel starts
            // at column 46 and is 34 wide: the inner width is 31, the frame runs from column 45 to
            // 77, and the text gets 29 columns, with a blank on either side.
            const int width = layout.panelWidth - 3;
            const std::vector<std::string> lines =
                InfoLines(creature, width - 2, session.History().LastKillExperience(),
                          &session.GameProgress());
            const int height = static_cast<int>(lines.size());
            // Blanks the whole box, frame included, so the creature list drawn beneath does not
            // show through. Five lines of text need seven rows, 0 to 6.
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
        // A hang-up has to end the loop too, as no further key will come to do it. The x that
        // opens look mode also closes it.
        if (ui.HungUp() || IsCancelKey(key) || IsEnterKey(key) || key == 'x') {
            break;
        }
        // Past the last creature the choice wraps to the first: with three, 2 goes to 0.
        if (IsDownKey(key) || key == '\t') {
            chosen = (chosen + 1) % creatures.size();
        } else if (IsUpKey(key)) {
            // The size is added before taking 1 away because the index is unsigned and must not
            // drop below zero: with three creatures, 0 becomes (0 + 3 - 1) % 3 = 2.
            chosen = (chosen + creatures.size() - 1) % creatures.size();
        }
    }
    // Every way out of the loop passes here and takes the mark off the map again; 0 means no
    // creature is selected.
    view.selectedId = 0;
}

// Asks for the player's own entries only. Idle entries follow the same switch as the log on the
// game screen, so both agree on what is hidden.
void Client::ShowHistory() {
    ui.Page("Your log, newest first",
            HistoryLines(session.History(), session.View(), true, view.showIdle),
            "Up/Down, PgUp/PgDn to scroll, Esc to go back");
}

// The same page without the filter on the player's own entries; the idle switch still applies.
void Client::ShowMessageHistory() {
    ui.Page("Everything you saw, newest first (T: the turn)",
            HistoryLines(session.History(), session.View(), false, view.showIdle),
            "Up/Down, PgUp/PgDn to scroll, Esc to go back");
}

void Client::ShowHelp() {
    ui.Page("Drova: the keys", kHelp, "Esc to go back");
}
