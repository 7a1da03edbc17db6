// Client: the dialogs that save the game under a name and load a save from the list.
#include <algorithm>
#include <system_error>

#include "frontend/model/save_files.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/panels.h"

namespace fs = std::filesystem;

// Asks the player for a save name or a choice from the saves, and passes the resulting file to the
// session. Each dialog draws over the game through the same background callback and reports its
// outcome with Say. SaveGame returns true only after the session has written the file; Quit relies
// on this to leave without losing the game. LoadGame changes the session only after a choice and,
// with a game running, a confirmation.
bool Client::SaveGame() {
    const Ui::Draw background = [this] { DrawBackground(); };
    // Only what a save name may hold can be typed, so the name is never refused and lost. The
    // field starts empty every time: a name typed after one given before would be glued to it.
    const auto name = ui.Ask(background, "Save as:", "", kMaxSaveNameLength, IsSaveNameCharacter);
    if (!name) {
        return false;
    }
    // Unlike a dialog that gave no name at all, an empty name gets a message.
    if (name->empty()) {
        Say("Not saved: a save needs a name.", Style::Dim);
        return false;
    }
    if (!IsValidSaveName(*name)) {
        Say("A save name has letters, digits, - and _ only (at most " +
                std::to_string(kMaxSaveNameLength) + ").",
            Style::Warning);
        return false;
    }
    const fs::path folder = SaveFolder();
    const fs::path file = SaveFileFor(folder, *name);
    std::error_code error;
    // The question comes only if the file is there. The error code keeps a failing lookup from
    // throwing.
    if (fs::exists(file, error) && !ui.Confirm(background, "Replace the save " + *name + "?")) {
        Say("Not saved.", Style::Dim);
        return false;
    }
    // Has to come before the save, so that the first named save finds its folder. The error is not
    // read; the player hears the outcome of Save instead.
    fs::create_directories(folder, error);
    if (!session.Save(file.string())) {
        Say(session.Error(), Style::Warning);
        return false;
    }
    const std::string saved = "Saved to ";
    // The path gets what the prefix leaves: on 80 columns, 80 - 9 = 71 characters.
    Say(saved + ShortenPath(file.string(), ui.Terminal().Width() - TextWidth(saved)), Style::Good);
    return true;
}

void Client::LoadGame() {
    const Ui::Draw background = [this] { DrawBackground(); };
    std::vector<SaveEntry> saves = ListSaves(SaveFolder());
    const fs::path autosave = AutosaveFile(session.Home());
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths, so that the autosave is not
    // listed twice.
    const bool listed = std::any_of(saves.begin(), saves.end(), [&](const SaveEntry& entry) {
        return fs::equivalent(entry.file, autosave, error);
    });
    if (!listed && fs::exists(autosave, error)) {
        saves.push_back({autosave, autosave.stem().string()});
    }
    // Tested after the autosave was added, so the message means that neither kind exists.
    if (saves.empty()) {
        Say("There are no saves in " + SaveFolder().string() + " yet.", Style::Warning);
        return;
    }
    std::vector<std::string> items;
    items.reserve(saves.size());
    for (const SaveEntry& save : saves) {
        // Items keep the order of saves, because the chosen index is used on saves below.
        items.push_back(save.name + "  (" + SaveSummary(ReadWholeTurnNote(save.file)) + ")");
    }
    const auto choice = ui.Choose(background, "Load which save?", items);
    if (!choice) {
        return;
    }
    const SaveEntry& save = saves[*choice];
    // A finished game is replaced without a question.
    if (session.HasGame() && !session.GameOver() &&
        !ui.Confirm(background, "Load " + save.name + "? The running game is lost unless saved.")) {
        Say("The game goes on.", Style::Dim);
        return;
    }
    if (!session.Load(save.file.string())) {
        Say("The save " + save.name +
                " does not load (it is missing or damaged); the game goes on.",
            Style::Warning);
        return;
    }
    Say("Loaded " + save.name + ".", Style::Good);
}
