// Screen: ncurses set-up, colour pairs, drawing helpers and the key reader.
#include "frontend/terminal/screen.h"

#include <curses.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>

#include "frontend/terminal/keys.h"
#include "frontend/terminal/panels.h"

namespace {

// Set by the signal handler; ReadKey turns it into kKeyHangup.
volatile std::sig_atomic_t endRequested = 0;

void RequestEnd(int) {
    endRequested = 1;
}

// Short enough for Esc to feel immediate, long enough for escape sequences to arrive whole.
constexpr int kEscapeDelayMs = 40;
// How often ReadKey looks whether an end was requested while it waits.
constexpr int kKeyPollMs = 200;
// A terminal that is gone answers at once, again and again, without any key.
constexpr int kMaxInstantFailures = 50;
constexpr auto kInstant = std::chrono::milliseconds(kKeyPollMs / 4);

struct PairStyle {
    Style style;
    short foreground;
    int attributes;
};

// Colour pair n + 1 belongs to entry n.
constexpr PairStyle kPairs[] = {
    {Style::Status, COLOR_CYAN, A_REVERSE | A_BOLD},
    {Style::Title, COLOR_YELLOW, A_BOLD},
    {Style::Player, COLOR_YELLOW, A_BOLD},
    {Style::CreatureHere, COLOR_RED, A_BOLD},
    {Style::CreatureElsewhere, COLOR_MAGENTA, 0},
    {Style::Special, COLOR_CYAN, A_BOLD},
    {Style::Kill, COLOR_RED, A_BOLD},
    {Style::Attack, COLOR_YELLOW, 0},
    {Style::Combat, COLOR_MAGENTA, 0},
    {Style::Good, COLOR_GREEN, A_BOLD},
    {Style::Warning, COLOR_RED, A_BOLD},
    {Style::Dim, COLOR_BLUE, A_BOLD},
    {Style::LowLife, COLOR_RED, A_REVERSE | A_BOLD},
};

// Without colours: an attribute for each style.
int MonochromeAttribute(Style style) {
    switch (style) {
        case Style::Status:
        case Style::Selected:
        case Style::PlayerInCompany:
            return A_REVERSE;
        case Style::Title:
        case Style::Player:
        case Style::CreatureHere:
        case Style::Kill:
        case Style::Warning:
        case Style::Good:
        case Style::Special:
        case Style::LowLife:  // stands out of the reversed status bar
            return A_BOLD;
        case Style::Dim:
            return A_DIM;
        default:
            return A_NORMAL;
    }
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

std::unique_ptr<Screen> Screen::Open(std::string& error) {
    (void)std::setlocale(LC_ALL, "");  // the C locale stays when the terminal has none
    set_escdelay(kEscapeDelayMs);
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        const char* type = std::getenv("TERM");
        error = std::string("cannot use the terminal (TERM=") + (type != nullptr ? type : "") +
                "); the batch mode (--batch) needs none";
        return nullptr;
    }
    InstallSignalHandlers();
    return std::make_unique<Screen>(terminal);
}

Screen::Screen(SCREEN* terminal) : terminal(terminal) {
    set_term(terminal);
    raw();  // Ctrl-C comes as a key, so that quitting asks first and saves
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    timeout(kKeyPollMs);
    for (const KeypadSequence& entry : ApplicationKeypad()) {
        define_key(entry.sequence, entry.key);
    }
    colours = has_colors();
    if (colours) {
        start_color();
        // The terminal's own background where it can keep it, else black.
        const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
        short pair = 1;
        for (const PairStyle& entry : kPairs) {
            init_pair(pair++, entry.foreground, background);
        }
    }
}

Screen::~Screen() {
    endwin();
    delscreen(terminal);
}

int Screen::Width() const {
    return COLS;
}

int Screen::Height() const {
    return LINES;
}

void Screen::Clear() {
    erase();
}

int Screen::Attribute(Style style) const {
    if (!colours) {
        return MonochromeAttribute(style);
    }
    if (style == Style::Selected) {
        return A_REVERSE;
    }
    // The player's colours, reversed.
    if (style == Style::PlayerInCompany) {
        return Attribute(Style::Player) | A_REVERSE;
    }
    short pair = 1;
    for (const PairStyle& entry : kPairs) {
        if (entry.style == style) {
            return COLOR_PAIR(pair) | entry.attributes;
        }
        ++pair;
    }
    return A_NORMAL;
}

void Screen::Put(int row, int column, const std::string& text, Style style, int width) {
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) {
        return;
    }
    const int room = Width() - column;
    const std::string fitted = Fit(text, width < 0 ? room : std::min(width, room));
    attrset(Attribute(style));
    mvaddstr(row, column, fitted.c_str());
    attrset(A_NORMAL);
}

void Screen::PutGlyph(int row, int column, char glyph, Style style, bool reverse) {
    attrset(Attribute(style) | (reverse ? A_REVERSE : 0));
    mvaddch(row, column, static_cast<chtype>(static_cast<unsigned char>(glyph)));
    attrset(A_NORMAL);
}

void Screen::Bar(int row, const std::string& text, Style style) {
    std::string line = Fit(text, Width());
    line.append(static_cast<std::size_t>(Width() - TextWidth(line)), ' ');
    Put(row, 0, line, style);
}

void Screen::Frame(int top, int left, int height, int width, const std::string& title) {
    const int bottom = top + height + 1;
    const int right = left + width + 1;
    attrset(Attribute(Style::Dim));
    mvhline(top, left + 1, ACS_HLINE, width);
    mvhline(bottom, left + 1, ACS_HLINE, width);
    mvvline(top + 1, left, ACS_VLINE, height);
    mvvline(top + 1, right, ACS_VLINE, height);
    mvaddch(top, left, ACS_ULCORNER);
    mvaddch(top, right, ACS_URCORNER);
    mvaddch(bottom, left, ACS_LLCORNER);
    mvaddch(bottom, right, ACS_LRCORNER);
    attrset(A_NORMAL);
    if (!title.empty()) {
        Put(top, left + 2, " " + title + " ", Style::Title, width - 2);
    }
}

void Screen::Show() {
    refresh();
}

void Screen::Invalidate() {
    clearok(curscr, TRUE);
}

void Screen::ShowTooSmall() {
    erase();
    const std::string notice = "Please resize the terminal to at least 80 x 24";
    const std::string now =
        "(it is " + std::to_string(Width()) + " x " + std::to_string(Height()) + " now)";
    const int row = Height() / 2 - 1;
    Put(std::max(0, row), 0, notice, Style::Warning);
    Put(std::max(0, row) + 1, 0, now);
    refresh();
}

int Screen::ReadKey() {
    int instantFailures = 0;
    for (;;) {
        if (endRequested != 0 || instantFailures > kMaxInstantFailures) {
            return kKeyHangup;
        }
        const auto asked = std::chrono::steady_clock::now();
        const int key = getch();
        if (key != ERR) {
            return key;
        }
        const bool instant = std::chrono::steady_clock::now() - asked < kInstant;
        instantFailures = instant ? instantFailures + 1 : 0;
    }
}
