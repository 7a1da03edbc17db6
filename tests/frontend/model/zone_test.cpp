// The zone document read into a Zone: every element, the empty document, broken documents.
#include "frontend/model/zone.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// A player (ID 1) at 4,5 on level 2 with vision 1, an orc (ID 12) in its cell and a bat
// (ID 15) one level below and one cell east; two special places in one cell.
const char* const kDocument = R"(<?xml version="1.0" encoding="utf-8" ?>
<ZoneInfo>
	<Vision>1</Vision>
	<GridRect>
		<x>3</x>
		<y>4</y>
		<w>2</w>
		<h>1</h>
	</GridRect>
	<AP>2 / 6 Action Points</AP>
	<Area>
		<x>4</x>
		<y>5</y>
		<id>12</id>
		<id>1</id>
	</Area>
	<Area>
		<x>5</x>
		<y>5</y>
		<id>15</id>
<Special>n:1 Old Well</Special><SpecialDesc>Deep &amp; dark</SpecialDesc><Special>n:3 Gate</Special><SpecialDesc></SpecialDesc>	</Area>
	<INFO>
		<ID>12</ID>
		<Name>n:2 BigOrc</Name>
		<Type>1</Type>
		<X>4</X>
		<Y>5</Y>
		<Z>2</Z>
		<Description>Green &lt;and&gt; mean</Description>
		<Vision>2</Vision>
		<Attack>2 D6 + 3</Attack>
		<Damage>1 D4</Damage>
		<Dodging> + 1</Dodging>
		<Regenate></Regenate>
		<Armor> + -1</Armor>
		<LifePoints>10</LifePoints>
		<CurLifePoints>7</CurLifePoints>
		<Level>2</Level>
		<pxp>3</pxp>
		<xp>25</xp>
		<ip>1</ip>
		<NrKill>4</NrKill>
	</INFO>
	<INFO>
		<ID>1</ID>
		<Name>n:2 Hero</Name>
		<Type>2</Type>
		<X>4</X>
		<Y>5</Y>
		<Z>2</Z>
		<Description></Description>
		<Vision>1</Vision>
		<Attack>1 D6</Attack>
		<Damage>1 D6</Damage>
		<Dodging>1 D6</Dodging>
		<Regenate>1 D3</Regenate>
		<Armor></Armor>
		<LifePoints>20</LifePoints>
		<CurLifePoints>18</CurLifePoints>
		<Level>1</Level>
		<pxp>1</pxp>
		<xp>0</xp>
		<ip>0</ip>
		<NrKill>0</NrKill>
	</INFO>
	<EventLog>
		<Event><ID>12</ID><Date>01/02/25 10:00:05</Date><Action>COMBAT</Action><Description>Fight against Hero (1)</Description></Event>
		<Event><ID>12</ID><Date>12/31/24 23:59:59</Date><Action>MOVE TO</Action><Description>target Hero (1)</Description></Event>
		<Event><ID>1</ID><Date>01/02/25 10:00:05</Date><Action>COMBAT</Action><Description>Hero (1) Dodged perfectly the attack</Description></Event>
		<Event><ID>1</ID><Date>01/02/25 09:00:00</Date><Action>ATTACK</Action><Description>Hero (1) Damaged BigOrc (12)</Description></Event>
	</EventLog>
	<ActionList>
		<PlayerAction>
			<Label>Fight</Label>
			<TargetID>12</TargetID>
			<TargetID>1</TargetID>
		</PlayerAction>
	</ActionList>
</ZoneInfo>
)";

// EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
// function that returns a Zone. After a failure the caller gets an empty Zone, so tests check
// sizes with ASSERT before they index into it.
Zone Parsed(const std::string& text) {
    std::string error;
    const std::optional<Zone> zone = ParseZone(text, error);
    EXPECT_TRUE(zone.has_value()) << error;
    return zone.value_or(Zone{});
}

// The single AP text "2 / 6 Action Points" fills two fields: 2 goes to actionPoints and 6 to
// actionCredit.
TEST(Zone, ReadsTheRectangleTheActionPointsAndTheCells) {
    const Zone zone = Parsed(kDocument);
    EXPECT_TRUE(zone.hasGame);
    EXPECT_EQ(zone.vision, 1);
    EXPECT_EQ(zone.rectX, 3);
    EXPECT_EQ(zone.rectY, 4);
    EXPECT_EQ(zone.rectW, 2);
    EXPECT_EQ(zone.rectH, 1);
    EXPECT_EQ(zone.actionPoints, 2);
    EXPECT_EQ(zone.actionCredit, 6);

    ASSERT_EQ(zone.cells.size(), 2u);
    // IDs keep the order of the document, here 12 before 1, and are not sorted.
    EXPECT_EQ(zone.cells[0].creatureIds, (std::vector<int>{12, 1}));
    const ZoneCell* cell = zone.Cell(5, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->creatureIds, std::vector<int>{15});
    ASSERT_EQ(cell->specials.size(), 2u);
    // "n:1 Old Well" splits into level 1 and the name "Old Well". Each SpecialDesc belongs to the
    // Special before it, so Gate's empty one must still be read as its own description and not be
    // skipped.
    EXPECT_EQ(cell->specials[0].z, 1);
    EXPECT_EQ(cell->specials[0].name, "Old Well");
    EXPECT_EQ(cell->specials[0].description, "Deep & dark");
    EXPECT_EQ(cell->specials[1].z, 3);
    EXPECT_EQ(cell->specials[1].name, "Gate");
    EXPECT_EQ(cell->specials[1].description, "");
    // Cell 3,4 is the corner of the rectangle but has no Area element. The lookup gives null for
    // it, so callers must check the pointer even for coordinates inside the rectangle.
    EXPECT_EQ(zone.Cell(3, 4), nullptr);
}

// The orc's values all pass through the same reader, but to different kinds of field: counts
// become numbers, while dice terms such as "2 D6 + 3" stay text.
TEST(Zone, ReadsEveryValueOfAnInfoElement) {
    const Zone zone = Parsed(kDocument);
    ASSERT_EQ(zone.creatures.size(), 2u);
    const CreatureInfo& orc = zone.creatures[0];
    EXPECT_EQ(orc.id, 12);
    // The document holds "n:2 BigOrc"; the prefix is dropped from the name.
    EXPECT_EQ(orc.name, "BigOrc");
    EXPECT_EQ(orc.type, 1);
    EXPECT_EQ(orc.x, 4);
    EXPECT_EQ(orc.y, 5);
    EXPECT_EQ(orc.z, 2);
    EXPECT_EQ(orc.description, "Green <and> mean");
    EXPECT_EQ(orc.vision, 2);
    EXPECT_EQ(orc.attack, "2 D6 + 3");
    EXPECT_EQ(orc.damage, "1 D4");
    // The leading blank is part of the value. Trimming element texts in the reader would break
    // this line and the one for the armor.
    EXPECT_EQ(orc.dodging, " + 1");
    EXPECT_EQ(orc.regeneration, "");
    EXPECT_EQ(orc.armor, " + -1");
    EXPECT_EQ(orc.lifePoints, 10);
    EXPECT_EQ(orc.curLifePoints, 7);
    EXPECT_EQ(orc.level, 2);
    EXPECT_EQ(orc.pxp, 3);
    EXPECT_EQ(orc.xp, 25);
    EXPECT_EQ(orc.ip, 1);
    EXPECT_EQ(orc.kills, 4);

    // The player is the second INFO element, so taking the first creature would give the orc and
    // fail here.
    ASSERT_NE(zone.Player(), nullptr);
    EXPECT_EQ(zone.Player()->id, 1);
    EXPECT_EQ(zone.Player()->name, "Hero");
    ASSERT_EQ(zone.Others().size(), 1u);
    EXPECT_EQ(zone.Others()[0]->id, 12);
}

// The player stands at 4,5 on level 2, which is cells[0]. With places put there on levels 1 and 2,
// only the Shrine on level 2 matches; a search by cell alone would return the Well.
TEST(Zone, ThePlaceHereIsTheSpecialPlaceOfThePlayersCellAndLevel) {
    Zone zone = Parsed(kDocument);
    EXPECT_EQ(zone.PlaceHere(), nullptr) << "its cell has no special place";
    zone.cells[0].specials = {{1, "Well", ""}, {2, "Shrine", "Quiet"}};
    ASSERT_NE(zone.PlaceHere(), nullptr);
    EXPECT_EQ(zone.PlaceHere()->name, "Shrine");
}

// fightTargets keeps the TargetID list as it was read, the player's own ID 1 included. Opponents()
// filters that ID out, so code that offers targets should use it and not the raw list.
TEST(Zone, TheFightTargetsLeaveThePlayerOutOfTheOpponents) {
    const Zone zone = Parsed(kDocument);
    EXPECT_EQ(zone.fightTargets, (std::vector<int>{12, 1}));
    EXPECT_EQ(zone.Opponents(), std::vector<int>{12});
}

// Sorting must be stable: the orc's COMBAT and the player's COMBAT share the second 10:00:05, and
// the orc's comes first because it does in the document.
TEST(Zone, EventsComeNewestFirstAndTheSameSecondKeepsTheDocumentOrder) {
    const Zone zone = Parsed(kDocument);
    ASSERT_EQ(zone.events.size(), 4u);
    // The events field itself stays in document order: the MOVE TO entry of 12/31/24 is still
    // second here, though it comes last once sorted.
    EXPECT_EQ(zone.events[1].action, "MOVE TO");
    EXPECT_EQ(zone.events[1].ownerId, 12);

    std::vector<std::string> order;
    for (const LogEntry& entry : zone.EventsNewestFirst()) {
        order.push_back(std::to_string(entry.ownerId) + " " + entry.date);
    }
    // A year change sorts by the two-digit year first.
    EXPECT_EQ(order, (std::vector<std::string>{"12 01/02/25 10:00:05", "1 01/02/25 10:00:05",
                                               "1 01/02/25 09:00:00", "12 12/31/24 23:59:59"}));

    // Entries are chosen by owner ID and not by text. The orc's events name Hero (1) in their
    // descriptions but belong to ID 12, so two of the four remain, newest first.
    const std::vector<LogEntry> own = zone.PlayerLog();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].description, "Hero (1) Dodged perfectly the attack");
    EXPECT_EQ(own[1].action, "ATTACK");
}

// Having no game is a valid answer and not an error: parsing succeeds, and hasGame tells this zone
// apart from one with a game.
TEST(Zone, TheDocumentOfNoGameIsAnEmptyZone) {
    const Zone zone =
        Parsed("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo>\n</ZoneInfo>\n");
    EXPECT_FALSE(zone.hasGame);
    EXPECT_EQ(zone.Player(), nullptr);
    EXPECT_TRUE(zone.Opponents().empty());
}

// Two kinds of refusal are told apart: text that the XML reader rejects, and well-formed XML whose
// root is not ZoneInfo.
TEST(Zone, BrokenDocumentsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"<ZoneInfo><Vision>1</Vision>", "not valid XML"},
        {"<ZoneInfo><Area><x>1</Area></ZoneInfo>", "not valid XML"},
        {"", "not valid XML"},
        {"<Other/>", "no ZoneInfo"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by the case before cannot satisfy
        // the search below.
        std::string error;
        EXPECT_FALSE(ParseZone(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(Zone, LoadZoneReadsTheFileAndNamesAMissingOne) {
    TempFolder folder;
    WriteTextFile(folder / "zi.xml", kDocument);
    std::string error;
    const std::optional<Zone> zone = LoadZone(folder / "zi.xml", error);
    ASSERT_TRUE(zone.has_value()) << error;
    EXPECT_EQ(zone->creatures.size(), 2u);

    EXPECT_FALSE(LoadZone(folder / "none.xml", error).has_value());
    EXPECT_NE(error.find("none.xml"), std::string::npos);
}

// Compares all 64 ordered pairs, each date with itself included. Only the order has to agree,
// since one function gives a number and the other a text. The unreadable "garbage" and the empty
// text are in the list so that they rank the same way by both.
TEST(Zone, SortableDateNumberKeepsTheOrderOfSortableDate) {
    const std::string dates[] = {
        "01/02/25 10:00:00", "12/31/24 23:59:59", "01/02/25 09:59:59", "01/02/26 00:00:00",
        "garbage",           "02/01/25 10:00:00", "01/02/25 10:00:01", ""};
    for (const std::string& a : dates) {
        for (const std::string& b : dates) {
            EXPECT_EQ(SortableDateNumber(a) < SortableDateNumber(b),
                      SortableDate(a) < SortableDate(b))
                << a << " / " << b;
        }
    }
}

// The parts are put in order of weight, so that comparing texts compares times: 12/31/24 23:59:58
// becomes 24 12 31 23 59 58. Text that is no date gives the empty string, which sorts before every
// real date.
TEST(Zone, SortableDateOrdersYearMonthDayAndTime) {
    EXPECT_EQ(SortableDate("12/31/24 23:59:58"), "241231235958");
    EXPECT_EQ(SortableDate("not a date"), "");
}

}  // namespace
