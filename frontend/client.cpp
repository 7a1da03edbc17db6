// Client: start, the game loop and the player's actions.
#include "frontend/client.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "frontend/panels.h"
#include "frontend/save_files.h"
#include "frontend/settings_file.h"

namespace fs = std::filesystem;

namespace {

// Whether the step would end in the player's own cell because the world ends there: the
// library would take the action points all the same. The rectangle tells the high edges
// where it is cut (narrower than twice the vision).
bool StepLeavesWorld(const Zone& zone, const std::string& command) {
    // Works from the view read before the command is sent. With no player in the view nothing can
    // be predicted, so false lets the command go to the library.
    const CreatureInfo* player = zone.Player();
    if (player == nullptr || command.empty()) {
        return false;
    }
    // Level changes are told by the first character. Up is refused at z 0, while down passes here
    // because the bottom is not known beforehand; Step recognises it afterwards from the unchanged
    // position.
    if (command[0] == '+' || command[0] == '-') {
        return command[0] == '+' && player->z == 0;
    }
    static const std::string kDigits = "123456789";
    // WAIT and FIGHT commands start with a letter, are not found among the digits and so never
    // count as leaving the world.
    const std::size_t index = kDigits.find(command[0]);
    if (index == std::string::npos) {
        return false;
    }
    // The digits lie as on a keypad, with 7 8 9 towards higher y. For "9" the index is 8, so dx =
    // 8 % 3 - 1 = 1 and dy = 8 / 3 - 1 = 1; for "4" it is 3, giving dx -1 and dy 0.
    const int dx = static_cast<int>(index % 3) - 1;
    const int dy = static_cast<int>(index / 3) - 1;
    // The low edge is at 0. The high edge is tested just for a rectangle narrower than twice the
    // vision: with first 90, extent 15 and vision 10, 15 < 20 holds and values up to 105 pass.
    const auto inside = [](int value, int first, int extent, int vision) {
        const bool cutAtHighEdge = extent < 2 * vision;
        return value >= 0 && (!cutAtHighEdge || value <= first + extent);
    };
    const bool xMoves = dx != 0 && inside(player->x + dx, zone.rectX, zone.rectW, zone.vision);
    const bool yMoves = dy != 0 && inside(player->y + dy, zone.rectY, zone.rectH, zone.vision);
    // A diagonal step along an edge still moves on the other axis, so the step is refused when
    // neither axis can move.
    return !xMoves && !yMoves;
}

}  // namespace

// Session and ui are held by reference and must outlive the client; the path is the client's own.
Client::Client(GameSession& session, Ui& ui, fs::path settingsFile)
    : session(session), ui(ui), settingsFile(std::move(settingsFile)) {}

// Leaving from the start menu also gives status 0, and it returns before Play, so no autosave is
// written on that way out.
int Client::Run() {
    view.seed = ReadSeed(settingsFile);
    if (!Begin()) {
        return 0;
    }
    Play();
    return 0;
}

bool Client::Begin() {
    std::string current;
    session.Core().GetSetting(&current);
    const std::vector<std::string> types = PlayerTypes(session.Core());
    // The chooser opens when the stored type is not among those the library lists, which covers a
    // first start and a type that has since gone. Cancelling it ends the program, since there is
    // no valid type to play.
    if (std::find(types.begin(), types.end(), current) == types.end() && !ChoosePlayerType(true)) {
        return false;
    }
    const fs::path autosave = AutosaveFile(session.Core().GameDirectory());
    std::error_code error;
    if (!fs::exists(autosave, error)) {
        session.NewGame();
        Say("A new game begins. Press ? for the keys.", Style::Good);
        return true;
    }
    for (;;) {
        // Read again on each round, because choice 2 may have changed the type that the "New game
        // as" entry names.
        session.Core().GetSetting(&current);
        const std::vector<std::string> choices = {
            "Continue the autosaved game (turn " + std::to_string(ReadTurnNote(autosave)) + ")",
            "New game as " + current, "Choose another player type", "Quit"};
        const auto choice = ui.Choose([this] { DrawTitle(); }, "Drova", choices);
        if (!choice || *choice == 3) {
            return false;
        }
        if (*choice == 2) {
            // The result can be ignored here: a cancelled chooser leaves the type as it was, and
            // the menu comes up again.
            ChoosePlayerType(false);
            continue;
        }
        // A failed load falls into the else branch, so the player gets a new game and a warning
        // instead of the menu again.
        if (*choice == 0 && session.Load("")) {
            Say("Welcome back: the autosaved game goes on.", Style::Good);
        } else {
            session.NewGame();
            Say(*choice == 0 ? "The autosave does not load; a new game begins."
                             : "A new game begins. Press ? for the keys.",
                *choice == 0 ? Style::Warning : Style::Good);
        }
        return true;
    }
}

bool Client::ChoosePlayerType(bool firstStart) {
    const std::vector<std::string> types = PlayerTypes(session.Core());
    std::string current;
    const std::int32_t gridSize = session.Core().GetSetting(&current);
    const auto found = std::find(types.begin(), types.end(), current);
    // The cursor starts on the current type, or on the first entry when the current type is not in
    // the list.
    const auto choice = ui.Choose(
        [this] { DrawTitle(); }, firstStart ? "Welcome! Choose your player type" : "Player type",
        types, found == types.end() ? 0 : static_cast<std::size_t>(found - types.begin()));
    if (!choice) {
        return false;
    }
    // The grid size read above is handed back unchanged, because the library sets both values in
    // one call. No game is started here.
    session.Core().SetSetting(gridSize, types[*choice]);
    return true;
}

void Client::Play() {
    for (;;) {
        // Checked before a key is read, since the last command or a loaded game may have left the
        // player dead. When AfterDeath returns true the loop tests again.
        if (session.PlayerDead()) {
            if (!AfterDeath()) {
                return;
            }
            continue;
        }
        const int key = ui.NextKey([this] { DrawBackground(); });
        if (ui.HungUp()) {
            AutosaveOnExit();
            return;
        }
        // Cleared before the key is handled, so that a message set by the handler stays until the
        // next key.
        view.message.clear();
        // The dialogs inside Handle read keys too, so the terminal can go away there although
        // Handle itself returned true.
        if (!Handle(CommandForKey(key)) || ui.HungUp()) {
            AutosaveOnExit();
            return;
        }
    }
}

bool Client::Handle(const KeyCommand& command) {
    switch (command.action) {
        case KeyAction::Step:
        case KeyAction::LevelUp:
        case KeyAction::LevelDown:
        case KeyAction::Wait:
            Step(command.command);
            return true;
        case KeyAction::Fight:
            Fight();
            return true;
        case KeyAction::Save:
            SaveGame();
            return true;
        case KeyAction::Load:
            LoadGame();
            return true;
        case KeyAction::NewGame:
            NewGame();
            return true;
        case KeyAction::Quit:
            // Inverted: a confirmed quit is true, while Handle reports false to end the loop.
            return !ConfirmQuit();
        case KeyAction::Look:
            Look();
            return true;
        case KeyAction::History:
            ShowHistory();
            return true;
        case KeyAction::Help:
            ShowHelp();
            return true;
        case KeyAction::Redraw:
            ui.Terminal().Invalidate();
            return true;
        case KeyAction::None:
            Say("That key does nothing here. Press ? for the keys.", Style::Dim);
            return true;
    }
    return true;
}

void Client::Step(const std::string& command) {
    // A copy, not a reference: the command changes the session's view, and the position and action
    // points from before are compared with the new ones below.
    const Zone before = session.View();
    if (StepLeavesWorld(before, command)) {
        Say(command == "+5" ? "This is the top level: there is no way up." : "The world ends here.",
            Style::Warning);
        return;
    }
    const CommandOutcome outcome = session.Command(command);
    if (!outcome.viewRead) {
        Say(session.Error(), Style::Warning);
        return;
    }
    // A turn that ran has moved the world and given new action points, so the comparisons below
    // would say nothing about the step; hence the early return.
    if (outcome.turnRan) {
        const bool saved = session.AutosaveIfDue(outcome);
        Say("Turn " + std::to_string(session.Turn()) + (saved ? ". Autosaved." : "."), Style::Dim);
        return;
    }
    const CreatureInfo* was = before.Player();
    const CreatureInfo* is = session.View().Player();
    const bool stayed =
        was != nullptr && is != nullptr && was->x == is->x && was->y == is->y && was->z == is->z;
    // An attack leaves the player in the same cell, so standing still is no sign of failure for
    // it.
    if (!stayed || command.rfind("FIGHT", 0) == 0) {
        return;
    }
    // The player did not move. Unchanged action points mean the step was never taken; if they
    // differ, the step was paid for and led nowhere. Going from 6 points to 6 reports too few
    // points, from 6 to 3 an edge or the bottom.
    if (session.View().actionPoints == before.actionPoints) {
        Say("Too few action points left for a step: wait (w) for the next turn.", Style::Warning);
    } else {
        Say(command == "-5" ? "There is no way further down here." : "The world ends here.",
            Style::Warning);
    }
}

void Client::Fight() {
    const Zone& zone = session.View();
    const std::vector<int> targets = zone.Opponents();
    if (targets.empty()) {
        Say("There is nobody here to fight.", Style::Warning);
        return;
    }
    // Refused before the target is chosen, so the player is not asked for an attack that cannot be
    // made.
    if (zone.actionPoints < kAttackActionPoints) {
        Say("An attack needs " + std::to_string(kAttackActionPoints) + " action points; you have " +
                std::to_string(zone.actionPoints) + ". Wait (w) for the next turn.",
            Style::Warning);
        return;
    }
    int target = targets.front();
    if (targets.size() > 1) {
        std::vector<std::string> items;
        for (int id : targets) {
            const CreatureInfo* creature = zone.Creature(id);
            // The rows are in the order of targets, so the chosen index picks the id directly. An
            // id without a creature still gets a row, which keeps the two lists in step.
            items.push_back(creature != nullptr ? CreatureRow(*creature, ui.Terminal().Width() - 12)
                                                : std::to_string(id));
        }
        const auto choice = ui.Choose([this] { DrawBackground(); }, "Fight whom?", items);
        if (!choice) {
            return;
        }
        target = targets[*choice];
    }
    // Sent through Step so that an attack shares its error message, turn message and autosave.
    Step("FIGHT " + std::to_string(target));
}

void Client::NewGame() {
    if (!ui.Confirm([this] { DrawBackground(); },
                    "Start a new game? The running game is lost unless you saved it.")) {
        Say("The game goes on.", Style::Dim);
        return;
    }
    session.NewGame();
    Say("A new game begins.", Style::Good);
}

bool Client::ConfirmQuit() {
    const bool alive = session.HasGame() && !session.PlayerDead();
    return ui.Confirm([this] { DrawBackground(); },
                      alive ? "Quit? The game is kept in the autosave for next time." : "Quit?");
}

void Client::AutosaveOnExit() {
    // A dead player's game is not written, so the autosave on disk stays as it was.
    if (session.HasGame() && !session.PlayerDead()) {
        session.Save("");
    }
}

void Client::Say(std::string text, Style style) {
    view.message = std::move(text);
    view.messageStyle = style;
}

void Client::DrawBackground() {
    // The turn is copied into the view state at every draw, so no command has to keep it up to
    // date.
    view.turn = session.Turn();
    DrawGame(ui.Terminal(), session.View(), view);
}

fs::path Client::SaveFolder() {
    const std::string folder = session.Core().SaveGamePath();
    return folder.empty() ? session.Core().GameDirectory() / "data/Games" : fs::path(folder);
}
