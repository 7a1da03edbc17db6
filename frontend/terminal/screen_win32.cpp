// Screen over the Win32 console: a screen buffer of its own drawn from a grid of cells, colour
// attributes for the styles, console key events mapped to the front end's keys, size changes
// and the console's close, log-off and shut-down events.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>
#include <iterator>
#include <vector>

#include "frontend/terminal/screen.h"

namespace {

// Set by the console's control handler; ReadKey turns it into kKeyHangup.
volatile std::sig_atomic_t endRequested = 0;

// How often ReadKey looks whether an end was requested or the size changed while it waits.
constexpr DWORD kKeyPollMs = 200;
constexpr wchar_t kBlank = L' ';

// Closing the console window, logging off and shutting down end the process once the handler
// returns: it waits, so that the game is saved and the process ends by itself (the system ends
// it at its own time-out otherwise). Ctrl-C and Ctrl-Break sent to the process end it as a
// signal does on POSIX; a Ctrl-C typed at the keyboard comes as a key (the console's processed
// input is off).
BOOL WINAPI OnConsoleEvent(DWORD event) {
    endRequested = 1;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        Sleep(INFINITE);
    }
    return TRUE;
}

constexpr WORD kRed = FOREGROUND_RED;
constexpr WORD kGreen = FOREGROUND_GREEN;
constexpr WORD kBlue = FOREGROUND_BLUE;
constexpr WORD kYellow = FOREGROUND_RED | FOREGROUND_GREEN;
constexpr WORD kMagenta = FOREGROUND_RED | FOREGROUND_BLUE;
constexpr WORD kCyan = FOREGROUND_GREEN | FOREGROUND_BLUE;
constexpr WORD kBright = FOREGROUND_INTENSITY;
constexpr WORD kForeground = 0x0f;
constexpr WORD kBackground = 0xf0;
constexpr int kBackgroundShift = 4;

struct ColourStyle {
    Style style;
    WORD foreground;  // intensity included
    bool reverse;
};

// The colours of the ncurses backend's pairs: its bold is the console's bright.
constexpr ColourStyle kColours[] = {
    {Style::Status, kCyan | kBright, true},
    {Style::Title, kYellow | kBright, false},
    {Style::Player, kYellow | kBright, false},
    {Style::PlayerInCompany, kYellow | kBright, true},
    {Style::CreatureHere, kRed | kBright, false},
    {Style::CreatureElsewhere, kMagenta, false},
    {Style::Special, kCyan | kBright, false},
    {Style::Kill, kRed | kBright, false},
    {Style::Attack, kYellow, false},
    {Style::Combat, kMagenta, false},
    {Style::Good, kGreen | kBright, false},
    {Style::Warning, kRed | kBright, false},
    {Style::Dim, kBlue | kBright, false},
    {Style::LowLife, kRed | kBright, true},
};

WORD Reversed(WORD attributes) {
    const WORD foreground = attributes & kForeground;
    const WORD background = (attributes & kBackground) >> kBackgroundShift;
    return static_cast<WORD>((attributes & ~(kForeground | kBackground)) |
                             (foreground << kBackgroundShift) | background);
}

// The keys that have a code of the front end's own, by virtual key. The keypad with NumLock off
// gives the same keys as the cursor block (5 gives VK_CLEAR).
int SpecialKey(WORD virtualKey) {
    switch (virtualKey) {
        case VK_UP:
            return kKeyUp;
        case VK_DOWN:
            return kKeyDown;
        case VK_LEFT:
            return kKeyLeft;
        case VK_RIGHT:
            return kKeyRight;
        case VK_HOME:
            return kKeyHome;
        case VK_PRIOR:
            return kKeyPageUp;
        case VK_END:
            return kKeyEnd;
        case VK_NEXT:
            return kKeyPageDown;
        case VK_CLEAR:
            return kKeyCentre;
        case VK_ESCAPE:
            return 27;
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return 8;
        default:
            return kKeyNone;
    }
}

bool IsModifierOnly(WORD virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

// The key of a console key event, kKeyNone for none (a modifier alone).
int KeyOf(const KEY_EVENT_RECORD& event) {
    const int special = SpecialKey(event.wVirtualKeyCode);
    if (special != kKeyNone) {
        return special;
    }
    const wchar_t character = event.uChar.UnicodeChar;
    if (character != 0) {
        // The front end reads bytes; a character beyond ASCII is one it has no use for.
        return character < 0x80 ? static_cast<int>(character) : kKeyOther;
    }
    return IsModifierOnly(event.wVirtualKeyCode) ? kKeyNone : kKeyOther;
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(0, length)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

struct Screen::Terminal {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE original = INVALID_HANDLE_VALUE;  // the buffer that was active, shown again at the end
    HANDLE buffer = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    WORD normal = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    int width = 0;
    int height = 0;
    std::vector<CHAR_INFO> cells;
    std::deque<int> pending;

    // The size of the console window; true when it changed since the last look.
    bool LookAtSize();
    WORD Attribute(Style style) const;
    void Set(int row, int column, wchar_t character, WORD attributes);
    // Turns the waiting input events into keys; false when the console cannot be read.
    bool ReadEvents(bool& resized);
};

bool Screen::Terminal::LookAtSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer, &info) == 0) {
        return false;
    }
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns == width && rows == height) {
        return false;
    }
    width = columns;
    height = rows;
    // The buffer as large as the window, so that nothing scrolls; a system that refuses keeps
    // the buffer, and drawing goes to its top left corner.
    SetConsoleScreenBufferSize(buffer,
                               COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)});
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                 CHAR_INFO{{kBlank}, normal});
    return true;
}

WORD Screen::Terminal::Attribute(Style style) const {
    if (style == Style::Selected) {
        return Reversed(normal);
    }
    for (const ColourStyle& entry : kColours) {
        if (entry.style == style) {
            const WORD coloured = static_cast<WORD>((normal & ~kForeground) | entry.foreground);
            return entry.reverse ? Reversed(coloured) : coloured;
        }
    }
    return normal;
}

void Screen::Terminal::Set(int row, int column, wchar_t character, WORD attributes) {
    if (row < 0 || row >= height || column < 0 || column >= width) {
        return;
    }
    CHAR_INFO& cell = cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(column)];
    cell.Char.UnicodeChar = character;
    cell.Attributes = attributes;
}

bool Screen::Terminal::ReadEvents(bool& resized) {
    INPUT_RECORD events[16];
    DWORD got = 0;
    if (ReadConsoleInputW(input, events, static_cast<DWORD>(std::size(events)), &got) == 0) {
        return false;
    }
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& event = events[i];
        if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            resized = LookAtSize() || resized;
        } else if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown != 0) {
            const int key = KeyOf(event.Event.KeyEvent);
            for (WORD n = 0;
                 key != kKeyNone && n < std::max<WORD>(1, event.Event.KeyEvent.wRepeatCount); ++n) {
                pending.push_back(key);
            }
        }
    }
    return true;
}

bool Screen::Attached() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0 &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::unique_ptr<Screen> Screen::Open(std::string& error) {
    auto state = std::make_unique<Terminal>();
    state->input = GetStdHandle(STD_INPUT_HANDLE);
    state->original = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleMode(state->input, &state->inputMode) == 0 ||
        GetConsoleScreenBufferInfo(state->original, &info) == 0) {
        error = "cannot use the console (error " + std::to_string(GetLastError()) +
                "); the batch mode (--batch) needs none";
        return nullptr;
    }
    state->normal = info.wAttributes;
    state->buffer =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (state->buffer == INVALID_HANDLE_VALUE) {
        error =
            "cannot make a console screen buffer (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    return std::make_unique<Screen>(std::move(state));
}

Screen::Screen(std::unique_ptr<Terminal> owned) : terminal(std::move(owned)) {
    // Keys one at a time, without echo; Ctrl-C comes as a key, so that quitting asks first and
    // saves; size changes come as events.
    SetConsoleMode(terminal->input, ENABLE_WINDOW_INPUT);
    const CONSOLE_CURSOR_INFO hidden{1, FALSE};
    SetConsoleCursorInfo(terminal->buffer, &hidden);
    SetConsoleActiveScreenBuffer(terminal->buffer);
    terminal->LookAtSize();
}

Screen::~Screen() {
    SetConsoleActiveScreenBuffer(terminal->original);
    SetConsoleMode(terminal->input, terminal->inputMode);
    CloseHandle(terminal->buffer);
}

int Screen::Width() const {
    return terminal->width;
}

int Screen::Height() const {
    return terminal->height;
}

void Screen::Clear() {
    std::fill(terminal->cells.begin(), terminal->cells.end(),
              CHAR_INFO{{kBlank}, terminal->normal});
}

void Screen::Write(int row, int column, const std::string& text, Style style, bool reverse) {
    const WORD attributes =
        reverse ? Reversed(terminal->Attribute(style)) : terminal->Attribute(style);
    for (wchar_t character : Wide(text)) {
        terminal->Set(row, column++, character, attributes);
    }
}

void Screen::FrameLines(int top, int left, int height, int width) {
    const int bottom = top + height + 1;
    const int right = left + width + 1;
    const WORD attributes = terminal->Attribute(Style::Dim);
    for (int column = left + 1; column < right; ++column) {
        terminal->Set(top, column, L'\x2500', attributes);
        terminal->Set(bottom, column, L'\x2500', attributes);
    }
    for (int row = top + 1; row < bottom; ++row) {
        terminal->Set(row, left, L'\x2502', attributes);
        terminal->Set(row, right, L'\x2502', attributes);
    }
    terminal->Set(top, left, L'\x250c', attributes);
    terminal->Set(top, right, L'\x2510', attributes);
    terminal->Set(bottom, left, L'\x2514', attributes);
    terminal->Set(bottom, right, L'\x2518', attributes);
}

void Screen::Show() {
    if (terminal->cells.empty()) {
        return;
    }
    const COORD size{static_cast<SHORT>(terminal->width), static_cast<SHORT>(terminal->height)};
    SMALL_RECT area{0, 0, static_cast<SHORT>(terminal->width - 1),
                    static_cast<SHORT>(terminal->height - 1)};
    WriteConsoleOutputW(terminal->buffer, terminal->cells.data(), size, COORD{0, 0}, &area);
}

// Every Show writes the whole grid of cells, so there is nothing left over to redraw.
void Screen::Invalidate() {}

int Screen::ReadKeyWithin(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (endRequested != 0) {
            return kKeyHangup;
        }
        if (!terminal->pending.empty()) {
            const int key = terminal->pending.front();
            terminal->pending.pop_front();
            return key;
        }
        // Not every console tells of a new size with an event.
        if (terminal->LookAtSize()) {
            return kKeyResize;
        }
        DWORD wait = kKeyPollMs;
        if (milliseconds >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return kKeyNone;
            }
            wait = std::min<DWORD>(wait, static_cast<DWORD>(left.count()));
        }
        const DWORD waited = WaitForSingleObject(terminal->input, wait);
        bool resized = false;
        if (waited == WAIT_FAILED || (waited == WAIT_OBJECT_0 && !terminal->ReadEvents(resized))) {
            return kKeyHangup;  // the console is gone
        }
        if (resized) {
            return kKeyResize;
        }
    }
}
