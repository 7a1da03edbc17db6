// Tests of the list text operations against what the readers of records and templates rely on.
#include "utils/scheme.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One call of Car: the text passed in, the element it returns and what it leaves in its argument.
struct CarCase {
    std::string text;
    std::string element;
    std::string rest;
};

// Blanks, comments and stray closing parentheses go on both sides of the element, so the rest
// begins at the next one. In "; comment (x)\n(a) ; trailing\n" the first comment ends at its line
// end, (a) is returned and the second comment goes with it, leaving nothing. In "a;b" the
// semicolon ends the atom and the b is part of a comment.
TEST(SchemeCar, TakesTheFirstElementAndTheJunkAroundIt) {
    const std::vector<CarCase> cases = {
        {"\t(Orc 10)\n\t(Goblin 5)\n", "(Orc 10)", "(Goblin 5)\n"},
        {"  atom rest", "atom", "rest"},
        {R"("a \" b" x)", R"("a \" b")", "x"},
        {"(a (b \")\") c) d", "(a (b \")\") c)", "d"},
        {") ) x", "x", ""},
        {"; comment (x)\n(a) ; trailing\n", "(a)", ""},
        {"a;b", "a", ""},
        {"(a 1)\r\n(b 2)\r\n", "(a 1)", "(b 2)\r\n"},
        {"(a (b", "(a (b", ""},  // an unterminated list runs to the end
        {"\"open", "\"open", ""},
        {"", "", ""},
        {" \t\r\n ", "", ""},
        {")", "", ""},
    };
    for (const CarCase& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Scheme::Car(text), c.element) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        // The view overload narrows the view and leaves the characters alone, so it can look
        // straight into c.text, while the string overload needs a copy to cut down.
        std::string_view view = c.text;
        EXPECT_EQ(Scheme::Car(view), c.element) << c.text;
        EXPECT_EQ(view, c.rest) << c.text;
    }
}

// These loops test only for an empty text, which works because Car removes the junk after an
// element too. If " ; last\n" stayed behind after Troll, one more round would add an empty
// element.
TEST(SchemeCar, LoopOverACombinationEndsAfterTheLastEntry) {
    const std::string combination = "(Orc 10)\n\t(Goblin 5) Troll ; last\n";
    std::vector<std::string> fromString;
    for (std::string text = combination; !text.empty();) {
        fromString.push_back(Scheme::Car(text));
    }
    std::vector<std::string> fromView;
    for (std::string_view view = combination; !view.empty();) {
        fromView.emplace_back(Scheme::Car(view));
    }
    const std::vector<std::string> expected = {"(Orc 10)", "(Goblin 5)", "Troll"};
    EXPECT_EQ(fromString, expected);
    EXPECT_EQ(fromView, expected);
}

// The name is cut out from inside the list and the parentheses stay, so "(Orc 10)" becomes "(10)"
// and GetDbl can read the number through the opening parenthesis. A bare name leaves an empty
// text, for which the number falls back to the default.
TEST(SchemeGetId, TakesTheNameAndLeavesTheNumber) {
    std::string entry = "(Orc 10)";
    EXPECT_EQ(Scheme::GetId(entry), "Orc");
    EXPECT_EQ(entry, "(10)");
    EXPECT_EQ(Scheme::GetDbl(entry, 0.0), 10.0);

    std::string bare = "Troll";
    EXPECT_EQ(Scheme::GetId(bare), "Troll");
    EXPECT_EQ(bare, "");
    EXPECT_EQ(Scheme::GetDbl(bare, 0.0), 0.0);

    // Opening parentheses are passed at any depth seen here: the name comes from the inner list,
    // whose empty pair remains.
    std::string nested = "((Orc) 1)";
    EXPECT_EQ(Scheme::GetId(nested), "Orc");
    EXPECT_EQ(nested, "(() 1)");

    // A quoted string is no name. When there is none, the text stays as it was, even its blanks,
    // so a caller can still read it in another way.
    for (std::string noName : {"(\"Orc\" 1)", "()", "", "  "}) {
        const std::string before = noName;
        EXPECT_EQ(Scheme::GetId(noName), "") << before;
        EXPECT_EQ(noName, before);
    }
}

// Each call takes the next number out of the list, so the order of the calls decides which is the
// x, y or z value. Once only "()" is left, the default comes back and the text no longer changes.
TEST(SchemeGetInt, ReadsTheSizeElementOfTheWorldRecord) {
    std::string size = "(20 20 5)";
    EXPECT_EQ(Scheme::GetInt(size, 0), 20);
    EXPECT_EQ(Scheme::GetInt(size, 0), 20);
    EXPECT_EQ(Scheme::GetInt(size, 0), 5);
    EXPECT_EQ(Scheme::GetInt(size, -1), -1);
    EXPECT_EQ(size, "()");

    // FindCrdOf gives the content without key and parentheses, here "4 7 3", so reading all the
    // numbers ends in an empty text and not in "()".
    std::string coord = Scheme::FindCrdOf("((Coord 4 7 3)(Type 2))", "Coord");
    EXPECT_EQ(Scheme::GetInt(coord, 0), 4);
    EXPECT_EQ(Scheme::GetInt(coord, 0), 7);
    EXPECT_EQ(Scheme::GetInt(coord, 0), 3);
    EXPECT_EQ(coord, "");
    EXPECT_EQ(Scheme::GetInt(Scheme::FindCrdOf("((Coord 4 7 3)(Type 2))", "Type"), 0), 2);
}

// Where the default is expected, rest equals text: a failed read must take nothing away.
struct IntCase {
    std::string text;
    int expected;
    std::string rest;
};

// The number must be the whole element: "12abc" gives the default and stays in place instead of
// yielding 12. A whole number out of range is still a number, so 2147483648 is taken and becomes
// the largest int. Blanks and comments before the number go with it, as do the blanks after it.
TEST(SchemeGetInt, TakesOnlyAWholeNumberAndClamps) {
    // No case holds -99 as a number, so the default cannot be mistaken for a value that was read.
    constexpr int def = -99;
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    const std::vector<IntCase> cases = {
        {"42", 42, ""},
        {"+7 x", 7, "x"},
        {" ; note\n 8 9", 8, "9"},
        {"-13)", -13, ")"},
        {"007", 7, ""},
        {"2147483647", max, ""},
        {"2147483648", max, ""},
        {"99999999999999999999999", max, ""},
        {"-2147483648", min, ""},
        {"-2147483649", min, ""},
        {"12abc", def, "12abc"},
        {"1.5", def, "1.5"},
        {"1e3", def, "1e3"},
        {"abc 5", def, "abc 5"},
        {"\"5\"", def, "\"5\""},
        {"(Coord 4)", def, "(Coord 4)"},
        {"-", def, "-"},
        {"+", def, "+"},
        {"", def, ""},
    };
    for (const IntCase& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Scheme::GetInt(text, def), c.expected) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// There is no rest here, since the test appends the same " rest" to each text.
struct DblCase {
    std::string text;
    double expected;
};

// Too large a number becomes the largest finite double of its sign and too small a one becomes 0;
// both count as read, so the default -7 does not appear and the element is removed.
TEST(SchemeGetDbl, ReadsDecimalNumbers) {
    constexpr double max = std::numeric_limits<double>::max();
    const std::vector<DblCase> cases = {
        {"10", 10.0},      {"-0.5", -0.5},  {"+2.25", 2.25},      {"1e3", 1000.0},
        {"2.5E-2", 0.025}, {".5", 0.5},     {"5.", 5.0},          {"1e999", max},
        {"-1e999", -max},  {"1e-999", 0.0}, {"0.0001e-400", 0.0}, {"12345e-5", 0.12345},
    };
    for (const DblCase& c : cases) {
        std::string text = c.text + " rest";
        EXPECT_EQ(Scheme::GetDbl(text, -7.0), c.expected) << c.text;
        EXPECT_EQ(text, "rest") << c.text;
    }
    // An unfinished exponent, a lone point, a hexadecimal number, a decimal comma and the words
    // for infinity and not-a-number are refused as a whole; no leading part such as the 1 of "1e"
    // is taken.
    for (const std::string notNumber : {"inf", "nan", "-inf", "1e", ".", "0x10", "1,5", "e5", ""}) {
        std::string text = notNumber;
        EXPECT_EQ(Scheme::GetDbl(text, -7.0), -7.0) << notNumber;
        EXPECT_EQ(text, notNumber);
    }
}

// The quoting of a string element, one character at a time.
std::string QuotedOneByOne(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Only the quote and the backslash get a backslash before them; line ends, semicolons and
        // parentheses stand as they are within the quotes.
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Quote is compared with the slow version above and its result is then read back, so a mistake
// that Quote and GetStr shared would still show. The texts mix runs of escaped characters, escapes
// at either end and characters that mean something outside a string.
TEST(SchemeGetStr, ReadsBackWhatQuoteWrites) {
    EXPECT_EQ(Scheme::Quote(R"(a"b\c)"), R"("a\"b\\c")");
    const std::vector<std::string> texts = {
        R"("\"\\\"""\x\)",
        R"(a\\\b"c""d\"e)",
        "",
        "plain",
        R"(with "quotes")",
        R"(back\slash)",
        "trailing\\",
        R"(\")",
        "semi;colon (paren) )",
        "line\r\nbreak",
        R"(<E id="12">a &amp; b</E>)",
    };
    for (const std::string& original : texts) {
        const std::string quoted = Scheme::Quote(original);
        EXPECT_EQ(quoted, QuotedOneByOne(original));
        // The blanks added here must go together with the string, otherwise a loop over a list of
        // strings would not end on an empty text.
        std::string text = quoted + "\n\t";
        EXPECT_EQ(Scheme::GetStr(text, "def"), original);
        EXPECT_EQ(text, "");
        std::string_view view = quoted;
        EXPECT_EQ(Scheme::GetStr(view, "def"), original);
        EXPECT_EQ(view, "");
    }
}

// Such a loop is right only for a list made of strings alone: GetStr leaves any other element
// where it is, and the text would never become empty.
TEST(SchemeGetStr, TakesTheStringsOfALogListInOrder) {
    const std::string content = "\"newest \\\"one\\\"\"\n\t\t\t\"older\" ; note\n\t\t\t\"oldest\"";
    const std::vector<std::string> expected = {"newest \"one\"", "older", "oldest"};
    std::vector<std::string> fromString;
    for (std::string text = content; !text.empty();) {
        fromString.push_back(Scheme::GetStr(text, ""));
    }
    std::vector<std::string> fromView;
    for (std::string_view view = content; !view.empty();) {
        fromView.push_back(Scheme::GetStr(view, ""));
    }
    EXPECT_EQ(fromString, expected);
    EXPECT_EQ(fromView, expected);
}

// Nothing is taken when the next element is not a string, so the caller can try another reader on
// it. A string further on, as in "atom \"x\"", is not searched for.
TEST(SchemeGetStr, GivesTheDefaultForAnythingButAString) {
    for (std::string text : {"atom \"x\"", "(\"x\")", "", "  ", "12"}) {
        const std::string before = text;
        EXPECT_EQ(Scheme::GetStr(text, "def"), "def") << before;
        EXPECT_EQ(text, before);
    }
    EXPECT_EQ(Scheme::GetStr(std::string(R"("a\nb")"), ""), R"(a\nb)");  // no such escape
    // A string without its closing quote runs to the end of the text and counts as a string, so
    // the default is not used.
    EXPECT_EQ(Scheme::GetStr(std::string("\"open"), ""), "open");
}

// An empty content stands both for a card that was not found and for one that holds only its key;
// FindCrdOf does not tell them apart.
struct CardCase {
    std::string list;
    std::string key;
    std::string content;
};

// The search follows the order of the text and goes down into nested lists, so "(a (b (Key 1))
// (Key 2))" gives 1 although the other card is less deep. Strings and comments are passed over,
// which is why the card inside the description is not found. The key must match in full and in
// case, and an empty key finds nothing.
TEST(SchemeFindCrdOf, FindsTheFirstCardByExactKey) {
    const std::vector<CardCase> cases = {
        {"(Coord 4 7 3)", "Coord", "4 7 3"},
        {"((Coord 4 7 3)(Type 2))", "Type", "2"},
        {"(IDStr \"Orc\") (ID 12)", "ID", "12"},
        {"(IDStr \"Orc\") (ID 12)", "IDStr", "\"Orc\""},
        {"(Attack 2 (Dice 6))", "Attack", "2 (Dice 6)"},
        {"(Attack 2 (Dice 6))", "Dice", "6"},
        {"(a (b (Key 1)) (Key 2))", "Key", "1"},
        {"(Key 1) (x (Key 2))", "Key", "1"},
        {"(Description \"(Key 9)\") (Key 3)", "Key", "3"},
        {"; (Key 1)\n(Key 2)", "Key", "2"},
        {"( Key\r\n 5 \r\n)", "Key", "5"},
        {"(Key 1", "Key", "1"},
        {"(key 1)", "Key", ""},
        {"(Keys 1)", "Key", ""},
        {"(Key)", "Key", ""},
        {"Key 1", "Key", ""},
        {"(\"Key\" 1)", "Key", ""},
        {"", "Key", ""},
        {"(Key 1)", "", ""},
    };
    for (const CardCase& c : cases) {
        EXPECT_EQ(Scheme::FindCrdOf(c.list, c.key), c.content) << c.list << " / " << c.key;
    }
}

// Unlike FindCrdOf, this takes the card out of the text; the list around it stays as "()". A call
// that finds nothing returns an empty string and changes nothing, so repeated calls can stop
// there.
TEST(SchemeXtractCrdOf, TakesNestedProfilesOutOneByOne) {
    std::string text = "(CurLP 7)\n\t\t\t((Profile (CurLP 2)(maxLP 1)(dodge 1)))";
    EXPECT_EQ(Scheme::XtractCrdOf(text, "Profile"), "(CurLP 2)(maxLP 1)(dodge 1)");
    EXPECT_EQ(text, "(CurLP 7)\n\t\t\t()");
    EXPECT_EQ(Scheme::XtractCrdOf(text, "Profile"), "");
    EXPECT_EQ(text, "(CurLP 7)\n\t\t\t()");
    EXPECT_EQ(Scheme::GetInt(Scheme::FindCrdOf(text, "CurLP"), 0), 7);

    // Grandchildren travel inside their parent's content.
    std::string tree = "(Profile (CurLP 1) (Profile (CurLP 2))) (Profile (CurLP 3))";
    // The outer card leaves with everything in it, so the second call gives the sibling with CurLP
    // 3 and not the inner profile with 2. The blank between the two cards is all that remains.
    EXPECT_EQ(Scheme::XtractCrdOf(tree, "Profile"), "(CurLP 1) (Profile (CurLP 2))");
    EXPECT_EQ(Scheme::XtractCrdOf(tree, "Profile"), "(CurLP 3)");
    EXPECT_EQ(Scheme::XtractCrdOf(tree, "Profile"), "");
    EXPECT_EQ(tree, " ");
}

// Reading with FindCrdOf leaves the entry whole, while taking the position out removes just that
// card: the blanks after it and the other cards stay untouched.
TEST(SchemeXtractCrdOf, TakesThePositionOutOfAnActorEntry) {
    std::string entry = "(IDStr \"Orc\") (ID 12)(Position 4 7 3)\t\t\n(Profile (CurLP 7))";
    EXPECT_EQ(Scheme::GetInt(Scheme::FindCrdOf(entry, "ID"), 0), 12);
    EXPECT_EQ(Scheme::GetStr(Scheme::FindCrdOf(entry, "IDStr"), ""), "Orc");
    std::string position = Scheme::XtractCrdOf(entry, "Position");
    EXPECT_EQ(Scheme::GetInt(position, 0), 4);
    EXPECT_EQ(Scheme::GetInt(position, 0), 7);
    EXPECT_EQ(Scheme::GetInt(position, 0), 3);
    EXPECT_EQ(entry, "(IDStr \"Orc\") (ID 12)\t\t\n(Profile (CurLP 7))");

    // A card that is never closed reaches to the end of the text and is removed up to there, with
    // the blank before it kept.
    std::string unterminated = "(a) (Template Hero";
    EXPECT_EQ(Scheme::XtractCrdOf(unterminated, "Template"), "Hero");
    EXPECT_EQ(unterminated, "(a) ");
}

// The argument itself is changed and the new text is returned as well. The replacement goes in as
// it is, with its own parentheses, and only the first match is replaced: the second Template can
// still be found afterwards.
TEST(SchemeReplaceList, ReplacesTheFirstCardInPlace) {
    std::string text = "(Description \"d\") (Template Orc) (Vision 2) (Template Big)";
    const std::string result = Scheme::ReplaceList(text, "Template", "(LifePoints 9)");
    EXPECT_EQ(text, "(Description \"d\") (LifePoints 9) (Vision 2) (Template Big)");
    EXPECT_EQ(result, text);
    EXPECT_EQ(Scheme::FindCrdOf(text, "Template"), "Big");

    // An empty replacement deletes the card.
    std::string whole = "(Template X)";
    EXPECT_EQ(Scheme::ReplaceList(whole, "Template", ""), "");

    std::string without = "(Vision 2) (Templates X)";
    EXPECT_EQ(Scheme::ReplaceList(without, "Template", "(x)"), "(Vision 2) (Templates X)");
}

TEST(SchemeStrip, RemovesBlanksAtBothEnds) {
    for (const auto& [text, stripped] : std::vector<std::pair<std::string, std::string>>{
             {" \t\r\n a b \r\n", "a b"}, {"ab", "ab"}, {"", ""}, {" \r\n\t ", ""}}) {
        std::string s = text;
        // The string version works in place and returns its argument, not a copy; the equal
        // addresses show it.
        EXPECT_EQ(&Scheme::strip(s), &s);
        EXPECT_EQ(s, stripped);
        std::string_view v = text;
        EXPECT_EQ(Scheme::strip(v), stripped);
    }
}

}  // namespace
