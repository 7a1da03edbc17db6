// Client: the interactive game: start menu, the key loop of the game screen and its dialogs.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/model/play.h"
#include "frontend/model/session.h"
#include "frontend/terminal/game_view.h"
#include "frontend/terminal/keys.h"
#include "frontend/terminal/ui.h"

class Client {
public:
    // The session has its first game (Start has run) and the library lists player types.
    Client(GameSession& session, Ui& ui);

    // Plays until the player quits or the terminal goes away; the exit status.
    int Run();
    // What to tell the player once the screen is given back ("" for nothing): a game that
    // was not saved, or why none began.
    const std::string& Farewell() const { return farewell; }

private:
    // The player type (first start) and the choice between the autosave and a new game.
    // False when the player left instead.
    bool Begin();
    bool ChoosePlayerType(bool firstStart);
    void Play();
    // Handles one key of the game screen; false when the game should end.
    bool Handle(const KeyCommand& command);

    void Step(const std::string& command);
    // What the command did, on the bottom line.
    void SayOutcome(const std::string& command, const CommandOutcome& outcome, const Zone& before);
    void Fight();
    // Waits turn after turn until the player is whole, is hurt, or something new comes in sight.
    void Rest();
    // False when nothing was saved.
    bool SaveGame();
    void LoadGame();
    void NewGame();
    // Asks, then keeps the game in the autosave; false when the player stays.
    bool Quit();
    void Look();
    void ShowHistory();
    void ShowMessageHistory();
    void ShowHelp();
    void ShowScores();
    // The screen of a game that ended (death or home); false when the player quits from it.
    bool AfterGameEnd();
    // Writes the autosave when there is a living game to keep; false when it could not.
    bool AutosaveOnExit();
    // The warnings about the content files, shown once before the start menu.
    void ShowContentWarnings();
    // Each player type with its values and description, for the chooser.
    std::vector<std::string> PlayerTypeNotes(const std::vector<std::string>& types);

    void Say(const std::string& text, Style style = Style::Normal);
    // A line of the model's, in its style.
    void Say(const PlayLine& line);
    // The first message of a new game: what it takes to win.
    void SayGoal();
    void DrawBackground();
    void DrawTitle();
    std::filesystem::path SaveFolder();

    GameSession& session;
    Ui& ui;
    GameViewState view;
    std::vector<std::string> typeNotes;
    std::string farewell;
    bool climbWarned = false;  // the last key was a climb warned of: the next `<` makes it
};
