// Client: start, the game loop and the player's actions.
#include "frontend/terminal/client.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "frontend/model/content_check.h"
#include "frontend/model/save_files.h"
#include "frontend/model/scores.h"
#include "frontend/model/settings_file.h"
#include "frontend/terminal/panels.h"

namespace fs = std::filesystem;

// Runs the terminal game from the start menu to the last key. Begin settles the player type and
// starts or continues a game, and Play then loops: a finished game goes to AfterGameEnd, otherwise
// one key is read and passed to Handle. Commands that change the world go through the session, and
// their outcome comes back as the message line that DrawBackground shows. The session holds the
// game, the view what is drawn, and climbWarned carries a climb warning from one key to the next.
Client::Client(GameSession& session, Ui& ui) : session(session), ui(ui) {}

int Client::Run() {
    ShowContentWarnings();
    if (!Begin()) {
        return 0;
    }
    Play();
    return 0;
}

// True means a game is in place for Play; false ends the run. The menu comes back after a change
// of player type or a look at the scores.
bool Client::Begin() {
    std::string current;
    session.Core().GetSetting(&current);
    const std::vector<std::string> types = PlayerTypes(session.Core());
    // The chooser opens only when the stored type is not one the library offers, and cancelling it
    // then leaves nothing to play.
    if (std::find(types.begin(), types.end(), current) == types.end() && !ChoosePlayerType(true)) {
        farewell = "No player type was chosen, so no game began.";
        return false;
    }
    const fs::path autosave = AutosaveFile(session.Home());
    for (;;) {
        // Read again on each round, because the menu itself can change the player type.
        session.Core().GetSetting(&current);
        std::error_code error;
        const bool canContinue = fs::exists(autosave, error);
        // The very first game goes straight in: there is nothing to choose between yet.
        if (!canContinue && !fs::exists(ScoresFile(session.Home()), error)) {
            session.NewGame();
            SayGoal();
            return true;
        }
        std::vector<std::string> choices = {"New game as " + current, "Choose another player type",
                                            "High scores", "Quit"};
        if (canContinue) {
            const TurnNote note = ReadWholeTurnNote(autosave);
            choices.insert(choices.begin(), "Continue the autosaved game (turn " +
                                                std::to_string(note.turn) +
                                                (note.practice ? ", practice)" : ")"));
        }
        const auto choice = ui.Choose([this] { DrawTitle(); }, "Drova", choices);
        if (!choice) {
            return false;
        }
        std::size_t picked = *choice;
        // Tested before the shift below, while index 0 still means the continue entry.
        if (canContinue && picked == 0) {
            if (session.Continue()) {
                Say("Welcome back: the autosaved game goes on.", Style::Good);
            } else {
                session.NewGame();
                Say("The autosave does not load; a new game begins.", Style::Warning);
            }
            return true;
        }
        // Takes out the shift made by the continue entry, so the numbers below fit both menus:
        // with an autosave, "High scores" is index 3 and becomes 2.
        picked -= canContinue ? 1 : 0;
        if (picked == 3) {
            return false;
        }
        if (picked == 1) {
            ChoosePlayerType(false);
        } else if (picked == 2) {
            ShowScores();
        } else {
            session.NewGame();
            SayGoal();
            return true;
        }
    }
}

// False means the choice was cancelled and nothing was changed.
bool Client::ChoosePlayerType(bool firstStart) {
    const std::vector<std::string> types = PlayerTypes(session.Core());
    // The notes are kept between calls and made again only when the number of types differs.
    if (typeNotes.size() != types.size()) {
        typeNotes = PlayerTypeNotes(types);
    }
    std::string current;
    const std::int32_t gridSize = session.Core().GetSetting(&current);
    const auto found = std::find(types.begin(), types.end(), current);
    std::vector<std::string> items;
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string& note = typeNotes[i];
        // The first line of a note is the menu item, the rest its description; a note without a
        // line break gets an empty description.
        const std::size_t split = note.find('\n');
        items.push_back(note.substr(0, split));
        notes.push_back(split == std::string::npos ? "" : note.substr(split + 1));
    }
    const auto choice = ui.Choose(
        [this] { DrawTitle(); }, firstStart ? "Welcome! Choose your player type" : "Player type",
        items, found == types.end() ? 0 : static_cast<std::size_t>(found - types.begin()), notes);
    if (!choice) {
        return false;
    }
    // Type and grid size are set in one call, so the grid size read above is passed back
    // unchanged.
    session.Core().SetSetting(gridSize, types[*choice]);
    std::string error;
    // Failing to keep the settings is only reported: the type is already set for this run, so the
    // choice still counts.
    if (!session.KeepSettings(error)) {
        ui.Page("Settings", {{error, Style::Warning}}, "Enter to go on");
    }
    return true;
}

// The end of the game is looked at before each key, so no command reaches a game that is over.
void Client::Play() {
    for (;;) {
        if (session.GameOver()) {
            if (!AfterGameEnd()) {
                return;
            }
            continue;
        }
        const int key = ui.NextKey([this] { DrawBackground(); });
        // After a hang-up the key means nothing, so the game is autosaved instead of handling it.
        if (ui.HungUp()) {
            AutosaveOnExit();
            return;
        }
        // Cleared only once a key has arrived: a message stays on screen until then, and the new
        // command starts with an empty line.
        view.message.clear();
        if (!Handle(CommandForKey(key))) {
            return;
        }
        // The terminal can also hang up while a command waits in a dialog, which the test above
        // cannot see.
        if (ui.HungUp()) {
            AutosaveOnExit();
            return;
        }
    }
}

// False ends the loop in Play, and only a Quit that goes through returns it.
bool Client::Handle(const KeyCommand& command) {
    // A climb with pursuers in the cell hands them a turn: the first `<` warns, the next climbs.
    const bool climbConfirmed = climbWarned && command.action == KeyAction::LevelUp;
    climbWarned = false;
    if (const std::string warning = ClimbWarning(session, command.command);
        !warning.empty() && !climbConfirmed) {
        Say(warning + ". Press < again to climb.", Style::Warning);
        climbWarned = true;
        return true;
    }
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
        case KeyAction::Rest:
            Rest();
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
            return !Quit();
        case KeyAction::Look:
            Look();
            return true;
        case KeyAction::History:
            ShowHistory();
            return true;
        case KeyAction::Messages:
            ShowMessageHistory();
            return true;
        case KeyAction::Help:
            ShowHelp();
            return true;
        case KeyAction::Redraw:
            ui.Terminal().Invalidate();
            return true;
        case KeyAction::ToggleIdle:
            view.showIdle = !view.showIdle;
            Say(IdleChoiceLine(view.showIdle));
            return true;
        case KeyAction::None:
            Say("That key does nothing here. Press ? for the keys.", Style::Dim);
            return true;
    }
    return true;
}

// Also used by Fight, so fights get the same refusals, autosave and message as a move.
void Client::Step(const std::string& command) {
    // The rules of the session refuse what the world would clamp, before it costs a point.
    const Zone before = session.View();
    const CommandOutcome outcome = session.Command(command);
    // A refusal comes first because it explains itself; the session's error is used only when the
    // view could not be read.
    if (!outcome.refusal.empty()) {
        Say(outcome.refusal, Style::Warning);
        return;
    }
    if (!outcome.viewRead) {
        Say(session.Error(), Style::Warning);
        return;
    }
    SayOutcome(command, outcome, before);
}

void Client::SayOutcome(const std::string& command, const CommandOutcome& outcome,
                        const Zone& before) {
    AutosaveNote autosave;
    // Without a turn there is nothing new to save, and the note keeps its defaults.
    if (outcome.turnRan) {
        autosave.due = session.AutosaveDue(outcome);
        autosave.written = session.AutosaveIfDue(outcome);
        // Also filled when no autosave was due, so it has to be read together with due.
        autosave.error = autosave.written ? "" : session.Error();
    }
    // The net growth of the text: one full stop is dropped and the twelve characters of ".
    // Autosaved." are added.
    constexpr std::size_t kAutosavedNote = 11;  // " Autosaved."
    const int width = ui.Terminal().Width() - 2;
    // On 80 columns the line may take 78 characters, or 67 with the note. The floor of 12 keeps
    // the unsigned subtraction from wrapping: at worst 1 is left.
    PlayLine line = OutcomeLine(
        session, command, outcome, before, autosave,
        static_cast<std::size_t>(std::max(12, width)) - (autosave.written ? kAutosavedNote : 0));
    if (autosave.written) {
        line.text.pop_back();  // the line of a turn ends with its full stop
        line.text += ". Autosaved.";
    }
    if (!line.text.empty()) {
        Say(line);
    }
}

void Client::Fight() {
    const Zone& zone = session.View();
    const std::vector<int> targets = FightOrder(zone, session.GameProgress());
    if (const PlayLine refusal = FightRefusal(zone); !refusal.text.empty()) {
        Say(refusal);
        return;
    }
    // Relies on the refusal above having returned when there is no target, as front needs a
    // non-empty list.
    int target = targets.front();
    // A single target is attacked without asking.
    if (targets.size() > 1) {
        std::vector<const CreatureInfo*> creatures;
        for (int id : targets) {
            if (const CreatureInfo* creature = zone.Creature(id)) {
                creatures.push_back(creature);
            }
        }
        // Marked as in the list: the creatures whose kill would count come first.
        const Progress& progress = session.GameProgress();
        const CreatureColumns columns =
            ColumnsFor(creatures, ui.Terminal().Width() - 12, &progress);
        std::vector<std::string> items;
        // One row per target, with the bare number for a creature the zone does not give, so that
        // the chosen index fits targets.
        for (int id : targets) {
            const CreatureInfo* creature = zone.Creature(id);
            items.push_back(creature != nullptr ? CreatureRow(*creature, columns, &progress)
                                                : std::to_string(id));
        }
        const auto choice = ui.Choose([this] { DrawBackground(); }, "Fight whom?", items,
                                      FirstFightChoice(targets, session));
        if (!choice) {
            return;
        }
        target = targets[*choice];
    }
    Step("FIGHT " + std::to_string(target));
}

void Client::Rest() {
    // The qualifier is needed because the member hides the free function. The callback lets the
    // autosave run for outcomes during the rest, not just after it.
    const PlayLine line =
        ::Rest(session, [this](const CommandOutcome& outcome) { session.AutosaveIfDue(outcome); });
    if (!line.text.empty()) {
        Say(line);
    }
}

void Client::NewGame() {
    // Anything but a yes leaves the running game untouched.
    if (!ui.Confirm([this] { DrawBackground(); },
                    "Start a new game? The running game is lost unless you saved it.")) {
        Say("The game goes on.", Style::Dim);
        return;
    }
    session.NewGame();
    Say("A new game begins.", Style::Good);
}

// Called after NewGame, so that the line is made from the progress of the new game.
void Client::SayGoal() {
    Say(NewGameGoalLine(session.GameProgress()), Style::Good);
}
