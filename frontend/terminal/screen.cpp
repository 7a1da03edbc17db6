// Screen: the drawing that is the same on every backend (fitting text, bars, frame titles, the
// notice of a small terminal).
#include "frontend/terminal/screen.h"

#include <algorithm>

#include "frontend/terminal/panels.h"

// Draws text, glyphs, bars and framed titles through the backend's Write, and handles a small
// terminal and blocking key input. Put and PutGlyph drop whatever starts outside the screen, so
// callers need no bounds checks. Bar, Frame and ShowTooSmall go through Put, which also cuts text
// at the right edge.
void Screen::Put(int row, int column, const std::string& text, Style style, int width) {
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) {
        return;
    }
    const int room = Width() - column;
    Write(row, column, Fit(text, width < 0 ? room : std::min(width, room)), style, false);
}

void Screen::PutGlyph(int row, int column, char glyph, Style style, bool reverse) {
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) {
        return;
    }
    Write(row, column, std::string(1, glyph), style, reverse);
}

void Screen::Bar(int row, const std::string& text, Style style) {
    std::string line = Fit(text, Width());
    // Filling the row gives it the style from edge to edge and covers older text.
    line.append(static_cast<std::size_t>(Width() - TextWidth(line)), ' ');
    Put(row, 0, line, style);
}

void Screen::Frame(int top, int left, int height, int width, const std::string& title) {
    // The lines come first, as the title is written over the top one.
    FrameLines(top, left, height, width);
    if (!title.empty()) {
        Put(top, left + 2, " " + title + " ", Style::Title, width - 2);
    }
}

void Screen::ShowTooSmall() {
    Clear();
    const std::string notice = "Please resize the terminal to at least 80 x 24";
    const std::string now =
        "(it is " + std::to_string(Width()) + " x " + std::to_string(Height()) + " now)";
    // A height of 24 gives rows 11 and 12. A height of 1 gives -1, raised to 0 below, and Put
    // drops the second line.
    const int row = Height() / 2 - 1;
    Put(std::max(0, row), 0, notice, Style::Warning);
    Put(std::max(0, row) + 1, 0, now);
    Show();
}

int Screen::ReadKey() {
    for (;;) {
        // -1 sets no time limit; a return without a key just waits again.
        const int key = ReadKeyWithin(-1);
        if (key != kKeyNone) {
            return key;
        }
    }
}
