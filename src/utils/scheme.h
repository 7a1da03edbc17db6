// List text: taking apart the parenthesised text of configuration and save files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Grammar: "(" and ")" delimit lists; a string runs from '"' to the next unescaped '"'
// (escapes \" and \\); an atom is any other run of characters up to a blank, a parenthesis,
// a '"' or a ';'; ';' outside a string starts a comment to the end of the line. Blank means
// space, tab, CR or LF. A card is a list whose first element is an atom, its key.
//
// Every operation is lenient: text that does not fit gives the stated default and is left as
// it is. Every operation is linear in the text it reads. The std::string_view overloads take
// elements off the front of a view without copying, for loops over long texts.
namespace Scheme {

// The first element of text (an atom, a string with its quotes and escapes as written, or a
// list with its parentheses), removed from text together with the blanks, comments and stray
// ")" around it, so the text is empty exactly when no element is left. Gives "" and leaves
// text empty once no element is left. A list or string without its end runs to the end of the
// text.
std::string Car(std::string& text);
std::string_view Car(std::string_view& text);

// The first atom of a card (or of a plain text), removed in place with the blanks after it;
// leading "(" are looked through, so GetId of "(Orc 10)" is "Orc" and leaves "(10)". "" when
// the first element is not an atom; the text is then unchanged.
std::string GetId(std::string& card);
std::string GetId(std::string&& card);

// The first element, looked for through leading "(" as GetId does, when it is a whole
// number (optional sign, digits, nothing else in the atom); it is removed in place and
// returned, clamped to 32 bits. Anything else gives def and leaves text unchanged. Repeated
// calls on "(20 20 5)" give 20, 20 and 5.
int GetInt(std::string& text, int def);
int GetInt(std::string&& text, int def);

// As GetInt for a decimal number with optional fraction and exponent ("2", "-0.5", "1e3"),
// read the same in every locale. A number beyond the range of double clamps to the largest
// finite value, one too small for it gives 0.
double GetDbl(std::string& text, double def);
double GetDbl(std::string&& text, double def);

// The first element when it is a string: removed with the blanks around it, returned without
// its quotes and with its escapes undone. Anything else gives def and leaves text unchanged.
std::string GetStr(std::string& text, const std::string& def);
std::string GetStr(std::string_view& text, const std::string& def);
std::string GetStr(std::string&& text, const std::string& def);

// The text after the key of the first card headed by key anywhere in list (in the order of
// the opening parentheses, the list itself included), without the blanks around it:
// "4 7 3" for (Coord 4 7 3), "2 (Dice 6)" for (Attack 2 (Dice 6)). "" when there is none.
// Keys compare exactly: "ID" does not find (IDStr "x"). Nothing inside strings is a key.
std::string FindCrdOf(const std::string& list, const std::string& key);

// As FindCrdOf, and removes that whole card, parentheses included, from list.
std::string XtractCrdOf(std::string& list, const std::string& key);

// Replaces the first card headed by key in list by with, and returns the new list.
// A list without such a card is returned unchanged.
std::string ReplaceList(std::string& list, const std::string& key, const std::string& with);

// Removes leading and trailing blanks in place and returns the same text.
std::string& strip(std::string& text);
std::string_view& strip(std::string_view& text);
// The same for the part of text from begin on, which makes no text of its own.
std::string& strip(std::string& text, std::size_t begin);

// The text as a string element: quoted, with '"' and '\' escaped. The one writer that
// GetStr reads back.
std::string Quote(std::string_view text);
// Quote(text) appended to out.
void AppendQuoted(std::string& out, std::string_view text);
// The inside of a string element (without its quotes) with its escapes undone, appended to out:
// what GetStr gives of it.
void AppendUnescaped(std::string& out, std::string_view quoted);
// The number in decimal, with a minus sign when negative, appended to out.
void AppendInt(std::string& out, long long value);

// The whole number that GetInt takes from the front of text, or nothing where GetInt would give
// its default.
std::optional<int> IntOf(std::string_view text);
// The value of an atom that is a whole number (optional sign, digits), clamped to 32 bits as
// GetInt reads it; nothing for any other atom. Inline: the readers of records take every number
// through it.
inline std::optional<int> WholeNumber(std::string_view atom) {
    std::size_t pos = 0;
    const bool negative = !atom.empty() && atom[0] == '-';
    if (!atom.empty() && (atom[0] == '-' || atom[0] == '+')) {
        pos = 1;
    }
    if (pos == atom.size()) {
        return std::nullopt;
    }
    // Beyond 2^31 the value clamps anyway, so the magnitude stops growing there.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; pos < atom.size(); ++pos) {
        if (atom[pos] < '0' || atom[pos] > '9') {
            return std::nullopt;
        }
        if (magnitude < limit) {
            magnitude = magnitude * 10 + (atom[pos] - '0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace Scheme
