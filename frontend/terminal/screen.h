// Screen: the terminal the game is drawn on: styles, text, frames, keys, size and hang-ups. One
// interface over two backends: ncurses (screen_ncurses.cpp) and the Win32 console
// (screen_win32.cpp).
#pragma once

#include <memory>
#include <string>

#include "frontend/terminal/key_codes.h"

// What a piece of text looks like; each style is a colour pair where the terminal has colours
// and a plain attribute where it has not.
enum class Style {
    Normal,
    Status,
    Title,
    Dim,
    Player,
    PlayerInCompany,
    CreatureHere,
    CreatureElsewhere,
    Special,
    Selected,
    Kill,
    Attack,
    Combat,
    Good,
    Warning,
    LowLife,  // the life points on the status line when few are left
};

// The smallest terminal the game screen is laid out for.
inline constexpr int kMinColumns = 80;
inline constexpr int kMinRows = 24;

class Screen {
public:
    // Whether standard input and output are both the terminal (else only the batch mode runs).
    static bool Attached();
    // Takes over the terminal: no echo, keys one at a time, keypad keys decoded. Gives nothing
    // and the reason in error when the terminal cannot be used.
    static std::unique_ptr<Screen> Open(std::string& error);
    // The backend's state; only its own Open makes one.
    struct Terminal;
    explicit Screen(std::unique_ptr<Terminal> terminal);
    // Gives the terminal back as it was.
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int Width() const;
    int Height() const;
    bool TooSmall() const { return Width() < kMinColumns || Height() < kMinRows; }

    void Clear();
    // Text at a place, cut at width characters (and at the right edge).
    void Put(int row, int column, const std::string& text, Style style = Style::Normal,
             int width = -1);
    void PutGlyph(int row, int column, char glyph, Style style, bool reverse = false);
    // A whole row in one style, the text padded to the full width.
    void Bar(int row, const std::string& text, Style style);
    // A frame whose inside is height × width, with a title in its top line.
    void Frame(int top, int left, int height, int width, const std::string& title);
    // Shows what was drawn.
    void Show();
    // The next Show redraws the whole terminal (after something else wrote on it).
    void Invalidate();
    // The notice that replaces every screen while the terminal is too small.
    void ShowTooSmall();

    // The next key (key_codes.h): kKeyResize after a change of size, kKeyHangup when the
    // terminal went away or the program was asked to end.
    int ReadKey();
    // The same, but kKeyNone when no key came within the milliseconds given (a negative time
    // waits as long as it takes).
    int ReadKeyWithin(int milliseconds);

private:
    // The backend's part: text already fitted to the screen, and the lines of a frame.
    void Write(int row, int column, const std::string& text, Style style, bool reverse);
    void FrameLines(int top, int left, int height, int width);

    std::unique_ptr<Terminal> terminal;
};
