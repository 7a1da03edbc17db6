// The linear card loops against the straightforward ones, on texts made to trip a search that
// starts part way in: keys joined across a replaced card, strings, comments, unclosed lists.
#include "utils/card_loops.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "reference/card_loops.h"

namespace {

// Each round runs a Scheme loop and its reference counterpart on separate copies of one text with
// the same expansions, and the two results must be equal. The loops rewrite their argument in
// place, so the text is copied again before each run. Expansions remembers which names it has
// given out, so each run also begins with its own call of Fresh. A hand-made table covers known
// traps, random texts widen the search, and the last test states the found cards outright.
const std::string kKey = "Template";

// Names expand to their text once each, as template references do; a repeat gives "".
class Expansions {
public:
    explicit Expansions(std::map<std::string, std::string> texts) : texts(std::move(texts)) {}
    // Clears the names used so far and returns a function that works through this object, so the
    // object must outlive it. A later call resets the earlier function too, so one loop has to
    // finish before the next begins. With A giving "(a (Template A))", the first A puts in a new
    // card and the second gives "", which keeps self-references from growing for ever.
    Scheme::CardExpansion Fresh() {
        used.clear();
        return [this](const std::string& name) {
            // A name without a text also gives "", because operator[] adds an empty entry for it.
            return used.insert(name).second ? texts[name] : std::string();
        };
    }

private:
    std::map<std::string, std::string> texts;
    std::set<std::string> used;
};

struct LoopCase {
    std::string text;
    std::map<std::string, std::string> expansions;
};

// Cases where the text before a replaced card and the text put in its place make a new card.
const std::vector<LoopCase> kCases = {
    {"(Orc (Template A) (Life 1))", {{"A", "(A (Armor 1) (Template B))"}, {"B", "(B (Vision 2))"}}},
    {"((Template A)Template B)", {{"A", ""}, {"B", "(B 1)"}}},
    {"(Templ(Template A) X)", {{"A", "ate B)"}, {"B", "(b)"}}},
    {"( ; note\n(Template A) x)", {{"A", "Template B"}, {"B", "(B)"}}},
    {"\"(Template A)\" (Template A)", {{"A", "(a \"(Template B)\" (Template B))"}, {"B", "(b)"}}},
    {"(Template A) (Template A)", {{"A", "(a (Template A))"}}},
    {"(Template) (Template A)", {{"A", "(a)"}}},
    {"(Template A (Template B)", {{"A", "x"}, {"B", "(y"}}},
    {"(x (Template A)) ; (Template B)\n(Template B)", {{"A", "\"open"}, {"B", "(b)"}}},
    {"(Template A)", {{"A", "(Template"}}},
};

TEST(CardLoops, RewritesAsTheLoopsFromTheFrontDo) {
    for (const LoopCase& c : kCases) {
        Expansions expansions(c.expansions);
        std::string expected = c.text;
        reference::ReplaceEachCard(expected, kKey, expansions.Fresh());
        std::string replaced = c.text;
        Scheme::ReplaceEachCard(replaced, kKey, expansions.Fresh());
        EXPECT_EQ(replaced, expected) << c.text;

        // The replacing loop has changed expected, so the prepending pair starts from the case's
        // text again.
        expected = c.text;
        reference::PrependEachCard(expected, kKey, expansions.Fresh());
        std::string prepended = c.text;
        Scheme::PrependEachCard(prepended, kKey, expansions.Fresh());
        EXPECT_EQ(prepended, expected) << c.text;
    }
}

// Texts of random pieces of list text, and random expansions of the same pieces.
std::string RandomText(std::mt19937& random, int pieces) {
    static constexpr const char* kPieces[] = {"(",   ")",  "(", ")", "Template", "Templ",
                                              "ate", " ",  "A", "B", "C",        "\"",
                                              ";",   "\n", "x", "\\"};
    // Both bounds are included, so the last index is the size less one. Brackets are listed twice
    // and come up more often, while "Templ" next to "ate" forms the key out of two pieces.
    std::uniform_int_distribution<int> pick(0, std::size(kPieces) - 1);
    std::string text;
    for (int i = 0; i < pieces; ++i) {
        text += kPieces[pick(random)];
    }
    return text;
}

TEST(CardLoops, RandomTextsGiveWhatTheLoopsFromTheFrontGive) {
    // The fixed seed repeats the same engine sequence on each run.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(random, 24);
        Expansions expansions({{"A", RandomText(random, 12)},
                               {"B", RandomText(random, 12)},
                               {"C", RandomText(random, 6)}});
        std::string expected = text;
        reference::ReplaceEachCard(expected, kKey, expansions.Fresh());
        std::string replaced = text;
        Scheme::ReplaceEachCard(replaced, kKey, expansions.Fresh());
        ASSERT_EQ(replaced, expected) << text;

        expected = text;
        reference::PrependEachCard(expected, kKey, expansions.Fresh());
        std::string prepended = text;
        Scheme::PrependEachCard(prepended, kKey, expansions.Fresh());
        ASSERT_EQ(prepended, expected) << text;

        // The answers are matched by position, so the repeated "A" needs its content both times
        // and the empty key still takes a place.
        const std::vector<std::string> keys = {"A", "Template", "", "x", "A", "Templ"};
        ASSERT_EQ(Scheme::FindCrdsOf(text, keys), reference::FindCrdsOf(text, keys)) << text;
    }
}

TEST(CardLoops, FindsTheFirstCardOfEveryKeyAtAnyDepth) {
    const std::string list =
        "(W (Plain 1.0) (Temple (Well 3) 2.0) \"(Cave 9)\" (Plain 5)) ; (Cave 4)";
    // Plain gives 1.0, the earlier of its two cards, and Well is found inside Temple. Both Cave
    // cards are hidden, one in a string and one in a comment, so that key gives "".
    EXPECT_EQ(
        Scheme::FindCrdsOf(list, {"Plain", "Well", "Cave", "Temple", "", "W"}),
        (std::vector<std::string>{"1.0", "3", "", "(Well 3) 2.0", "",
                                  "(Plain 1.0) (Temple (Well 3) 2.0) \"(Cave 9)\" (Plain 5)"}));
}

}  // namespace
