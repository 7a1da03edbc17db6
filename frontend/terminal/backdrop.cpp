// Client: the backdrop of every dialog and view: the game screen with its message line; and the
// folder the save dialogs look in. It calls nothing of the screens drawn over it.
#include <filesystem>

#include "frontend/terminal/client.h"
#include "frontend/terminal/panels.h"

namespace fs = std::filesystem;

void Client::Say(const PlayLine& line) {
    static constexpr Style kStyles[] = {Style::Normal, Style::Good, Style::Warning, Style::Dim};
    Say(line.text, kStyles[static_cast<int>(line.style)]);
}

void Client::Say(const std::string& text, Style style) {
    view.message = ShortenAtWord(text, ui.Terminal().Width());
    view.messageStyle = style;
}

void Client::DrawBackground() {
    view.turn = session.Turn();
    view.seed = session.Core().GameSeed();
    view.progress = &session.GameProgress();
    view.practice = session.Practice();
    view.history = &session.History();
    DrawGame(ui.Terminal(), session.View(), view);
}

fs::path Client::SaveFolder() {
    return session.SaveFolder();
}
