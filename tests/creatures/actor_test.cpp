// Tests of Actor, Player and Bot: template reading, turns, moving, damage and names.
#include "creatures/actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "game/main_game.h"
#include "lifetime_guard.h"
#include "reference/log_entries.h"
#include "reference/rolls.h"
#include "utils/list_inf.h"
#include "utils/scheme.h"
#include "world/area.h"
#include "world/die.h"
#include "world/drovanek.h"

namespace {

// A 10 x 10 x 5 grid to stand in and an empty dice table; both emptied afterwards.
class ActorTest : public ::testing::Test {
protected:
    // If this fails, googletest skips the test body, so no test runs on a grid other than the one
    // its coordinates assume.
    void SetUp() override {
        ListInf save;
        ASSERT_TRUE(save.LoadText("(Workarea (10 10 5))"));
        theGame.Drovanek::Restore(save);
        ASSERT_EQ(theGame.SizeX(), 10);
    }
    void TearDown() override { theGame.Drovanek::Reset(); }

    // Dice of one side stored under these sizes: a roll of n of them is n, so a test sees which
    // size of the table was used and how many dice were rolled.
    static void FlatDiceUnder(const std::vector<int>& sizes) {
        for (const int size : sizes) {
            diceTable[size] = std::make_unique<Die>(1);
        }
    }

    // The text is taken by value because the Player constructor removes what it reads from the
    // caller's string. An ID of -1 gives the object the number after lastObjectId.
    static Player MakePlayer(std::string text, std::string name = "Hero") {
        return Player(std::move(name), text, -1);
    }

    // A failed ASSERT leaves only this helper, which keeps a null location from being read; the
    // calling test carries on.
    static void ExpectAt(const Actor& actor, int x, int y, int z) {
        ASSERT_NE(actor.location, nullptr);
        EXPECT_EQ(actor.location->X, x);
        EXPECT_EQ(actor.location->Y, y);
        EXPECT_EQ(actor.location->Z, z);
    }

private:
    LifetimeTables tables;  // the dice a test stores are its own
};

// A new actor has 6 action points without a BeginTurn. Asking for the cell it stands in returns
// false and pays nothing.
TEST_F(ActorTest, TryMoveToOwnCellCostsNothing) {
    Player actor = MakePlayer("(LifePoints 5)");
    actor.MoveTo(theGame, 2, 3, 1);
    EXPECT_FALSE(actor.TryMove(theGame, 2, 3, 1));
    EXPECT_EQ(actor.actionPoints, 6);
    ExpectAt(actor, 2, 3, 1);
}

// A step costs Movement points, here 2. With 1 point it is refused and nothing changes; with
// exactly 2 it is made and leaves 0.
TEST_F(ActorTest, TryMoveNeedsMovementPointsAndMayUseThemAll) {
    Player actor = MakePlayer("(LifePoints 5)(Movement 2)");
    actor.MoveTo(theGame, 2, 3, 1);
    actor.actionPoints = 1;
    EXPECT_FALSE(actor.TryMove(theGame, 3, 3, 1));
    EXPECT_EQ(actor.actionPoints, 1);
    ExpectAt(actor, 2, 3, 1);

    actor.actionPoints = 2;
    EXPECT_TRUE(actor.TryMove(theGame, 3, 3, 1));
    EXPECT_EQ(actor.actionPoints, 0);
    ExpectAt(actor, 3, 3, 1);
}

// The target is compared with the own cell as requested, before clamping. (12, -1, 7) becomes (9,
// 0, 4), where the actor already stands, yet the step counts and costs the default Movement: 6 - 1
// = 5.
TEST_F(ActorTest, TryMoveOffTheGridIsPaidEvenWhenClampedIntoOwnCell) {
    Player actor = MakePlayer("(LifePoints 5)");
    actor.MoveTo(theGame, 9, 0, 4);
    EXPECT_TRUE(actor.TryMove(theGame, 12, -1, 7));
    EXPECT_EQ(actor.actionPoints, 5);
    ExpectAt(actor, 9, 0, 4);
}

// No MoveTo comes first, so TryMove has no cell to compare the target with and must still place
// the actor.
TEST_F(ActorTest, TryMoveOfAnActorWithoutCellPlacesIt) {
    Player actor = MakePlayer("(LifePoints 5)");
    EXPECT_TRUE(actor.TryMove(theGame, 0, 0, 0));
    ExpectAt(actor, 0, 0, 0);
}

// Where the text lacks one of the lists, the expected value is the default: 1 for Movement, 6 for
// ActionCredit.
struct CreditCase {
    const char* text;
    int movement;
    int actionCredit;
};

class ActorCreditTest : public ActorTest, public ::testing::WithParamInterface<CreditCase> {};

// The string stays in the test instead of going through MakePlayer, so what the constructor leaves
// in it can be checked. A repeated list must be removed with the first and must not turn into a
// contained object.
TEST_P(ActorCreditTest, EveryListIsTakenAndTheLastCounts) {
    std::string text = GetParam().text;
    Player actor("Hero", text, -1);
    EXPECT_EQ(actor.Movement, GetParam().movement);
    EXPECT_EQ(actor.ActionCredit, GetParam().actionCredit);
    EXPECT_EQ(text.find("Movement"), std::string::npos);
    EXPECT_EQ(text.find("ActionCredit"), std::string::npos);
    EXPECT_TRUE(actor.Contents().empty());
}

// The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Templates, ActorCreditTest,
    ::testing::Values(CreditCase{"(LifePoints 5)", 1, 6},
                      CreditCase{"(Movement 2)(LifePoints 5)(Movement 3)", 3, 6},
                      CreditCase{"(ActionCredit 4)(LifePoints 5)(ActionCredit 9)", 1, 9},
                      // Taken as they stand: a list without a number gives 0.
                      CreditCase{"(LifePoints 5)(Movement)", 0, 6},
                      CreditCase{"(ActionCredit)", 1, 0},
                      CreditCase{"(Movement -2147483648)(ActionCredit -1)", -2147483647 - 1, -1},
                      CreditCase{"(Movement 2147483647)(ActionCredit 2147483647)", 2147483647,
                                 2147483647}));

TEST_F(ActorTest, FurtherProfileKeysBecomeContainedObjectsWithIdsAfterVenomAndBm) {
    lastObjectId = 20;
    // The actor takes each profile key once. The second LifePoints and Attack are left over and
    // together form one object, so the actor gets 10 life points and one four-sided attack die,
    // the contained object 3 and two six-sided ones.
    std::string text =
        "(Description \"A tall one\")(LifePoints 10)(Attack 1 (Dice 4))(LifePoints 3)"
        "(Attack 2 (Dice 6))";
    Player actor("Hero", text, -1);

    EXPECT_EQ(actor.id, 21);
    EXPECT_EQ(actor.venom.id, 22);
    EXPECT_EQ(actor.bm.id, 23);
    EXPECT_EQ(actor.GetDescription(), "A tall one");
    EXPECT_EQ(actor.maxLP, 10);
    EXPECT_EQ(actor.CurLP, 10);
    EXPECT_EQ(actor.attack, 1);
    EXPECT_EQ(actor.diceAttack, 4);
    ASSERT_EQ(actor.Contents().size(), 1U);
    const DrovaObj& item = *actor.Contents()[0];
    EXPECT_EQ(item.id, 24);
    EXPECT_EQ(item.GetDescription(), "None");
    EXPECT_EQ(item.maxLP, 3);
    EXPECT_EQ(item.CurLP, 3);
    EXPECT_EQ(item.attack, 2);
    EXPECT_EQ(item.diceAttack, 6);
    EXPECT_TRUE(Scheme::strip(text).empty()) << "a Player consumes the caller's text";
}

// A Player uses up the caller's text; a Bot takes it as const and must do its removing on a copy.
TEST_F(ActorTest, BotReadsItsOwnCopyOfTheText) {
    const std::string text = "(LifePoints 4)(Vision 2)";
    Bot bot("Orc", text, -1);
    EXPECT_EQ(bot.maxLP, 4);
    EXPECT_EQ(bot.vision, 2);
    EXPECT_EQ(text, "(LifePoints 4)(Vision 2)");
}

// Contained objects are made while the rest still holds a profile key; blank lists, unknown keys
// and plain words must end that. Of these four only the last holds a key, and the word after it
// gives no second object.
TEST_F(ActorTest, LeftoverTextWithoutProfileKeysEndsTheReading) {
    for (const char* leftover : {"( )", "(Unknown 3)", "stray words", "(LifePoints 2) junk"}) {
        Player actor = MakePlayer(std::string("(LifePoints 5)") + leftover);
        const bool oneSet = std::string(leftover).find("LifePoints") != std::string::npos;
        ASSERT_EQ(actor.Contents().size(), oneSet ? 1U : 0U) << leftover;
        if (oneSet) {
            EXPECT_EQ(actor.Contents()[0]->maxLP, 2);
        }
    }
}

TEST_F(ActorTest, TemplateListsBecomeItemsReadForTheirProfileKeysOnly) {
    theGame.botTemplates["Sword"] =
        "(Sword (Attack 2 (Dice 6)) (Qualifier \"Sharp\") (Template Shield))";
    theGame.botTemplates["Shield"] = "(Shield (LifePoints 9))";
    std::string text = "(LifePoints 10)(Template Sword)(Template Nowhere)";
    // Templates reach the constructor through this function from a name to its text. An unknown
    // name still gives an item, with default values.
    Player actor("Hero", text, -1,
                 [](const std::string& name) { return theGame.GetTemplate(name); });
    theGame.botTemplates.clear();

    ASSERT_EQ(actor.Contents().size(), 2U);
    const DrovaObj& sword = *actor.Contents()[0];
    EXPECT_EQ(sword.attack, 2);
    EXPECT_EQ(sword.diceAttack, 6);
    EXPECT_EQ(sword.Qualifier, "Sharp");
    EXPECT_EQ(sword.maxLP, 1) << "the Shield inside the Sword is not followed";
    EXPECT_TRUE(sword.Contents().empty());
    const DrovaObj& nothing = *actor.Contents()[1];
    EXPECT_EQ(nothing.maxLP, 1);
    EXPECT_EQ(nothing.CurLP, 0);
    EXPECT_EQ(theGame.botTemplates.count("Nowhere"), 0U) << "the lookup adds no entry";

    // Neither item was given LifePoints, which leaves maxLP 1 and no turns in CurLP, so the first
    // EndTurn removes both.
    actor.EndTurn();
    EXPECT_EQ(actor.Contents().size(), 0U) << "items without turns left expire";
}

// TakeDamage subtracts the armour from the hit and applies the rest, which may be negative. With
// armour 2 a hit of 5 takes 3 points, 8 to 5, and a hit of 1 gives one back, 5 to 6. It returns
// true when the life points are used up.
TEST_F(ActorTest, TakeDamageIsSoftenedByArmourOfActorAndBm) {
    Player actor = MakePlayer("(LifePoints 10)");
    actor.armor = 2;
    actor.CurLP = 8;
    EXPECT_FALSE(actor.TakeDamage(5));
    EXPECT_EQ(actor.CurLP, 5);
    EXPECT_FALSE(actor.TakeDamage(1)) << "a hit weaker than the armour heals";
    EXPECT_EQ(actor.CurLP, 6);

    // The third argument is armour, so 2 + 1 = 3 is subtracted from here on: a hit of 12 takes 9
    // of the 10 points, and a hit of 4 takes the last one.
    actor.bm.Add(std::make_unique<DrovaObj>(1, 0, 1, 0, 0, 0, 0));
    actor.CurLP = 10;
    EXPECT_FALSE(actor.TakeDamage(1));
    EXPECT_EQ(actor.CurLP, 10) << "healing stops at maxLP";
    EXPECT_FALSE(actor.TakeDamage(12));
    EXPECT_EQ(actor.CurLP, 1);
    EXPECT_TRUE(actor.TakeDamage(4));
    EXPECT_EQ(actor.CurLP, 0);
}

struct RegenCase {
    const char* name;
    const char* text;           // the actor starts at 5 of 20 life points
    std::vector<int> flatDice;  // sizes of the table holding a one-sided die
    int heal;
};

class ActorRegenTest : public ActorTest, public ::testing::WithParamInterface<RegenCase> {};

// The number of dice and the die come from different places: the count is the regeneration stored
// under die 3 over the whole tree, the die thrown is the actor's own diceRegen. The table size is
// compared because operator[] on a missing key would insert it.
TEST_P(ActorRegenTest, EndTurnRollsThreeSidedRegenWithTheActorsOwnDie) {
    FlatDiceUnder(GetParam().flatDice);
    const std::size_t dice = diceTable.size();
    Player actor = MakePlayer(GetParam().text);
    actor.CurLP = 5;
    actor.EndTurn();
    EXPECT_EQ(actor.CurLP, 5 + GetParam().heal);
    EXPECT_EQ(diceTable.size(), dice) << "the table gains no entry";
}

// One-sided dice make the healing equal the number thrown. ItemCountRolledWithOwnDie takes its
// count of 1 from the item's (Dice 3) and throws it with the actor's own size 6, the only one in
// the table.
INSTANTIATE_TEST_SUITE_P(
    Dice, ActorRegenTest,
    ::testing::Values(
        RegenCase{"OwnThreeSided", "(LifePoints 20)(Regenate 2 (Dice 3))", {3}, 2},
        RegenCase{"OwnSixSidedDoesNotCount", "(LifePoints 20)(Regenate 2 (Dice 6))", {3, 6}, 0},
        RegenCase{"ItemCountRolledWithOwnDie",
                  "(LifePoints 20)(Regenate 2 (Dice 6))(Regenate 1 (Dice 3))",
                  {6},
                  1},
        RegenCase{"OwnDieMissingFromTable",
                  "(LifePoints 20)(Regenate 2 (Dice 12))(Regenate 1 (Dice 3))",
                  {3},
                  0},
        RegenCase{
            "FlatOwnDieRollsNothing", "(LifePoints 20)(Regenate 2)(Regenate 1 (Dice 3))", {3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorTest, EndTurnAddsBmAndArmourAndTakesVenomDamage) {
    FlatDiceUnder({3});
    Player actor = MakePlayer("(LifePoints 20)");
    actor.armor = 1;
    auto regen = std::make_unique<DrovaObj>(0, 0, 2, 0, 0, 0, 0);  // bm armour 2
    regen->regen = 3;
    regen->diceRegen = 3;
    actor.bm.Add(std::move(regen));
    auto poison = std::make_unique<DrovaObj>("None", -1);
    poison->maxLP = 1;
    // The poison is a timed object with two turns. BeginTurn does the counting down, and the test
    // calls only EndTurn, so it is still there afterwards.
    poison->CurLP = 2;
    poison->damage = 4;
    poison->diceDamage = 3;
    actor.venom.Add(std::move(poison));
    actor.CurLP = 10;

    actor.EndTurn();
    // bm regeneration 3, then bm armour 2 - venom 4 + own armour 1.
    EXPECT_EQ(actor.CurLP, 12);
    EXPECT_EQ(actor.venom.Contents().size(), 1U) << "the poison has turns left";
}

TEST_F(ActorTest, DeadActorRegeneratesBackToLife) {
    // One three-sided die gives at least 1, so the actor lives again whatever is drawn. BeginTurn
    // must also clear the points the constructor gave to a dead actor, not just skip the refill.
    diceTable[3] = std::make_unique<Die>(3);
    Player actor = MakePlayer("(LifePoints 10)(Regenate 1 (Dice 3))");
    actor.CurLP = 0;
    actor.BeginTurn();
    EXPECT_EQ(actor.actionPoints, 0) << "a dead actor gets no action points";
    actor.EndTurn();
    EXPECT_GE(actor.CurLifePoints(), 1);
    actor.BeginTurn();
    EXPECT_EQ(actor.actionPoints, 6);
}

TEST_F(ActorTest, PlayTurnOfAPlayerLeavesItsActionPoints) {
    Player player = MakePlayer("(LifePoints 5)(ActionCredit 8)");
    player.BeginTurn();
    EXPECT_EQ(player.actionPoints, 8);
    // 3 is neither 0 nor the credit of 8, so both spending and refilling in PlayTurn would show.
    player.actionPoints = 3;
    player.PlayTurn();
    EXPECT_EQ(player.actionPoints, 3);
}

TEST_F(ActorTest, NamesCarryTheQualifiersOfTheLivingTree) {
    std::string text = "(LifePoints 5)";
    Bot orc("Orc", text, 12);
    auto big = std::make_unique<DrovaObj>("None", -1);
    big->Qualifier = "Big";
    big->maxLP = 1;
    big->CurLP = 2;
    orc.Add(std::move(big));
    EXPECT_EQ(orc.GetIDStr(), "BigOrc");
    EXPECT_EQ(orc.GetLabel(), "BigOrc (12)");
    EXPECT_EQ(orc.GetType(), 1);
    EXPECT_EQ(MakePlayer("(LifePoints 5)").GetType(), 2);
}

// AppendLabel, which every fight entry takes, against the label joined text by text: blanks
// around the names, dead and nested pieces, negative IDs; appended after text already there.
TEST_F(ActorTest, AppendLabelGivesTheJoinedLabel) {
    struct Case {
        const char* templateName;
        int id;
        int ownLP;
        std::vector<std::pair<int, const char*>> pieces;  // CurLP and qualifier of each piece
    };
    const Case cases[] = {
        {"Orc", 12, 5, {}},
        {" Orc ", -3, 5, {{2, " Big "}, {1, ""}, {3, "Old"}}},
        {"", 0, 5, {{2, "  "}, {2, "Red"}}},
        {"Orc", 7, 0, {{2, "Big"}}},  // life only in the piece
        {"Orc", 8, 0, {{0, "Big"}}},  // dead: no qualifiers
        {"  ", 9, 5, {{-9, "Big"}}},  // the piece takes the actor's life away
        {"Orc", 2147483647, 5, {{1, "\tBig\t"}, {1, "Old  Grey"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        std::string text = "(LifePoints 5)";
        Bot orc(c.templateName, text, c.id);
        orc.CurLP = c.ownLP;
        DrovaObj* holder = &orc;
        for (const auto& [lp, qualifier] : c.pieces) {
            auto piece = std::make_unique<DrovaObj>("None", -1);
            piece->Qualifier = qualifier;
            piece->maxLP = 10;
            piece->CurLP = lp;
            holder = &holder->Add(std::move(piece));  // each piece inside the one before
            // The same qualifier is also put straight into the actor, so nested and neighbouring
            // pieces are both covered. The first argument is CurLP 1, which enters the actor's
            // total: with the -9 piece it is 5 - 9 + 1 = -3.
            orc.Add(std::make_unique<DrovaObj>(1, 0, 0, 0, 0, 0, 0)).Qualifier = qualifier;
        }
        std::string appended = "head ";
        orc.AppendLabel(appended);
        EXPECT_EQ(appended, "head " + reference::GetLabel(orc));
        EXPECT_EQ(orc.GetLabel(), reference::GetLabel(orc));
        std::string qualifiers = "x";
        orc.AppendQualifierText(qualifiers);
        EXPECT_EQ(qualifiers, "x" + reference::QualifierText(orc));
        EXPECT_EQ(orc.QualifierText(), reference::QualifierText(orc));
    }
}

// The rolls from the kept totals throw the same dice as the walks of the tree, the same number of
// times: counts of 0 and below and dice missing from the table throw nothing.
TEST_F(ActorTest, RollsFromKeptTotalsDrawAsTheWalksOfTheTree) {
    for (const int sides : {1, 2, 4, 6, 10}) {
        diceTable[sides] = std::make_unique<Die>(sides);
    }
    // Repeated keys split this into three profile sets, and the sums per die decide what is
    // thrown. Attack has 3 - 4 = -1 six-sided dice and throws none, and its eight-sided die is not
    // in the table; damage has 0 + 5 four-sided dice and one two-sided.
    std::string text =
        "(LifePoints 9) (Attack 3 (Dice 6)) (Dodging 2 (Dice 10)) (Damage 0 (Dice 4))"
        " (LifePoints 2) (Attack -4 (Dice 6)) (Damage 5 (Dice 4)) (Dodging 7)"
        " (LifePoints 2) (Attack 2 (Dice 8)) (Damage 1 (Dice 2)) (Dodging 1 (Dice 1))";
    const Bot orc("Orc", text, -1);
    const DrovaObj& tree = orc;
    const auto rolls = [&](bool walks) {
        // Both runs start from the same seed, so equal results need the same dice in the same
        // order.
        Random::Set(3.0);
        std::vector<int> drawn;
        for (int i = 0; i < 8; ++i) {
            drawn.push_back(walks ? reference::RollAttack(tree) : orc.RollAttack());
            drawn.push_back(walks ? reference::RollDodge(tree) : orc.RollDodge());
            drawn.push_back(walks ? reference::RollDamage(tree) : orc.RollDamage());
        }
        drawn.push_back(static_cast<int>(Uniform().Draw() * 1e6));  // as many draws in both
        return drawn;
    };
    EXPECT_EQ(rolls(false), rolls(true));
}

TEST_F(ActorTest, DeadActorIsWithinNoBox) {
    Player actor = MakePlayer("(LifePoints 5)");
    actor.MoveTo(theGame, 2, 2, 2);
    const SightBox box{0, 0, 0, 9, 4};
    EXPECT_TRUE(actor.IsWithin(box));
    actor.CurLP = 0;
    // CurLP was written directly, so the actor has to be told before its kept totals are used
    // again.
    actor.TreeChanged();
    EXPECT_FALSE(actor.IsWithin(box));
}

// Clear empties what the actor holds, while a value read from the template, such as maxLP, stays.
TEST_F(ActorTest, ClearEmptiesContentsEffectsAndLog) {
    Player actor = MakePlayer("(LifePoints 5)(Vision 1)");
    actor.venom.Add(std::make_unique<DrovaObj>("None", -1));
    actor.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    actor.eventLog.push_front("entry");
    actor.Clear();
    EXPECT_TRUE(actor.Contents().empty());
    EXPECT_TRUE(actor.venom.Contents().empty());
    EXPECT_TRUE(actor.bm.Contents().empty());
    EXPECT_TRUE(actor.eventLog.empty());
    EXPECT_EQ(actor.maxLP, 5);
}

}  // namespace
