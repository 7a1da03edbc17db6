// The bundled content files checked against each other: the mistakes the game itself takes
// silently (a misspelt template, gear that crumbles after one turn, a place without a
// description) fail here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "utils/list_inf.h"
#include "utils/scheme.h"

namespace {

const char* const kProfileKeys[] = {"Vision",   "Attack",     "Damage",   "Dodging",
                                    "Regenate", "LifePoints", "Qualifier"};

struct Entry {
    std::string name;
    std::string text;  // the entry after its name
};

ListInf LoadBundled(const std::string& name) {
    ListInf file;
    EXPECT_TRUE(file.Load((std::string(DROVA_BUNDLED_CFG) + "/" + name).c_str())) << name;
    return file;
}

// The entries of a combination, each with its name taken off.
std::vector<Entry> Entries(const ListInf& file, const std::string& combination) {
    std::vector<Entry> entries;
    std::string text = file.FindComb(combination);
    for (std::string entry = Scheme::Car(text); !entry.empty(); entry = Scheme::Car(text)) {
        std::string name = Scheme::GetId(entry);
        entries.push_back({name, entry});
    }
    return entries;
}

std::set<std::string> Names(const std::vector<Entry>& entries) {
    std::set<std::string> names;
    for (const Entry& entry : entries) {
        names.insert(entry.name);
    }
    return names;
}

std::map<std::string, std::string> ByName(const std::vector<Entry>& entries) {
    std::map<std::string, std::string> texts;
    for (const Entry& entry : entries) {
        texts.emplace(entry.name, entry.text);
    }
    return texts;
}

double Weight(Entry entry) {
    return Scheme::GetDbl(entry.text, 0.0);
}

int Number(const std::string& text, const std::string& key) {
    return Scheme::GetInt(Scheme::FindCrdOf(text, key), 0);
}

bool HasProfile(const std::string& text) {
    for (const char* key : kProfileKeys) {
        if (!Scheme::FindCrdOf(text, key).empty()) {
            return true;
        }
    }
    return false;
}

int ActionCredit(const std::string& text) {
    return Scheme::GetInt(Scheme::FindCrdOf(text, "ActionCredit"), 6);
}

// Only three-sided regeneration dice heal, so every (Regenate n) of the content has (Dice 3).
void ExpectThreeSidedRegeneration(const std::string& name, const std::string& text) {
    const std::string regenerate = Scheme::FindCrdOf(text, "Regenate");
    if (!regenerate.empty()) {
        EXPECT_EQ(Number(regenerate, "Dice"), 3) << name << " would never heal";
    }
}

std::string DescriptionOf(const std::string& text) {
    return Scheme::GetStr(Scheme::FindCrdOf(text, "Description"), "");
}

// Every (Template name) of a text, in order.
std::vector<std::string> TemplateRefs(std::string text) {
    std::vector<std::string> refs;
    for (std::string ref = Scheme::XtractCrdOf(text, "Template"); !ref.empty();
         ref = Scheme::XtractCrdOf(text, "Template")) {
        refs.push_back(Scheme::GetId(ref));
    }
    return refs;
}

// A carried piece lasts only while it has life points of its own, and must not bring a
// Description that would take the place of its bearer's.
void ExpectLastingPiece(const Entry& piece) {
    if (HasProfile(piece.text)) {
        EXPECT_GE(Number(piece.text, "LifePoints"), 2) << piece.name << " crumbles after a turn";
    }
    EXPECT_TRUE(Scheme::FindCrdOf(piece.text, "Description").empty()) << piece.name;
    ExpectThreeSidedRegeneration(piece.name, piece.text);
}

TEST(BundledAreas, EveryPlaceTypeHasADescriptionAndPlainCellsDominate) {
    const ListInf area = LoadBundled("Area.cfg");
    const std::vector<Entry> cards = Entries(area, "Templates");
    const std::vector<Entry> weights = Entries(area, "SpecialPlaceTypes");
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(Names(cards), Names(weights));
    EXPECT_EQ(Names(cards).size(), cards.size()) << "a place type named twice";

    double special = 0;
    int specialTypes = 0;
    for (std::size_t i = 1; i < weights.size(); ++i) {
        special += Weight(weights[i]);
        specialTypes += Weight(weights[i]) > 0 ? 1 : 0;
    }
    EXPECT_GE(specialTypes, 6);
    // The first type is the plain cell: far more cells stay plain than become special.
    EXPECT_GT(Weight(weights.front()), 10 * special);
    for (const Entry& card : cards) {
        EXPECT_FALSE(DescriptionOf(card.text).empty()) << card.name;
    }
}

TEST(BundledBots, EveryCreatureIsDescribedAndMadeOfExistingLastingPieces) {
    const ListInf bots = LoadBundled("bots.cfg");
    const std::vector<Entry> types = Entries(bots, "Bots");
    const std::vector<Entry> pieces = Entries(bots, "Templates");
    const std::set<std::string> pieceNames = Names(pieces);
    EXPECT_GE(types.size(), 8u);
    EXPECT_EQ(Names(pieces).size(), pieces.size()) << "a template named twice";

    for (const Entry& type : types) {
        SCOPED_TRACE(type.name);
        EXPECT_GT(Weight(type), 0.0);
        const std::string creature = bots.FindComb(type.name);
        EXPECT_FALSE(DescriptionOf(creature).empty());
        // The creature's own lists come first: they give its life and its sight.
        EXPECT_GE(Number(creature, "LifePoints"), 2);
        // A creature sees and hunts (vision 2 or more) and can fight what it catches, or is
        // a blind grazer (vision 0); vision 1 sees only the level above, never its own.
        const int vision = Number(creature, "Vision");
        EXPECT_NE(vision, 1);
        if (vision > 0) {
            EXPECT_GE(ActionCredit(creature), 4) << "a hunter that can never fight";
        }
        ExpectThreeSidedRegeneration(type.name, creature);
        for (const std::string& ref : TemplateRefs(creature)) {
            EXPECT_TRUE(pieceNames.count(ref)) << "no template " << ref;
        }
    }
    for (const Entry& piece : pieces) {
        ExpectLastingPiece(piece);
    }
}

TEST(BundledBots, SpecialTemplatesExistAndMostAddAQualifier) {
    const ListInf bots = LoadBundled("bots.cfg");
    const std::vector<Entry> specials = Entries(bots, "SpecialTemplates");
    const std::map<std::string, std::string> pieces = ByName(Entries(bots, "Templates"));
    int qualified = 0;
    for (const Entry& special : specials) {
        EXPECT_GT(Weight(special), 0.0) << special.name;
        const auto piece = pieces.find(special.name);
        ASSERT_NE(piece, pieces.end()) << "no template " << special.name;
        qualified +=
            Scheme::GetStr(Scheme::FindCrdOf(piece->second, "Qualifier"), "").empty() ? 0 : 1;
    }
    EXPECT_GE(qualified, 4);
}

TEST(BundledPlayers, EveryPlayerTypeNamesItsGearThenABody) {
    const ListInf player = LoadBundled("player.cfg");
    const std::vector<Entry> types = Entries(player, "PlayerType");
    const std::vector<Entry> pieces = Entries(player, "Templates");
    const std::map<std::string, std::string> pieceTexts = ByName(pieces);
    EXPECT_GE(types.size(), 3u);
    for (const Entry& type : types) {
        SCOPED_TRACE(type.name);
        const std::string description = player.FindComb(type.name);
        EXPECT_FALSE(DescriptionOf(description).empty());
        const std::vector<std::string> refs = TemplateRefs(description);
        ASSERT_FALSE(refs.empty());
        for (const std::string& ref : refs) {
            EXPECT_TRUE(pieceTexts.count(ref)) << "no template " << ref;
        }
        // The last template named goes in front of all others: it is the body, and its own
        // regeneration die is the one every three-sided regeneration die of the gear rolls.
        const std::string body = pieceTexts.count(refs.back()) ? pieceTexts.at(refs.back()) : "";
        EXPECT_GE(Number(body, "LifePoints"), 10);
        EXPECT_GE(Number(body, "Vision"), 2);
        EXPECT_GE(Number(body, "Regenate"), 1);
    }
    for (const Entry& piece : pieces) {
        ExpectLastingPiece(piece);
    }
}

}  // namespace
