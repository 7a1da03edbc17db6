// Client: the interactive game: start menu, the key loop of the game screen and its dialogs.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/game_view.h"
#include "frontend/keys.h"
#include "frontend/session.h"
#include "frontend/ui.h"

// An attack needs this many action points (it costs 4 on a hit, 2 when dodged).
inline constexpr int kAttackActionPoints = 4;

class Client {
public:
    // The session has its first game (Start has run) and the library lists player types.
    Client(GameSession& session, Ui& ui, std::filesystem::path settingsFile);

    // Plays until the player quits or the terminal goes away; the exit status.
    int Run();

private:
    // The player type (first start) and the choice between the autosave and a new game.
    // False when the player left instead.
    bool Begin();
    bool ChoosePlayerType(bool firstStart);
    void Play();
    // Handles one key of the game screen; false when the game should end.
    bool Handle(const KeyCommand& command);

    void Step(const std::string& command);
    void Fight();
    void SaveGame();
    void LoadGame();
    void NewGame();
    bool ConfirmQuit();
    void Look();
    void ShowHistory();
    void ShowHelp();
    // The death screen; false when the player quits from it.
    bool AfterDeath();
    // Writes the autosave when there is a living game to keep.
    void AutosaveOnExit();

    void Say(std::string text, Style style = Style::Normal);
    void DrawBackground();
    void DrawTitle();
    std::filesystem::path SaveFolder();

    GameSession& session;
    Ui& ui;
    std::filesystem::path settingsFile;
    GameViewState view;
    std::string lastSaveName = "game";
};
