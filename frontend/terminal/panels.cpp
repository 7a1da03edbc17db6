// Status line, creature rows, INFO lines and log rows.
#include "frontend/terminal/panels.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "frontend/model/status_line.h"
#include "frontend/model/words.h"

namespace {

// Turns zone, creature and progress data into strings sized for a given number of characters. A
// creature list takes two steps: ColumnsFor measures the whole list and decides which columns fit,
// then CreatureRow prints one creature in them, so both should get the same progress. The fight
// and look texts are fitted by trying or wrapping candidates against the width. Below them lie the
// helpers that cut and break text, with TextWidth as the common measure in characters, not bytes.
// No state is kept between calls.
bool IsContinuationByte(char c) {
    // UTF-8 bytes after the first of a character are 10xxxxxx. "•" is E2 80 A2: E2 fails the test
    // and the other two pass, so it counts once.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text in a column of width characters, the last of them always a blank.
std::string Padded(const std::string& text, int width) {
    // One character less than the column, so even a cut text leaves a blank. A width of 0 gives an
    // empty text; a negative one must not get here, as the difference below is cast to an unsigned
    // size.
    std::string fitted = Fit(text, width - 1);
    fitted.append(static_cast<std::size_t>(width - TextWidth(fitted)), ' ');
    return fitted;
}

// "L3". Built by appending: GCC 12 warns wrongly about "L" + std::to_string(...) at -O3.
std::string LevelText(int z) {
    std::string text = "L";
    text += std::to_string(z);
    return text;
}

// ColumnsFor measures with this text, CellText and LifeText, and CreatureRow prints them; one
// format for both keeps the columns from cutting values.
std::string IdText(const CreatureInfo& creature) {
    return std::to_string(creature.id);
}

std::string CellText(const CreatureInfo& creature) {
    return std::to_string(creature.x) + "," + std::to_string(creature.y);
}

std::string LifeText(const CreatureInfo& creature) {
    return std::to_string(creature.curLifePoints) + "/" + std::to_string(creature.lifePoints);
}

}  // namespace

std::string StatusText(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                       const Progress* progress, int width) {
    return StatusLine(zone, turn, seed, progress, width);
}

namespace {

// "•21": the kill counts and adds 21 to the worth; "" when it would not count.
std::string MarkText(const CreatureInfo& creature, const Progress* progress) {
    // The null test comes first, so callers may pass no progress and simply get no marks.
    if (progress == nullptr || !progress->KillWouldCount(creature)) {
        return "";
    }
    return kGoalMark + std::to_string(progress->WorthIfKilled(creature));
}

}  // namespace

CreatureColumns ColumnsFor(const std::vector<const CreatureInfo*>& creatures, int width,
                           const Progress* progress) {
    constexpr int kShortestName = 8;
    CreatureColumns columns;
    columns.width = width;
    for (const CreatureInfo* creature : creatures) {
        const std::string mark = MarkText(*creature, progress);
        // Stays 0 while no creature is marked, which makes CreatureRow leave the column out. "•21"
        // is 3 characters, so the column becomes 4.
        columns.mark = mark.empty() ? columns.mark : std::max(columns.mark, TextWidth(mark) + 1);
    }
    int name = 0;
    int bareName = 0;
    int attack = 0;
    int damage = 0;
    // Each column holds its widest value and the blank after it; the defaults are the least.
    for (const CreatureInfo* creature : creatures) {
        columns.id = std::max(columns.id, TextWidth(IdText(*creature)) + 1);
        columns.level = std::max(columns.level, TextWidth(LevelText(creature->z)) + 1);
        columns.cell = std::max(columns.cell, TextWidth(CellText(*creature)) + 1);
        columns.life = std::max(columns.life, TextWidth(LifeText(*creature)) + 1);
        name = std::max(name, TextWidth(ShownName(creature->name)) + 1);
        bareName = std::max(bareName, TextWidth(SplitName(creature->name).name) + 1);
        attack = std::max(attack, TextWidth("Att " + ShortFormula(creature->attack)) + 1);
        // No blank is added here: the damage is the last column of the row.
        damage = std::max(damage, TextWidth("Dmg " + ShortFormula(creature->damage)));
    }
    // What the name, attack and damage share. With the default widths in 40 characters it is 40 -
    // (5 + 0 + 4 + 6 + 7) = 18.
    const int room =
        width - (columns.id + columns.mark + columns.level + columns.cell + columns.life);
    // The states give way to the attack: the look tells them as well.
    columns.states = name + attack <= room || bareName + attack > room;
    // States are dropped only if that makes the attack fit. With room 18, a name column of 15 with
    // its state and 9 without, and an attack of 8: 15 + 8 is too wide but 9 + 8 = 17 fits, so the
    // bare name is used. The name never gets less than 8, even if the room is smaller; CreatureRow
    // then cuts the whole row.
    columns.name = std::max(kShortestName, std::min(columns.states ? name : bareName, room));
    // The damage is tried only once the attack fits, so it never appears alone. In the example
    // above, a damage of 7 would need 24 of the 18 and is left out.
    if (columns.name + attack <= room) {
        columns.attack = attack;
        if (columns.name + attack + damage <= room) {
            columns.damage = damage;
        }
    }
    return columns;
}

std::string CreatureRow(const CreatureInfo& creature, const CreatureColumns& columns,
                        const Progress* progress) {
    std::ostringstream text;
    text << Padded(IdText(creature), columns.id);
    if (columns.mark > 0) {
        text << Padded(MarkText(creature, progress), columns.mark);
    }
    // Must follow the choice made in ColumnsFor, since the name column was measured for this form.
    const std::string name =
        columns.states ? ShownName(creature.name) : SplitName(creature.name).name;
    text << Shorten(name, columns.name - 1) << ' ';
    // Shorten leaves at most columns.name - 1 characters, so this is the width really printed. The
    // blanks below fill the rest of the column and keep the levels aligned.
    const int shown = std::min(TextWidth(name), columns.name - 1);
    text << std::string(static_cast<std::size_t>(std::max(0, columns.name - 1 - shown)), ' ')
         << Padded(LevelText(creature.z), columns.level) << Padded(CellText(creature), columns.cell)
         << Padded(LifeText(creature), columns.life);
    if (columns.attack > 0) {
        text << Padded("Att " + ShortFormula(creature.attack), columns.attack);
    }
    if (columns.damage > 0) {
        text << "Dmg " << ShortFormula(creature.damage);
    }
    std::string row = text.str();
    // Trailing blanks go before the row is measured, or padding alone could push it over the width
    // and earn it a mark.
    row.erase(row.find_last_not_of(' ') + 1);
    return Shorten(row, columns.width);
}

std::string CreatureRow(const CreatureInfo& creature, int width) {
    // No progress is passed on, so this form never shows the goal's mark.
    return CreatureRow(creature, ColumnsFor({&creature}, width));
}

std::string FightTargetsText(const Zone& zone, int width) {
    const std::string head = "Here with you: ";
    const std::string tail = "  (f: fight)";
    const std::vector<int> opponents = zone.Opponents();
    std::vector<std::string> names;
    for (int id : opponents) {
        const CreatureInfo* creature = zone.Creature(id);
        // An opponent that the zone has no creature for still appears, by its bare ID, so the
        // count stays right.
        names.push_back(creature != nullptr ? ShownLabel(CreatureLabel(*creature))
                                            : std::to_string(id));
    }
    // The most names that fit with the count of the others after them.
    for (std::size_t shown = names.size(); shown > 0; --shown) {
        std::string text = head;
        for (std::size_t i = 0; i < shown; ++i) {
            text += (i == 0 ? "" : ", ") + names[i];
        }
        if (shown < names.size()) {
            text += " and " + std::to_string(names.size() - shown) + " more";
        }
        text += tail;
        if (TextWidth(text) <= width) {
            return text;
        }
    }
    // Reached when not even one name fits, or when there are no opponents; only here can the
    // closing hint be cut.
    return Fit(head + Counted(static_cast<long long>(names.size()), "creature", "creatures") + tail,
               width);
}

std::vector<std::string> InfoLines(const CreatureInfo& c, int width, int lastKillExperience,
                                   const Progress* progress) {
    constexpr int kNameWidth = 15;
    const auto line = [](const std::string& name, const std::string& value) {
        return Padded(name, kNameWidth) + value;
    };
    std::vector<std::string> unwrapped;
    for (const LookRow& row : LookRows(c, lastKillExperience, progress)) {
        unwrapped.push_back(line(row.name, row.value));
    }
    // Long values go on below their name, indented to the value column.
    std::vector<std::string> lines;
    for (const std::string& text : unwrapped) {
        // Only the first line is taken from this wrap, because the following ones have less room.
        // Wrap returns at least one line, so front() is valid.
        const std::string first = Wrap(text, width).front();
        lines.push_back(first);
        // The first line is an unchanged prefix of the text, so its size in bytes is where the
        // remainder starts. Blanks at the break are skipped to keep the indent even.
        const std::size_t rest = text.find_first_not_of(' ', first.size());
        if (rest == std::string::npos) {
            continue;
        }
        // The width has to be above 15 for the limit to hold, as Wrap does not break at zero or
        // less.
        for (const std::string& piece : Wrap(text.substr(rest), width - kNameWidth)) {
            lines.push_back(std::string(kNameWidth, ' ') + piece);
        }
    }
    return lines;
}

std::vector<std::string> Wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (TextWidth(rest) > width && width > 0) {
        // One character more than the line, to see a blank right after a word that just fits: "one
        // two three" at 7 gives "one two " and breaks after "two".
        const std::string head = Fit(rest, width + 1);
        const std::size_t blank = head.rfind(' ');
        // A blank at position 0 would make an empty line, so it does not count. Without a usable
        // blank the word is split at the width; either way the rest gets shorter and the loop
        // ends.
        const std::size_t cut =
            blank != std::string::npos && blank > 0 ? blank : Fit(rest, width).size();
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

std::string Fit(const std::string& text, int width) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) {
            continue;
        }
        // Stops at the first byte of the character that is too many, so the sequence before it is
        // complete. "•21" at 2 gives "•2", which is 4 bytes.
        if (count == width) {
            return text.substr(0, i);
        }
        ++count;
    }
    return width > 0 ? text : "";
}

std::string Shorten(const std::string& text, int width) {
    if (TextWidth(text) <= width) {
        return text;
    }
    // The mark takes one of the characters: at a width of 1 only the mark is left.
    return width <= 0 ? "" : Fit(text, width - 1) + kShortMark;
}

std::string ShortenAtWord(const std::string& text, int width) {
    if (TextWidth(text) <= width || width <= 1) {
        return Shorten(text, width);
    }
    const std::string head = Fit(text, width - 1);
    const std::size_t blank = head.find_last_of(' ');
    // Breaking too early would waste room. "The old king sleeps" at 12 keeps 7 characters, and 14
    // >= 12, so it becomes "The old …". "Here lies the old king" at 10 would keep only 4, so it is
    // cut as "Here lies…".
    if (blank != std::string::npos && TextWidth(head.substr(0, blank)) * 2 >= width) {
        std::string cut = head.substr(0, blank);
        cut.erase(cut.find_last_not_of(" ,;:") + 1);
        return cut + " " + kShortMark;
    }
    return head + kShortMark;
}

std::string ShortenPath(const std::string& path, int width) {
    if (TextWidth(path) <= width) {
        return path;
    }
    // The tail that fits after the mark, starting at a folder's separator where one is left.
    std::size_t from = path.size();
    // The 1 is the mark's own character.
    while (from > 0 && TextWidth(path.substr(from - 1)) + 1 <= width) {
        --from;
    }
    const std::size_t separator = path.find('/', from);
    // "/home/a/data/Games/Death.txt" at 20 leaves the tail "ata/Games/Death.txt", which starts
    // again at its first slash: "…/Games/Death.txt". A slash that ends the path is not used, as
    // nothing would follow it.
    if (separator != std::string::npos && separator + 1 < path.size()) {
        from = separator;
    }
    return kShortMark + path.substr(from);
}

int TextWidth(const std::string& text) {
    int count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}
