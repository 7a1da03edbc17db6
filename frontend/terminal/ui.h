// Ui: the key loop of every view and the modal dialogs drawn over the game screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/screen.h"

// A line of a page, with its style.
struct PageLine {
    std::string text;
    Style style = Style::Normal;
};

// The lines broken at blanks into lines of at most width characters, each piece indented like
// the line it comes from.
std::vector<PageLine> WrapPage(const std::vector<PageLine>& lines, int width);

class Ui {
public:
    using Draw = std::function<void()>;

    explicit Ui(Screen& screen);

    Screen& Terminal() { return screen; }
    // Draws the view (or the resize notice while the terminal is too small) and gives the next
    // key; size changes redraw and are not handed out. kKeyHangup once the terminal is gone.
    int NextKey(const Draw& draw);
    bool HungUp() const { return hungUp; }

    // A yes/no question on the bottom line over the background: true only for 'y'.
    bool Confirm(const Draw& background, const std::string& question);
    // A framed list to choose from: arrows (or j k) and Enter, or the number of an item;
    // Esc or q gives nothing.
    // notes, when given, holds a text for each item, shown wrapped below the list while the
    // item is chosen.
    std::optional<std::size_t> Choose(const Draw& background, const std::string& title,
                                      const std::vector<std::string>& items,
                                      std::size_t initial = 0,
                                      const std::vector<std::string>& notes = {});
    // A line of text typed on the bottom line, starting from initial; Esc gives nothing. Only
    // keys that allowed(c) takes are typed, and at most maxLength of them.
    std::optional<std::string> Ask(const Draw& background, const std::string& question,
                                   const std::string& initial, std::size_t maxLength = 60,
                                   const std::function<bool(char)>& allowed = {});
    // A full-screen page that scrolls (arrows, j k, PgUp PgDn, Home End); lines longer than
    // the screen are wrapped at blanks, indented like their first part. Returns the key that
    // closed it: one of closers, or Esc, q or Enter.
    int Page(const std::string& title, const std::vector<PageLine>& lines,
             const std::string& footer, const std::string& closers = "");

    // The bottom line of any view.
    void Footer(const std::string& text, Style style = Style::Dim);

private:
    Screen& screen;
    bool hungUp = false;
};
