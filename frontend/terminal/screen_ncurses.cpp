// Screen over ncurses: set-up, colour pairs, drawing, and the key reader with ncurses' keys
// mapped to the front end's own.
#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>

#include "frontend/terminal/keys.h"
#include "frontend/terminal/screen.h"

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
// A terminal that is gone answers at once, again and again, without any key: a wait that ends
// in less than a quarter of its time counts as such an answer.
constexpr int kMaxInstantFailures = 50;
constexpr int kInstantShare = 4;

struct KeyName {
    int curses;
    int key;
};

constexpr std::array kKeyNames = {
    KeyName{KEY_UP, kKeyUp},
    KeyName{KEY_DOWN, kKeyDown},
    KeyName{KEY_LEFT, kKeyLeft},
    KeyName{KEY_RIGHT, kKeyRight},
    KeyName{KEY_HOME, kKeyHome},
    KeyName{KEY_END, kKeyEnd},
    KeyName{KEY_PPAGE, kKeyPageUp},
    KeyName{KEY_NPAGE, kKeyPageDown},
    KeyName{KEY_A1, kKeyUpperLeft},
    KeyName{KEY_A3, kKeyUpperRight},
    KeyName{KEY_B2, kKeyCentre},
    KeyName{KEY_C1, kKeyLowerLeft},
    KeyName{KEY_C3, kKeyLowerRight},
    KeyName{KEY_ENTER, kKeyEnter},
    KeyName{KEY_BACKSPACE, kKeyBackspace},
    KeyName{KEY_RESIZE, kKeyResize},
};

// Bytes stay as they are; ncurses' own codes become the front end's.
int FrontEndKey(int curses) {
    if (curses < KEY_MIN) {
        return curses;
    }
    for (const KeyName& name : kKeyNames) {
        if (name.curses == curses) {
            return name.key;
        }
    }
    return kKeyOther;
}

int CursesKey(int key) {
    for (const KeyName& name : kKeyNames) {
        if (name.key == key) {
            return name.curses;
        }
    }
    return key;
}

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

struct Screen::Terminal {
    SCREEN* screen = nullptr;
    bool colours = false;
    int Attribute(Style style) const;
};

bool Screen::Attached() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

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
    auto state = std::make_unique<Terminal>();
    state->screen = terminal;
    return std::make_unique<Screen>(std::move(state));
}

Screen::Screen(std::unique_ptr<Terminal> owned) : terminal(std::move(owned)) {
    set_term(terminal->screen);
    raw();  // Ctrl-C comes as a key, so that quitting asks first and saves
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    timeout(kKeyPollMs);
    for (const KeypadSequence& entry : ApplicationKeypad()) {
        define_key(entry.sequence, CursesKey(entry.key));
    }
    terminal->colours = has_colors();
    if (terminal->colours) {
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
    delscreen(terminal->screen);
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

int Screen::Terminal::Attribute(Style style) const {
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

void Screen::Write(int row, int column, const std::string& text, Style style, bool reverse) {
    attrset(terminal->Attribute(style) | (reverse ? A_REVERSE : 0));
    mvaddstr(row, column, text.c_str());
    attrset(A_NORMAL);
}

void Screen::FrameLines(int top, int left, int height, int width) {
    const int bottom = top + height + 1;
    const int right = left + width + 1;
    attrset(terminal->Attribute(Style::Dim));
    mvhline(top, left + 1, ACS_HLINE, width);
    mvhline(bottom, left + 1, ACS_HLINE, width);
    mvvline(top + 1, left, ACS_VLINE, height);
    mvvline(top + 1, right, ACS_VLINE, height);
    mvaddch(top, left, ACS_ULCORNER);
    mvaddch(top, right, ACS_URCORNER);
    mvaddch(bottom, left, ACS_LLCORNER);
    mvaddch(bottom, right, ACS_LRCORNER);
    attrset(A_NORMAL);
}

void Screen::Show() {
    refresh();
}

void Screen::Invalidate() {
    clearok(curscr, TRUE);
}

int Screen::ReadKeyWithin(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    int instantFailures = 0;
    for (;;) {
        if (endRequested != 0 || instantFailures > kMaxInstantFailures) {
            return kKeyHangup;
        }
        int wait = kKeyPollMs;
        if (milliseconds >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return kKeyNone;
            }
            wait = std::min<int>(wait, static_cast<int>(left.count()));
        }
        timeout(wait);
        const auto asked = Clock::now();
        const int key = getch();
        if (key != ERR) {
            return FrontEndKey(key);
        }
        const bool instant = Clock::now() - asked < std::chrono::milliseconds(wait / kInstantShare);
        instantFailures = instant ? instantFailures + 1 : 0;
    }
}
