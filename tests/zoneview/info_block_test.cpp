// Tests of the actor info block: the INFO element text and its dice formulas.
#include "zoneview/info_block.h"

#include <map>
#include <string>

#include "zone_fixture.h"

namespace {

using InfoBlockTest = ZoneFixture;

TEST_F(InfoBlockTest, DiceFormulaListsDiceAscendingThenTheFlatPart) {
    struct Case {
        // A size missing from the map and a size stored with 0 mean the same to the formula:
        // neither writes a part.
        std::map<int, int> totals;  // by number of sides; 0 is the flat part
        std::string formula;
    };
    // The maps are written in mixed order, but the parts come out by rising number of sides, with
    // the flat part last. For {6: 2, 4: 1} that is "1 D4 + 2 D6". Each part after the first gets "
    // + " in front, and the flat part gets it even when it stands alone.
    const Case cases[] = {
        {{}, ""},
        {{{6, 2}, {0, 3}}, "2 D6 + 3"},
        {{{6, 2}, {4, 1}}, "1 D4 + 2 D6"},
        {{{10, 1}, {1, 1}, {3, 4}}, "1 D1 + 4 D3 + 1 D10"},
        {{{0, 3}}, " + 3"},    // the separator stands even with no dice before it
        {{{0, -2}}, " + -2"},  // a negative flat part keeps its sign
        {{{6, 2}, {0, -2}}, "2 D6 + -2"},
        {{{8, -1}}, "-1 D8"},
        {{{6, 0}, {0, 0}}, ""},
        {{{11, 5}, {-1, 2}}, ""},  // sizes without a die are never asked for
    };
    for (const Case& c : cases) {
        // DiceFormula asks for totals through this callback, one size at a time. It returns 0 for
        // a size the case does not list, as find is used so that the lookup adds nothing to the
        // map.
        const auto totalFor = [&c](int sides) {
            const auto found = c.totals.find(sides);
            return found == c.totals.end() ? 0 : found->second;
        };
        EXPECT_EQ(DiceFormula(totalFor), c.formula) << "expected \"" << c.formula << "\"";
    }
}

TEST_F(InfoBlockTest, WritesTheTwentyTwoLinesOfAnActor) {
    // The bot is placed at (3, 7, 4), so the grid has to exist first. Its level also shows up as
    // the "n:4" in front of the name.
    MakeWorld("(Workarea (10 10 5))");
    // The second set of profile keys becomes a contained object with smaller attack dice.
    Bot& orc = AddBot("Orc",
                      "(Description \"A green orc\")(Vision 3)(Attack 1 (Dice 8))"
                      "(Damage 2 (Dice 6))(LifePoints 12)(Qualifier \"Big\")"
                      "(Attack 2 (Dice 4))(Vision 1)(Damage -1)",
                      3, 7, 4);
    // An assertion that stops the test, since the lines below index Contents()[0].
    ASSERT_EQ(orc.Contents().size(), 1u);
    // The actor gives the flat -1 and the contained object gives one die of two sides, which
    // together read "1 D2 + -1".
    orc.armor = -1;
    orc.Contents()[0]->armor = 1;
    orc.Contents()[0]->diceArmor = 2;
    orc.pxp = 4;
    orc.xp = 22;
    orc.ip = 30;
    orc.nrKill = 2;

    // Values are summed over the actor and its contained object: vision 3 + 1 = 4, attack 1 D8 and
    // 2 D4 listed with the smaller die first, damage 2 D6 with a flat -1. The id is 101 because
    // the fixture sets lastObjectId to 100.
    EXPECT_EQ(orc.InfoBlock(),
              "\t<INFO>\n"
              "\t\t<ID>101</ID>\n"
              "\t\t<Name>n:4 BigOrc</Name>\n"
              "\t\t<Type>1</Type>\n"
              "\t\t<X>3</X>\n"
              "\t\t<Y>7</Y>\n"
              "\t\t<Z>4</Z>\n"
              "\t\t<Description>A green orc</Description>\n"
              "\t\t<Vision>4</Vision>\n"
              "\t\t<Attack>2 D4 + 1 D8</Attack>\n"
              "\t\t<Damage>2 D6 + -1</Damage>\n"
              "\t\t<Dodging></Dodging>\n"
              "\t\t<Regenate></Regenate>\n"
              "\t\t<Armor>1 D2 + -1</Armor>\n"
              "\t\t<LifePoints>12</LifePoints>\n"
              "\t\t<CurLifePoints>12</CurLifePoints>\n"
              "\t\t<Level>2</Level>\n"
              "\t\t<pxp>4</pxp>\n"
              "\t\t<xp>22</xp>\n"
              "\t\t<ip>30</ip>\n"
              "\t\t<NrKill>2</NrKill>\n"
              "\t</INFO>\n");
}

TEST_F(InfoBlockTest, DeadActorWithoutACellHasNoQualifiersAndStandsAtTheOrigin) {
    std::string text = "(LifePoints 8)(Qualifier \"Brave\")";
    // The hero is built directly, with no world and no call that places it, so there is no cell to
    // read a position from.
    Player hero("Hero", text, -1);
    hero.CurLP = 0;
    const std::string block = hero.InfoBlock();
    // Name, type and coordinates are searched as one run of text, so their order counts too, and
    // "Brave" must not appear before "Hero".
    EXPECT_NE(block.find("\t\t<Name>n:0 Hero</Name>\n\t\t<Type>2</Type>\n"
                         "\t\t<X>0</X>\n\t\t<Y>0</Y>\n\t\t<Z>0</Z>\n"),
              std::string::npos)
        << block;
    EXPECT_NE(block.find("\t\t<CurLifePoints>0</CurLifePoints>\n"), std::string::npos) << block;
}

TEST_F(InfoBlockTest, EscapesTheNameAndTheDescription) {
    MakeWorld("(Workarea (10 10 5))");
    // The qualifier holds a special character as well, because it is joined to the name without a
    // space and has to be escaped along with it.
    Bot& bot = AddBot("Orc<&>", "(Description \"Fish & <chips>\")(LifePoints 3)(Qualifier \"a>b\")",
                      0, 0, 0);
    const std::string block = bot.InfoBlock();
    EXPECT_NE(block.find("\t\t<Name>n:0 a&gt;bOrc&lt;&amp;&gt;</Name>\n"), std::string::npos)
        << block;
    EXPECT_NE(block.find("\t\t<Description>Fish &amp; &lt;chips&gt;</Description>\n"),
              std::string::npos)
        << block;
}

TEST_F(InfoBlockTest, TheCreditLineShowsPointsLeftAndPerTurn) {
    std::string text = "(LifePoints 8)";
    Player hero("Hero", text, -1);
    // The two numbers differ so that a swap of points left and credit would show.
    hero.actionPoints = 5;
    hero.ActionCredit = 7;
    EXPECT_EQ(hero.ActionPointsLine(), "\t<AP>5 / 7 Action Points</AP>\n");
}

}  // namespace
