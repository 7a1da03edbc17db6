// List text operations: taking elements, values and cards out of list text.
#include "utils/scheme.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "utils/list_scan.h"

namespace Scheme {

namespace {

using namespace scan;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the first atom of a text stands, for the value readers.
struct AtomSpan {
    std::size_t eraseFrom;  // what taking the atom out removes starts here
    std::size_t begin;
    std::size_t end;
};

// The first element when it is an atom, looked for through leading "(". Outside a list the
// blanks before the atom go with it, inside one only the atom and the blanks after it, so the
// parentheses stay balanced.
std::optional<AtomSpan> FirstAtom(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    bool nested = false;
    while (pos < text.size() && text[pos] == '(') {
        nested = true;
        pos = SkipBlanks(text, pos + 1);
    }
    if (!AtomAt(text, pos)) {
        return std::nullopt;
    }
    return AtomSpan{nested ? pos : 0, pos, AtomEnd(text, pos)};
}

void TakeOut(std::string& text, const AtomSpan& atom) {
    text.erase(atom.eraseFrom, SkipBlanks(text, atom.end) - atom.eraseFrom);
}

std::optional<int> ParseInt(std::string_view atom) {
    return WholeNumber(atom);
}

// The decimal order of magnitude of a number text without sign that is not 0: 1 or more when
// the number is 1 or more. Tells an overflow from an underflow.
std::int64_t DecimalOrder(std::string_view number) {
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, pointAt);
    std::int64_t order = 0;
    if (const std::size_t first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        order = static_cast<std::int64_t>(whole.size() - first);
    } else {
        const std::string_view fraction = mantissa.substr(std::min(pointAt + 1, mantissa.size()));
        order =
            -static_cast<std::int64_t>(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
    const bool negative = !exponent.empty() && exponent[0] == '-';
    constexpr std::int64_t cap = std::int64_t{1} << 40;  // far beyond any double exponent
    std::int64_t magnitude = 0;
    for (const char c : exponent) {
        if (IsDigit(c) && magnitude < cap) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    return order + (negative ? -magnitude : magnitude);
}

std::optional<double> ParseDbl(std::string_view atom) {
    const bool negative = !atom.empty() && atom[0] == '-';
    if (!atom.empty() && (atom[0] == '-' || atom[0] == '+')) {
        atom.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no numbers of list text.
    if (atom.empty() || !(IsDigit(atom[0]) || atom[0] == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* last = atom.data() + atom.size();
    const auto [stop, error] = std::from_chars(atom.data(), last, value);
    if (stop != last || (error != std::errc{} && error != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        value = DecimalOrder(atom) > 0 ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

std::string Unescape(std::string_view quoted) {
    std::string value;
    AppendUnescaped(value, quoted);
    return value;
}

// The string element at the front of text: its value and where the text after it starts.
std::optional<std::pair<std::string, std::size_t>> FirstString(std::string_view text) {
    const std::size_t open = SkipBlanks(text, 0);
    if (open >= text.size() || text[open] != '"') {
        return std::nullopt;
    }
    const std::size_t close = StringClose(text, open);
    std::string value = Unescape(text.substr(open + 1, close - open - 1));
    const std::size_t after = close < text.size() ? close + 1 : close;
    return std::pair{std::move(value), SkipBlanks(text, after)};
}

// The first card headed by key, in the order of the opening parentheses.
std::optional<CardSpan> FindCard(std::string_view list, std::string_view key) {
    std::size_t lastLook = 0;
    const CardSpan card = scan::FindCard(list, key, 0, lastLook);
    return card.open < list.size() ? std::optional<CardSpan>(card) : std::nullopt;
}

std::string CardContent(std::string_view list, const CardSpan& card) {
    std::string_view content = list.substr(card.keyEnd, card.close - card.keyEnd);
    return std::string(strip(content));
}

}  // namespace

std::string_view Car(std::string_view& text) {
    const std::size_t begin = SkipJunk(text, 0);
    if (begin >= text.size()) {
        text = {};
        return {};
    }
    const std::size_t end = ElementEnd(text, begin);
    const std::string_view element = text.substr(begin, end - begin);
    text.remove_prefix(SkipJunk(text, end));
    return element;
}

std::string Car(std::string& text) {
    std::string_view rest = text;
    std::string element(Car(rest));
    text.erase(0, text.size() - rest.size());
    return element;
}

std::string GetId(std::string& card) {
    const auto atom = FirstAtom(card);
    if (!atom) {
        return "";
    }
    std::string id = card.substr(atom->begin, atom->end - atom->begin);
    TakeOut(card, *atom);
    return id;
}

std::string GetId(std::string&& card) {
    return GetId(card);
}

int GetInt(std::string& text, int def) {
    const auto atom = FirstAtom(text);
    if (!atom) {
        return def;
    }
    const auto value =
        ParseInt(std::string_view(text).substr(atom->begin, atom->end - atom->begin));
    if (!value) {
        return def;
    }
    TakeOut(text, *atom);
    return *value;
}

int GetInt(std::string&& text, int def) {
    return GetInt(text, def);
}

double GetDbl(std::string& text, double def) {
    const auto atom = FirstAtom(text);
    if (!atom) {
        return def;
    }
    const auto value =
        ParseDbl(std::string_view(text).substr(atom->begin, atom->end - atom->begin));
    if (!value) {
        return def;
    }
    TakeOut(text, *atom);
    return *value;
}

double GetDbl(std::string&& text, double def) {
    return GetDbl(text, def);
}

std::string GetStr(std::string_view& text, const std::string& def) {
    auto found = FirstString(text);
    if (!found) {
        return def;
    }
    text.remove_prefix(found->second);
    return std::move(found->first);
}

std::string GetStr(std::string& text, const std::string& def) {
    auto found = FirstString(text);
    if (!found) {
        return def;
    }
    text.erase(0, found->second);
    return std::move(found->first);
}

std::string GetStr(std::string&& text, const std::string& def) {
    return GetStr(text, def);
}

std::string FindCrdOf(const std::string& list, const std::string& key) {
    const auto card = FindCard(list, key);
    return card ? CardContent(list, *card) : "";
}

std::string XtractCrdOf(std::string& list, const std::string& key) {
    const auto card = FindCard(list, key);
    if (!card) {
        return "";
    }
    std::string content = CardContent(list, *card);
    list.erase(card->open, card->End(list.size()) - card->open);
    return content;
}

std::string ReplaceList(std::string& list, const std::string& key, const std::string& with) {
    const auto card = FindCard(list, key);
    if (card) {
        list.replace(card->open, card->End(list.size()) - card->open, with);
    }
    return list;
}

std::string& strip(std::string& text) {
    std::string_view view = text;
    strip(view);
    const std::size_t begin = view.data() - text.data();
    text.erase(begin + view.size());
    text.erase(0, begin);
    return text;
}

std::string& strip(std::string& text, std::size_t begin) {
    std::string_view view = std::string_view(text).substr(begin);
    strip(view);
    const std::size_t from = static_cast<std::size_t>(view.data() - text.data());
    text.erase(from + view.size());
    text.erase(begin, from - begin);
    return text;
}

std::string_view& strip(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    AppendQuoted(quoted, text);
    return quoted;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Runs without a character to escape are copied whole; the next quote and the next backslash
    // are each found by one search (memchr), and looked for again only once passed.
    std::size_t quote = text.find('"');
    std::size_t backslash = text.find('\\');
    std::size_t run = 0;
    for (std::size_t at = std::min(quote, backslash); at != std::string_view::npos;
         at = std::min(quote, backslash)) {
        out.append(text.substr(run, at - run));
        out += '\\';
        out += text[at];
        run = at + 1;
        if (at == quote) {
            quote = text.find('"', run);
        } else {
            backslash = text.find('\\', run);
        }
    }
    out.append(text.substr(run));
    out += '"';
}

void AppendUnescaped(std::string& out, std::string_view quoted) {
    if (out.empty()) {
        out.reserve(quoted.size());  // once: appends after it grow the text as usual
    }
    // Runs up to the next backslash are copied whole.
    for (std::size_t at = quoted.find('\\'); at != std::string_view::npos; at = quoted.find('\\')) {
        out.append(quoted.substr(0, at));
        const bool escape =
            at + 1 < quoted.size() && (quoted[at + 1] == '"' || quoted[at + 1] == '\\');
        // An escape gives the character after the backslash; any other backslash stays.
        out += quoted[escape ? at + 1 : at];
        quoted.remove_prefix(escape ? at + 2 : at + 1);
    }
    out.append(quoted);
}

void AppendInt(std::string& out, long long value) {
    if (value >= 0 && value <= 9) {
        out += static_cast<char>('0' + value);  // most numbers of a record are one digit
        return;
    }
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

std::optional<int> IntOf(std::string_view text) {
    const auto atom = FirstAtom(text);
    if (!atom) {
        return std::nullopt;
    }
    return ParseInt(text.substr(atom->begin, atom->end - atom->begin));
}

}  // namespace Scheme
