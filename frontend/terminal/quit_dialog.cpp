// Client: leaving with the game kept in the autosave, and the choices when it cannot be written.
#include "frontend/terminal/client.h"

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
