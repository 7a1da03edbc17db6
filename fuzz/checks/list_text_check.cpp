// The list text check: Load, then Car, GetId, GetInt, GetDbl, GetStr, FindCrdOf, XtractCrdOf and
// ReplaceList over what loaded, with the properties their callers rely on.
#include <cmath>
#include <string>
#include <string_view>

#include "checks.h"
#include "utils/list_inf.h"
#include "utils/scheme.h"

namespace {

// Enough elements to reach every kind of text; the rest adds time, not coverage.
constexpr int kMostElements = 64;

// A number or string reader that gives its default must leave the text as it was.
std::string CheckReaders(const std::string& element) {
    std::string a = element;
    std::string b = element;
    if (Scheme::GetInt(a, 1) == 1 && Scheme::GetInt(b, 2) == 2 && (a != element || b != element)) {
        return "GetInt gave its default but changed the text";
    }
    a = element;
    b = element;
    const double first = Scheme::GetDbl(a, 1.5);
    const double second = Scheme::GetDbl(b, 2.5);
    if (!std::isfinite(first) || !std::isfinite(second)) {
        return "GetDbl gave a number that is not finite";
    }
    if (first == 1.5 && second == 2.5 && (a != element || b != element)) {
        return "GetDbl gave its default but changed the text";
    }
    a = element;
    b = element;
    if (Scheme::GetStr(a, "\x01") == "\x01" && Scheme::GetStr(b, "\x02") == "\x02" &&
        (a != element || b != element)) {
        return "GetStr gave its default but changed the text";
    }
    std::string quoted = Scheme::Quote(element);
    if (Scheme::GetStr(quoted, "\x01") != element || !quoted.empty()) {
        return "GetStr does not read back what Quote wrote";
    }
    return "";
}

// FindCrdOf, XtractCrdOf and ReplaceList agree on which card a key heads.
std::string CheckCards(const std::string& element, bool balanced) {
    std::string id = element;
    const std::string key = Scheme::GetId(id);
    if (key.empty()) {
        return "";
    }
    const std::string found = Scheme::FindCrdOf(element, key);
    std::string rest = element;
    if (Scheme::XtractCrdOf(rest, key) != found) {
        return "XtractCrdOf and FindCrdOf give different cards for " + key;
    }
    std::string list = element;
    const std::string replaced = Scheme::ReplaceList(list, key, "(" + key + " 7 \"r\")");
    if (balanced && replaced != element && Scheme::FindCrdOf(replaced, key) != "7 \"r\"") {
        return "FindCrdOf does not find the card ReplaceList put in for " + key;
    }
    return "";
}

std::string CheckElement(const std::string& element, bool balanced) {
    if (std::string problem = CheckReaders(element); !problem.empty()) {
        return problem;
    }
    return CheckCards(element, balanced);
}

}  // namespace

std::string CheckListText(std::string_view input, Depth /*depth*/) {
    ListInf file;
    const bool balanced = file.LoadText(std::string(input));
    std::string rest(input);
    std::string_view view = input;
    for (int count = 0; !rest.empty(); ++count) {
        const std::size_t before = rest.size();
        const std::string element = Scheme::Car(rest);
        if (rest.size() >= before) {
            return "Car took nothing off a text that is not empty";
        }
        if (Scheme::Car(view) != element || view.size() != rest.size()) {
            return "Car over a view and over a string disagree";
        }
        if (count >= kMostElements) {
            continue;
        }
        std::string card = element;
        const std::string key = Scheme::GetId(card);
        const std::string comb = key.empty() ? "" : file.FindComb(key);
        if (!balanced && !comb.empty()) {
            return "a text that did not load gives combinations";
        }
        // A loaded combination is the element without its comments: balanced, as callers see it.
        const std::string checked =
            balanced && !key.empty() ? "(" + key + " " + comb + ")" : element;
        if (std::string problem = CheckElement(checked, balanced); !problem.empty()) {
            return problem;
        }
    }
    return "";
}
