// Ui: the key loop, questions, lists, text input and pages.
#include "frontend/terminal/ui.h"

#include <algorithm>

#include "frontend/terminal/keys.h"
#include "frontend/terminal/panels.h"

namespace {

// Runs the blocking dialogues of the text interface. Each one loops over NextKey, which draws
// through a callback and hands back one key; the dialogue changes its local state by that key and
// goes round again, so the next drawing shows the change. The callbacks draw the caller's
// background first and their own part over it. A hang-up is remembered in hungUp, and the looping
// dialogues test for it before they interpret the key.
constexpr int kBackspace = 127;
constexpr int kControlH = 8;
constexpr int kEscape = 27;
// Items are picked by a single digit key, so numbering stops at 9; later items get two blanks
// instead, which keeps the texts aligned.
constexpr std::size_t kMaxNumberedItems = 9;

}  // namespace

Ui::Ui(Screen& screen) : screen(screen) {}

int Ui::NextKey(const Draw& draw) {
    for (;;) {
        if (screen.TooSmall()) {
            screen.ShowTooSmall();
        } else {
            screen.Clear();
            draw();
            screen.Show();
        }
        const int key = screen.ReadKey();
        // Tested ahead of the size, so that a hang-up ends the loop even while the terminal is too
        // small.
        if (key == kKeyHangup) {
            hungUp = true;
            return key;
        }
        // A resize never reaches the caller; it only causes a new drawing. A key pressed while the
        // notice hides the screen is dropped, because the user could not see what it would answer.
        if (key == kKeyResize || screen.TooSmall()) {
            continue;
        }
        return key;
    }
}

void Ui::Footer(const std::string& text, Style style) {
    screen.Bar(screen.Height() - 1, text, style);
}

// One key settles the question: whatever IsYes does not accept counts as a no, and nothing is
// asked again.
bool Ui::Confirm(const Draw& background, const std::string& question) {
    const int key = NextKey([&] {
        background();
        // Drawn after the background, so the question covers any footer the background put on the
        // same row.
        Footer(question + " (y/n)", Style::Warning);
    });
    return IsYes(key);
}

std::optional<std::size_t> Ui::Choose(const Draw& background, const std::string& title,
                                      const std::vector<std::string>& items, std::size_t initial,
                                      const std::vector<std::string>& notes) {
    if (items.empty()) {
        return std::nullopt;
    }
    // An initial index past the end falls on the last item: 7 with three items becomes 2.
    std::size_t chosen = std::min(initial, items.size() - 1);
    for (;;) {
        const int key = NextKey([&] {
            background();
            int width = TextWidth(title) + 4;
            for (const std::string& item : items) {
                width = std::max(width, TextWidth(item) + 6);
            }
            width = std::min(width, screen.Width() - 4);
            // On 24 rows at most 18 items show. With 30 items and index 20 chosen, first becomes 3
            // and the rows hold indexes 3 to 20. The height never exceeds the item count, which
            // keeps the upper bound of the clamp from going negative.
            const int height = std::min(static_cast<int>(items.size()), screen.Height() - 6);
            const int top = std::max(1, (screen.Height() - height) / 2 - 1);
            const int left = std::max(0, (screen.Width() - width) / 2 - 1);
            // The window of items shown keeps the chosen one in sight.
            const int first = std::clamp(static_cast<int>(chosen) - height + 1, 0,
                                         static_cast<int>(items.size()) - height);
            // Blanks the whole box, border included, since the item texts alone would leave the
            // background showing between them.
            for (int row = 0; row <= height + 1; ++row) {
                screen.Put(top + row, left, std::string(static_cast<std::size_t>(width) + 2, ' '));
            }
            screen.Frame(top, left, height, width, title);
            for (int row = 0; row < height; ++row) {
                const std::size_t index =
                    static_cast<std::size_t>(first) + static_cast<std::size_t>(row);
                const std::string number =
                    index < kMaxNumberedItems ? std::to_string(index + 1) + " " : "  ";
                screen.Put(top + 1 + row, left + 2, ShortenAtWord(number + items[index], width - 2),
                           index == chosen ? Style::Selected : Style::Normal, width - 2);
            }
            // The notes may be fewer than the items or absent. Their lines stop above the footer
            // row.
            if (chosen < notes.size()) {
                const int noteTop = top + height + 2;
                const std::vector<std::string> lines = Wrap(notes[chosen], screen.Width() - 4);
                for (std::size_t i = 0;
                     i < lines.size() && noteTop + static_cast<int>(i) < screen.Height() - 1; ++i) {
                    screen.Put(noteTop + static_cast<int>(i), 2, lines[i], Style::Normal,
                               screen.Width() - 4);
                }
            }
            Footer("Up/Down to choose, Enter to take, Esc to go back");
        });
        if (HungUp() || IsCancelKey(key)) {
            return std::nullopt;
        }
        if (IsEnterKey(key)) {
            return chosen;
        }
        // A digit takes its item at once, without Enter: '3' returns index 2. A digit beyond the
        // list goes on to the movement tests.
        if (key >= '1' && key <= '9' && static_cast<std::size_t>(key - '1') < items.size()) {
            return static_cast<std::size_t>(key - '1');
        }
        if (IsUpKey(key) && chosen > 0) {
            --chosen;
        } else if (IsDownKey(key) && chosen + 1 < items.size()) {
            ++chosen;
        }
    }
}

std::optional<std::string> Ui::Ask(const Draw& background, const std::string& question,
                                   const std::string& initial, std::size_t maxLength,
                                   const std::function<bool(char)>& allowed) {
    std::string text = initial.substr(0, maxLength);
    for (;;) {
        const int key = NextKey([&] {
            background();
            std::string footer = question;
            footer += " " + text + "_   (Enter: take, Esc: cancel)";
            Footer(footer, Style::Title);
        });
        // Of the ordinary keys only Esc cancels here, since printable characters are input. Enter
        // on an empty text returns an empty string, which differs from the nullopt of a cancel.
        if (HungUp() || key == kEscape) {
            return std::nullopt;
        }
        if (IsEnterKey(key)) {
            return text;
        }
        // Backspace may arrive as the front end's own code, as 127 or as 8. The value 127 is also
        // the exclusive upper end of the characters accepted below.
        if (key == kKeyBackspace || key == kBackspace || key == kControlH) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (key >= ' ' && key < kBackspace && text.size() < maxLength &&
                   (!allowed || allowed(static_cast<char>(key)))) {
            text += static_cast<char>(key);
        }
    }
}

namespace {

// Where the continuation of an indented line starts: under the text after its first gap of two
// blanks or more ("  R        rest: ..." goes on under "rest"), else under its first word.
std::size_t HangingIndent(const std::string& text, std::size_t indent, int width) {
    if (indent == 0) {
        return 0;
    }
    // In "  R        rest" the indent is 2, the gap starts at 3 and the text after it at 11, so
    // the continuation goes to column 11 if the page is at least 22 wide.
    const std::size_t gap = text.find("  ", indent);
    const std::size_t after = gap == std::string::npos ? gap : text.find_first_not_of(' ', gap);
    // A key column wider than half the page is no column: the text goes on under the line.
    if (after == std::string::npos || static_cast<int>(after) > width / 2) {
        return indent;
    }
    return after;
}

}  // namespace

std::vector<PageLine> WrapPage(const std::vector<PageLine>& lines, int width) {
    std::vector<PageLine> wrapped;
    for (const PageLine& line : lines) {
        // A blank or empty line has no first character; the min turns npos into the text's length,
        // which keeps the substr below in range.
        const std::size_t indent = std::min(line.text.find_first_not_of(' '), line.text.size());
        const std::size_t hang = HangingIndent(line.text, indent, width);
        const std::vector<std::string> first =
            Wrap(line.text.substr(indent), std::max(1, width - static_cast<int>(indent)));
        // A line with nothing to wrap is kept, so blank lines still separate paragraphs.
        if (first.empty()) {
            wrapped.push_back(line);
            continue;
        }
        // What follows the first line, wrapped again within the room under the hanging indent.
        std::string firstText = std::string(indent, ' ') + first.front();
        // The untrimmed length of the first line tells where the rest begins. This relies on Wrap
        // leaving the characters of its first piece unchanged.
        std::string rest =
            line.text.size() > firstText.size() ? line.text.substr(firstText.size()) : "";
        // If only blanks are left, npos erases them all and the line ends here.
        rest.erase(0, rest.find_first_not_of(' '));
        firstText.erase(firstText.find_last_not_of(' ') + 1);
        wrapped.push_back({firstText, line.style});
        if (rest.empty()) {
            continue;
        }
        for (const std::string& piece : Wrap(rest, std::max(1, width - static_cast<int>(hang)))) {
            wrapped.push_back({std::string(hang, ' ') + piece, line.style});
        }
    }
    return wrapped;
}

int Ui::Page(const std::string& title, const std::vector<PageLine>& unwrapped,
             const std::string& footer, const std::string& closers) {
    int first = 0;
    for (;;) {
        const std::vector<PageLine> lines = WrapPage(unwrapped, screen.Width() - 2);
        // Three rows are not for text: the title, the blank row under it and the footer. With 24
        // rows and 100 lines, room is 21 and last is 79.
        const int room = screen.Height() - 3;
        const int last = std::max(0, static_cast<int>(lines.size()) - room);
        // The keys below may overshoot freely, as the position is brought back here: a page down
        // from 70 gives 91, which becomes 79.
        first = std::clamp(first, 0, last);
        const int key = NextKey([&] {
            screen.Bar(0, title, Style::Status);
            for (int row = 0; row < room && first + row < static_cast<int>(lines.size()); ++row) {
                const PageLine& line =
                    lines[static_cast<std::size_t>(first) + static_cast<std::size_t>(row)];
                screen.Put(row + 2, 1, line.text, line.style, screen.Width() - 2);
            }
            // The position appears only when the text does not fit: first at 21 of 100 lines with
            // room for 21 gives [22-42 of 100].
            const std::string where =
                lines.size() > static_cast<std::size_t>(room)
                    ? "  [" + std::to_string(first + 1) + "-" +
                          std::to_string(std::min<int>(first + room, lines.size())) + " of " +
                          std::to_string(lines.size()) + "]"
                    : "";
            Footer(footer + where);
        });
        // The range check keeps key codes outside a byte from being cut down to a char that
        // happens to be a closer. Closers are tested before movement, so a key in both closes the
        // page.
        if (HungUp() || IsCancelKey(key) || IsEnterKey(key) ||
            (key > 0 && key < 256 && closers.find(static_cast<char>(key)) != std::string::npos)) {
            return key;
        }
        if (IsUpKey(key)) {
            --first;
        } else if (IsDownKey(key)) {
            ++first;
        } else if (key == kKeyPageUp) {
            first -= room;
        } else if (key == kKeyPageDown || key == ' ') {
            first += room;
        } else if (key == kKeyHome) {
            first = 0;
        } else if (key == kKeyEnd) {
            first = last;
        }
    }
}
