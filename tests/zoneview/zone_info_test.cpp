// Tests of the zone info document: its layout, the rectangle and levels shown, and escaping.
#include "zoneview/zone_info.h"

#include <string>
#include <vector>

#include "zone_fixture.h"
#include "zone_info_schema.h"

namespace {

using ZoneInfoTest = ZoneFixture;

constexpr const char* kHeroTemplate =
    "(Description \"The hero\")(Vision 2)(Attack 2 (Dice 6))(Damage 1 (Dice 4))"
    "(Dodging 3 (Dice 6))(Regenate 1 (Dice 3))(LifePoints 20)";
// It has no damage, dodging or regenate entries, so those elements are expected to be present but
// empty.
constexpr const char* kRatTemplate =
    "(Description \"A rat\")(Vision 1)(Attack 1 (Dice 4))(LifePoints 5)";

// The text of one cell. The inside part goes in unchanged after the coordinates, so callers bring
// their own tabs and line breaks: id lines have them, while the Special elements follow each other
// on one line without any.
std::string AreaLines(int x, int y, const std::string& inside = "") {
    return "\t<Area>\n\t\t<x>" + std::to_string(x) + "</x>\n\t\t<y>" + std::to_string(y) +
           "</y>\n" + inside + "\t</Area>\n";
}

// One INFO element in three pieces, so that rats which differ only in id, name and cell can share
// the same closing values.
std::string InfoLines(const std::string& idAndName, const std::string& typeAndCell,
                      const std::string& rest) {
    return "\t<INFO>\n" + idAndName + typeAndCell + rest + "\t</INFO>\n";
}

// A 3 x 3 x 5 world. The hero stands at (1, 1, 2) with vision 2, so the rectangle is the whole
// grid and every level is searched. It sees the big rat of its own cell, the rat one level up
// in its column and the rat at (0, 2, 2); not the dead rat nor the rat on level 4, which lies
// outside its sight box.
TEST_F(ZoneInfoTest, DocumentOfASmallGame) {
    // The Type numbers in the Workarea text are indices into this table: 1 is Temple, 2 is Well.
    // Type 0 is Plain, so the record at (2, 0, 3) adds no Special element to its cell.
    LoadPlaceTypes();
    MakeWorld(
        "(Workarea (3 3 5) ((Coord 0 0 1)(Type 1)) ((Coord 1 1 3)(Type 1)) "
        "((Coord 1 1 4)(Type 2)) ((Coord 2 0 3)(Type 0)))");
    // Ids rise by three from one actor to the next here, so adding an actor or changing the order
    // of these calls shifts the ids expected below.
    Player& hero = AddPlayer("Hero", kHeroTemplate, 1, 1, 2);  // 101
    hero.armor = 2;
    hero.pxp = 3;
    hero.xp = 11;
    hero.ip = 12;
    hero.nrKill = 1;
    AddBot("Rat", kRatTemplate, 1, 1, 1);                                                     // 104
    Bot& bigRat = AddBot("Rat", std::string(kRatTemplate) + "(Qualifier \"Big\")", 1, 1, 2);  // 107
    AddBot("Rat", kRatTemplate, 0, 2, 2);                                                     // 110
    AddBot("Rat", kRatTemplate, 2, 2, 2).CurLP = 0;                                           // 113
    // Places and actors are chosen differently: the Well at (1, 1, 4) is listed although this rat
    // on the same level is not.
    AddBot("Rat", kRatTemplate, 2, 0, 4);                                                     // 116
    // Both entries carry a date that changes from run to run, which is why the comparison below
    // goes through MaskDates.
    bigRat.LogEvent("COMBAT", "Fight against Hero (101)");
    hero.LogEvent("COMBAT", "Hero (101) Dodged perfectly the attack");

    const std::string ratValues =
        "\t\t<Description>A rat</Description>\n"
        "\t\t<Vision>1</Vision>\n"
        "\t\t<Attack>1 D4</Attack>\n"
        "\t\t<Damage></Damage>\n"
        "\t\t<Dodging></Dodging>\n"
        "\t\t<Regenate></Regenate>\n"
        "\t\t<Armor></Armor>\n"
        "\t\t<LifePoints>5</LifePoints>\n"
        "\t\t<CurLifePoints>5</CurLifePoints>\n"
        "\t\t<Level>1</Level>\n"
        "\t\t<pxp>0</pxp>\n"
        "\t\t<xp>0</xp>\n"
        "\t\t<ip>0</ip>\n"
        "\t\t<NrKill>0</NrKill>\n";
    // Width and height are the last cell minus the first, so 2 stands for three cells. The INFO
    // elements follow the order of the id lines in the areas: 107, 101 and 104 from cell (1, 1),
    // then 110. The fight targets are only the living actors in the hero's own cell on its own
    // level, the hero included, so 104 and 110 are seen but not offered.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<ZoneInfo>\n"
        "\t<Vision>2</Vision>\n"
        "\t<GridRect>\n"
        "\t\t<x>0</x>\n"
        "\t\t<y>0</y>\n"
        "\t\t<w>2</w>\n"
        "\t\t<h>2</h>\n"
        "\t</GridRect>\n"
        "\t<AP>6 / 6 Action Points</AP>\n" +
        AreaLines(0, 0, "<Special>n:1 Temple</Special><SpecialDesc>An old temple</SpecialDesc>") +
        AreaLines(1, 0) + AreaLines(2, 0) + AreaLines(0, 1) +
        AreaLines(1, 1,
                  "\t\t<id>107</id>\n\t\t<id>101</id>\n\t\t<id>104</id>\n"
                  "<Special>n:3 Temple</Special><SpecialDesc>An old temple</SpecialDesc>"
                  "<Special>n:4 Well</Special><SpecialDesc>A deep well</SpecialDesc>") +
        AreaLines(2, 1) + AreaLines(0, 2, "\t\t<id>110</id>\n") + AreaLines(1, 2) +
        AreaLines(2, 2) +
        InfoLines("\t\t<ID>107</ID>\n\t\t<Name>n:2 BigRat</Name>\n",
                  "\t\t<Type>1</Type>\n\t\t<X>1</X>\n\t\t<Y>1</Y>\n\t\t<Z>2</Z>\n", ratValues) +
        InfoLines("\t\t<ID>101</ID>\n\t\t<Name>n:2 Hero</Name>\n",
                  "\t\t<Type>2</Type>\n\t\t<X>1</X>\n\t\t<Y>1</Y>\n\t\t<Z>2</Z>\n",
                  "\t\t<Description>The hero</Description>\n"
                  "\t\t<Vision>2</Vision>\n"
                  "\t\t<Attack>2 D6</Attack>\n"
                  "\t\t<Damage>1 D4</Damage>\n"
                  "\t\t<Dodging>3 D6</Dodging>\n"
                  "\t\t<Regenate>1 D3</Regenate>\n"
                  "\t\t<Armor> + 2</Armor>\n"
                  "\t\t<LifePoints>20</LifePoints>\n"
                  "\t\t<CurLifePoints>20</CurLifePoints>\n"
                  "\t\t<Level>1</Level>\n"
                  "\t\t<pxp>3</pxp>\n"
                  "\t\t<xp>11</xp>\n"
                  "\t\t<ip>12</ip>\n"
                  "\t\t<NrKill>1</NrKill>\n") +
        InfoLines("\t\t<ID>104</ID>\n\t\t<Name>n:1 Rat</Name>\n",
                  "\t\t<Type>1</Type>\n\t\t<X>1</X>\n\t\t<Y>1</Y>\n\t\t<Z>1</Z>\n", ratValues) +
        InfoLines("\t\t<ID>110</ID>\n\t\t<Name>n:2 Rat</Name>\n",
                  "\t\t<Type>1</Type>\n\t\t<X>0</X>\n\t\t<Y>2</Y>\n\t\t<Z>2</Z>\n", ratValues) +
        "\t<EventLog>\n"
        "\t\t<Event><ID>107</ID><Date>*</Date><Action>COMBAT</Action>"
        "<Description>Fight against Hero (101)</Description></Event>\n"
        "\t\t<Event><ID>101</ID><Date>*</Date><Action>COMBAT</Action>"
        "<Description>Hero (101) Dodged perfectly the attack</Description></Event>\n"
        "\t</EventLog>\n"
        "\t<ActionList>\n"
        "\t\t<PlayerAction>\n"
        "\t\t\t<Label>Fight</Label>\n"
        "\t\t\t<TargetID>107</TargetID>\n"
        "\t\t\t<TargetID>101</TargetID>\n"
        "\t\t</PlayerAction>\n"
        "\t</ActionList>\n"
        "</ZoneInfo>\n";

    const std::string document = ZoneInfoDocument(theGame);
    EXPECT_EQ(MaskDates(document), expected);
    // The schema check gets the document with its real dates, not the masked copy.
    EXPECT_VALID_ZONE_INFO(document);
}

// The low corner is the position minus the vision, but at least 0. The high corner is the low
// corner plus twice the vision, cut at the last cell. At (1, 38) with vision 3, x starts at 0
// instead of -2 and keeps its full width of 6, while y starts at 35 and would end at 41, so it is
// cut at 39 and the height is 4.
TEST_F(ZoneInfoTest, RectangleIsShiftedAtTheLowEdgesAndCutAtTheHighOnes) {
    struct Case {
        // The player's cell, the two visions given to it, and then the values expected in the
        // document.
        int x, y;
        int ownVision, carriedVision;
        int vision, x0, y0, w, h;
    };
    const Case cases[] = {
        {0, 0, 2, 0, 2, 0, 0, 4, 4},
        {39, 39, 2, 0, 2, 37, 37, 2, 2},
        {20, 10, 0, 0, 0, 20, 10, 0, 0},
        {1, 38, 3, 0, 3, 0, 35, 6, 4},
        {5, 5, -3, 0, 0, 5, 5, 0, 0},                       // a negative vision counts as none
        {20, 20, 1, 2, 3, 17, 17, 6, 6},                    // carried vision widens the rectangle
        {20, 20, 0, 2147483647, 2147483647, 0, 0, 39, 39},  // no overflow near the limit
    };
    MakeWorld("(Workarea (40 40 5))");
    Player& hero = AddPlayer("Hero", "(LifePoints 9)", 0, 0, 2);
    // This object carries the second share of the vision. The hero owns it from here on, so the
    // loop reaches it through Contents()[0].
    hero.Add(std::make_unique<DrovaObj>("None", -1));
    for (const Case& c : cases) {
        SCOPED_TRACE("player at " + std::to_string(c.x) + "," + std::to_string(c.y) + " vision " +
                     std::to_string(c.ownVision) + "+" + std::to_string(c.carriedVision));
        // One hero and one world serve all cases, so each pass has to set the position and both
        // visions anew.
        hero.MoveTo(theGame, c.x, c.y, 2);
        hero.vision = c.ownVision;
        hero.Contents()[0]->vision = c.carriedVision;
        const std::string document = ZoneInfoDocument(theGame);

        const std::string rect =
            "\t<Vision>" + std::to_string(c.vision) + "</Vision>\n\t<GridRect>\n\t\t<x>" +
            std::to_string(c.x0) + "</x>\n\t\t<y>" + std::to_string(c.y0) + "</y>\n\t\t<w>" +
            std::to_string(c.w) + "</w>\n\t\t<h>" + std::to_string(c.h) + "</h>\n\t</GridRect>\n";
        EXPECT_NE(document.find(rect), std::string::npos) << document.substr(0, 200);
        // Every cell once, rows of y, x within a row.
        std::vector<std::string> expected;
        // The bounds are inclusive because width and height are spans: 0 still means one cell, 4
        // means five, and the case with the largest vision lists all 1600 cells of the grid.
        for (int y = c.y0; y <= c.y0 + c.h; ++y) {
            for (int x = c.x0; x <= c.x0 + c.w; ++x) {
                expected.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
        // AllOf joins the two captured numbers with a comma, the same form as the expected
        // entries. Comparing whole lists catches a missing, repeated or misplaced cell.
        EXPECT_EQ(AllOf(document, "<Area>\n\t\t<x>(\\d+)</x>\n\t\t<y>(\\d+)</y>"), expected);
        EXPECT_VALID_ZONE_INFO(document);
    }
}

TEST_F(ZoneInfoTest, SpecialPlacesOfTheLevelsAroundThePlayer) {
    struct Case {
        int z;
        int vision;
        std::string places;  // the special places of the player's cell, in the document
    };
    // Indexed by level. The entries match the records in the Workarea text below, where types 1
    // and 2 alternate, so neighbouring levels cannot be mistaken for each other.
    const std::string level[] = {
        "<Special>n:0 Temple</Special><SpecialDesc>An old temple</SpecialDesc>",
        "<Special>n:1 Well</Special><SpecialDesc>A deep well</SpecialDesc>",
        "<Special>n:2 Temple</Special><SpecialDesc>An old temple</SpecialDesc>",
        "<Special>n:3 Well</Special><SpecialDesc>A deep well</SpecialDesc>",
        "<Special>n:4 Temple</Special><SpecialDesc>An old temple</SpecialDesc>",
    };
    // The levels shown run from z minus vision to z plus vision, cut to 0 through 4. Level 4 with
    // vision 1 gives 3 and 4, and level 2 with vision 7 would reach from -5 to 9 and gives all
    // five, lowest first.
    const Case cases[] = {
        {2, 0, level[2]},
        {2, 1, level[1] + level[2] + level[3]},
        {0, 1, level[0] + level[1]},
        {4, 1, level[3] + level[4]},
        {2, 7, level[0] + level[1] + level[2] + level[3] + level[4]},
    };
    LoadPlaceTypes();
    MakeWorld(
        "(Workarea (10 10 5) ((Coord 5 5 0)(Type 1)) ((Coord 5 5 1)(Type 2)) "
        "((Coord 5 5 2)(Type 1)) ((Coord 5 5 3)(Type 2)) ((Coord 5 5 4)(Type 1)))");
    Player& hero = AddPlayer("Hero", "(LifePoints 9)", 5, 5, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.z) + " vision " + std::to_string(c.vision));
        hero.MoveTo(theGame, 5, 5, c.z);
        hero.vision = c.vision;
        const std::string document = ZoneInfoDocument(theGame);
        // The text runs from the coordinates to the closing tag, so a place too many fails the
        // search just as a missing one does.
        const std::string cell =
            "\t\t<x>5</x>\n\t\t<y>5</y>\n\t\t<id>101</id>\n" + c.places + "\t</Area>\n";
        EXPECT_NE(document.find(cell), std::string::npos) << document;
        EXPECT_VALID_ZONE_INFO(document);
    }
}

TEST_F(ZoneInfoTest, TextsFromDataAreEscaped) {
    // The tables are set directly here. The card's key has to equal the type name, since the
    // description is looked up by that name, and the entry must sit at index 1 to match Type 1 in
    // the world text.
    placeTypes = {"Plain", "Bar&Grill<1>"};
    placeCards = {{"Bar&Grill<1>", "(Bar&Grill<1> (Description \"Fish & <chips>\"))"}};
    MakeWorld("(Workarea (2 2 5) ((Coord 0 0 2)(Type 1)))");
    AddPlayer("Orc<&>", "(Description \"Big & <bad>\")(LifePoints 9)(Vision 1)", 0, 0, 2);

    const std::string document = ZoneInfoDocument(theGame);
    EXPECT_NE(document.find("<Name>n:2 Orc&lt;&amp;&gt;</Name>"), std::string::npos) << document;
    EXPECT_NE(document.find("<Description>Big &amp; &lt;bad&gt;</Description>"), std::string::npos);
    EXPECT_NE(document.find("<Special>n:2 Bar&amp;Grill&lt;1&gt;</Special>"
                            "<SpecialDesc>Fish &amp; &lt;chips&gt;</SpecialDesc>"),
              std::string::npos);
    EXPECT_VALID_ZONE_INFO(document);
}

// Texts a save or the content may hold and the document keeps: line breaks in a name and a
// qualifier, and a log entry of another shape than the log's own, written as escaped text.
TEST_F(ZoneInfoTest, NamesWithLineBreaksAndForeignLogEntriesValidate) {
    placeTypes = {"Plain", "Two\nLines"};
    placeCards = {{"Two\nLines", "(Two\nLines (Description \"Wet\r\nRock\"))"}};
    MakeWorld("(Workarea (2 2 5) ((Coord 0 0 2)(Type 1)))");
    Player& hero = AddPlayer("Hero\nof\rold", "(LifePoints 9)(Vision 1)", 0, 0, 2);
    hero.Qualifier = "Big\n";
    // These go straight into the list without LogEvent, so they lack the shape it gives an entry.
    // The second begins like a real event but never closes its tag; copied as it is, it would
    // leave the document ill-formed, which the validation at the end would report.
    hero.eventLog.push_front("a <foreign> entry & more");
    hero.eventLog.push_front("<Event>unclosed");
    const std::string document = ZoneInfoDocument(theGame);
    EXPECT_NE(document.find("a &lt;foreign&gt; entry &amp; more"), std::string::npos) << document;
    EXPECT_VALID_ZONE_INFO(document);
}

// A world alone is not enough: with a grid but no player, the document is the same as without any
// game.
TEST_F(ZoneInfoTest, WithoutAGameTheZoneInfoElementIsEmpty) {
    MakeWorld("(Workarea (3 3 5))");
    const std::string document = ZoneInfoDocument(theGame);
    EXPECT_EQ(document, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo></ZoneInfo>\n");
    EXPECT_VALID_ZONE_INFO(document);
}

// A player in an empty world stands in no cell: the rectangle holds no cell, and the player
// still sees and may fight itself.
TEST_F(ZoneInfoTest, EmptyWorldShowsNoCells) {
    // No world is made first, so the grid has no cells and the hero gets no location.
    AddPlayer("Hero", "(LifePoints 9)(Vision 2)", 0, 0, 0);
    ASSERT_EQ(theGame.player->location, nullptr);
    const std::string document = ZoneInfoDocument(theGame);
    // The same rule as for other rectangles gives -1 here: the last cell index of an empty grid is
    // -1 and the low corner is 0.
    EXPECT_NE(document.find("\t\t<w>-1</w>\n\t\t<h>-1</h>\n"), std::string::npos) << document;
    EXPECT_EQ(document.find("<Area>"), std::string::npos);
    // The closing tag follows directly, so the hero is the last target in the list.
    EXPECT_NE(document.find("\t\t\t<TargetID>101</TargetID>\n\t\t</PlayerAction>"),
              std::string::npos);
    EXPECT_VALID_ZONE_INFO(document);
}

}  // namespace
