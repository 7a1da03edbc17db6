// The one-scan save reader held against the straightforward one (tests/support/reference): the
// same lists, entries and stored IDs, and the same refusals, for saves of seeded play and for
// damaged and hand-made texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/main_game.h"
#include "game/save_file.h"
#include "game_fixture.h"
#include "reference/save_reader.h"
#include "utils/list_inf.h"
#include "utils/list_scan.h"
#include "utils/scheme.h"

namespace {

// The elements of a list's text as Car takes them off one by one.
std::vector<std::string> CarElements(std::string list) {
    std::vector<std::string> elements;
    for (std::string element = Scheme::Car(list); !element.empty(); element = Scheme::Car(list)) {
        elements.push_back(element);
    }
    return elements;
}

std::vector<std::string> Texts(const std::vector<ListInf::Element>& elements) {
    std::vector<std::string> texts;
    for (const ListInf::Element& element : elements) {
        texts.emplace_back(element.text);
    }
    return texts;
}

std::vector<std::pair<std::string, int>> Bots(const SavedCreatures& saved) {
    std::vector<std::pair<std::string, int>> bots;
    for (const SavedCreature& bot : saved.bots) {
        bots.emplace_back(std::string(bot.entry), bot.id);
    }
    return bots;
}

// Both readers on text, with the load noting the ID cards and without.
void ExpectSameRead(const std::string& text) {
    SCOPED_TRACE(text.size() < 400 ? text : text.substr(0, 400) + "...");
    const reference::ReadSave expected = reference::ReadSaveText(text);
    ListInf marked;
    marked.MarkCards("ID");
    ListInf plain;
    ASSERT_EQ(marked.LoadText(text), expected.loaded);
    ASSERT_EQ(plain.LoadText(text), expected.loaded);
    if (!expected.loaded) {
        return;
    }
    for (const auto& [key, elements] : expected.combs) {
        EXPECT_EQ(marked.FindComb(key), elements) << key;
        EXPECT_EQ(Texts(marked.Elements(key)), CarElements(elements)) << key;
    }
    EXPECT_TRUE(marked.Elements("NoSuchList").empty());
    for (const ListInf* file : {&marked, &plain}) {
        const SavedCreatures saved = SavedCreaturesOf(*file);
        EXPECT_EQ(saved.player.entry, expected.player);
        EXPECT_EQ(saved.player.id, expected.playerId);
        EXPECT_EQ(Bots(saved), expected.bots);
    }
}

// Small deterministic draws for the damage done to a text.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state(seed) {}
    std::size_t Below(std::size_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % n);
    }

private:
    std::uint64_t state;
};

// text with one piece taken out or put in where draws chooses: the characters and cards that
// change what a reader finds.
std::string Damaged(std::string text, Draws& draws) {
    static const std::vector<std::string> pieces = {
        "(",         ")",          "\"",         "\\",     ";",
        "\n",        " ",          "x",          "(ID 7)", "(ID",
        "((ID -3))", "; (ID 9)\n", "\"(ID 8)\"", "(Bots",  "(Player (ID 2000000000))"};
    const std::size_t at = draws.Below(text.size() + 1);
    if (draws.Below(3) == 0 && at < text.size()) {
        text.erase(at, 1 + draws.Below(4));
    } else {
        text.insert(at, pieces[draws.Below(pieces.size())]);
    }
    return text;
}

// Every text of up to 9 characters of a, '\' and '"' after an opening '"': the quotes are found
// by memchr and the backslashes before them counted, which must close where a look at every
// character closes.
TEST(SaveReaderCases, AStringClosesWhereALookAtEveryCharacterClosesIt) {
    const std::string alphabet = "a\\\"";
    for (std::size_t length = 0; length <= 9; ++length) {
        std::vector<std::size_t> digits(length, 0);
        for (bool more = true; more;) {
            std::string text = "\"";
            for (const std::size_t digit : digits) {
                text += alphabet[digit];
            }
            ASSERT_EQ(Scheme::scan::StringClose(text, 0), reference::StringClose(text, 0)) << text;
            more = false;
            for (std::size_t i = 0; i < length && !more; ++i) {
                more = ++digits[i] < alphabet.size();
                if (!more) {
                    digits[i] = 0;
                }
            }
        }
    }
}

using SaveReaderTest = GameFixture;

TEST_F(SaveReaderTest, SavesOfSeededPlayAndTheirDamagedCopiesReadTheSame) {
    for (const int seed : {3, 17}) {
        WriteSettings("Hero", seed);
        NewGame();
        for (int turn = 0; turn < 12; ++turn) {
            theGame.RunTurn();
        }
        const std::string save = SaveText();
        ExpectSameRead(save);
        Draws draws(static_cast<std::uint64_t>(seed));
        for (int copy = 0; copy < 150; ++copy) {
            std::string damaged = Damaged(save, draws);
            if (copy % 3 == 0) {
                damaged = Damaged(damaged, draws);
            }
            ExpectSameRead(damaged);
        }
    }
}

TEST(SaveReaderCases, HandMadeTextsReadTheSame) {
    const std::string deep =
        std::string(ListInf::kMostDepth, '(') + "Bots" + std::string(ListInf::kMostDepth, ')');
    const std::string tooDeep = "(" + deep + ")";
    const std::vector<std::string> cases = {
        "",
        "(Workarea (2 2 4))",
        "(Player (ID 5) (ID 6)) (Bots ((ID 7)) ((IDStr \"a\") (ID 8 9)) (ID 10))",
        // atoms, strings and lists among the bots, a bot without an ID, an ID inside its own card
        "(Bots orc \"elf\" () ((Position 1 2 3)) (((ID 4))) ((ID (ID 5))) (ID))",
        // the ID card behind a comment and blanks, keys that only begin with ID, IDs in strings
        "(Bots ( ; note\n ID 3) ((IDStr \"(ID 4)\") (IDx 5) (ID\t6)) ((\"ID\" 7) (ID 8)))",
        // lists without a key, a second list of a key, a key that is a string
        "((Bots (ID 1))) (\"Bots\" ((ID 2))) (Bots ((ID 3))) (Bots ((ID 4)))",
        // escapes: an escaped quote, an escaped backslash before the closing quote
        "(Bots ((IDStr \"a\\\"b\") (ID 1)) ((IDStr \"c\\\\\") (ID 2)) ((IDStr \"\\\\\\\"\") (ID "
        "3)))",
        "(Player (ID 2000000000)) (Bots ((ID 1000000001)) ((ID 1000000000)))",
        "(Bots ((ID 1)) ; ) a comment with a paren\n ((ID 2)))",
        // refused: an open string, an open list, a stray ")", too deep a nesting
        "(Bots ((IDStr \"a)))",
        "(Bots ((ID 1))",
        "(Bots)) (Player)",
        "(Bots \"\\\")",
        deep,
        tooDeep,
    };
    for (const std::string& text : cases) {
        ExpectSameRead(text);
    }
}

}  // namespace
