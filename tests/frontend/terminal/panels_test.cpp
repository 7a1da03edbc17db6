// The texts of the panels: status line, formulas, creature rows, log rows, cutting and wrapping.
#include "frontend/terminal/panels.h"
#include "frontend/model/status_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <set>

#include "frontend/model/status_line.h"
#include "frontend/terminal/ui.h"
#include "temp_folder.h"

namespace {

Zone ZoneWithPlayer() {
    Zone zone;
    zone.hasGame = true;
    zone.actionPoints = 4;
    zone.actionCredit = 6;
    CreatureInfo player;
    player.id = 1;
    player.name = "Hero";
    player.type = CreatureInfo::kPlayerType;
    player.x = 5;
    player.y = 7;
    player.z = 2;
    player.lifePoints = 15;
    player.curLifePoints = 12;
    player.level = 3;
    player.kills = 9;
    zone.creatures.push_back(player);
    return zone;
}

TEST(Panels, TheStatusLineShowsTheSeedOnlyWhenOneIsSet) {
    const Zone zone = ZoneWithPlayer();
    EXPECT_EQ(StatusText(zone, 12, std::nullopt),
              "Level 2 at 5,7  LP 12/15  AP 4/6  Kills 9  Turn 12");
    EXPECT_EQ(StatusText(zone, 12, 42),
              "Level 2 at 5,7  LP 12/15  AP 4/6  Kills 9  Turn 12  Seed 42");
    EXPECT_EQ(StatusText(Zone{}, 0, 42), "No game is running");
}

TEST(Panels, ShortFormulas) {
    const std::pair<const char*, const char*> cases[] = {
        {"2 D6 + 3", "2D6+3"},
        {"1 D4 + 2 D6", "1D4+2D6"},
        {" + 3", "3"},
        {" + -1", "-1"},
        {"", "-"},
        {"1 D6", "1D6"},
    };
    for (const auto& [formula, shown] : cases) {
        EXPECT_EQ(ShortFormula(formula), shown) << formula;
    }
}

TEST(Panels, ACreatureRowKeepsItsColumnsAndFitsItsWidth) {
    CreatureInfo orc;
    orc.id = 12;
    orc.name = "AncientRootwyrmOfTheDeep";
    orc.x = 3;
    orc.y = 14;
    orc.z = 4;
    orc.curLifePoints = 7;
    orc.lifePoints = 40;
    orc.attack = "2 D6 + 3";
    orc.damage = "1 D8";
    EXPECT_EQ(CreatureRow(orc, 80),
              "12   AncientRootwyrmOfTheDeep L4  3,14  7/40   Att 2D6+3 Dmg 1D8");
    // Narrower rows leave out the damage, then the attack, before the name gets shorter, and
    // a shortened name says so.
    EXPECT_EQ(CreatureRow(orc, 60), "12   AncientRootwyrmOfTheDeep L4  3,14  7/40   Att 2D6+3");
    EXPECT_EQ(CreatureRow(orc, 54), "12   AncientRootwyrmOfTheDeep L4  3,14  7/40");
    EXPECT_EQ(CreatureRow(orc, 40), "12   AncientRootwyrmO\u2026 L4  3,14  7/40");
    EXPECT_LE(TextWidth(CreatureRow(orc, 30)), 30);
    EXPECT_EQ(CreatureLabel(orc), "AncientRootwyrmOfTheDeep (12)");
}

// The rows of one list share their columns, whatever the length of each name and formula: at
// 80 columns the panel is 54 wide, and "BigBurrowhound" once shifted its row.
TEST(Panels, TheRowsOfAListShareTheirColumns) {
    std::vector<CreatureInfo> list(3);
    const char* names[] = {"Puffcap", "FrenziedBurrowhound", "BigBurrowhound"};
    const char* attacks[] = {"", "1 D6 + 2 D6", "2 D6"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].id = static_cast<int>(100 + i * 1000);
        list[i].name = names[i];
        list[i].attack = attacks[i];
        list[i].damage = "1 D4 + 1";
        list[i].x = static_cast<int>(i * 9);
        list[i].y = 19;
        list[i].curLifePoints = 20;
        list[i].lifePoints = 120;
    }
    const std::vector<const CreatureInfo*> pointers = {&list[0], &list[1], &list[2]};
    for (int width : {54, 40, 30}) {
        const CreatureColumns columns = ColumnsFor(pointers, width);
        std::set<std::size_t> levelColumns;
        for (const CreatureInfo* creature : pointers) {
            const std::string row = CreatureRow(*creature, columns);
            EXPECT_LE(TextWidth(row), width) << row;
            // The level column "L0" starts at the same character in every row.
            const std::size_t level = row.find(" L0 ");
            ASSERT_NE(level, std::string::npos) << row;
            levelColumns.insert(static_cast<std::size_t>(TextWidth(row.substr(0, level))));
        }
        EXPECT_EQ(levelColumns.size(), 1u) << "width " << width;
    }
    // At the panel's width the longest bundled name fits whole, with the attack beside it: the
    // states give way to the attack, and come back where there is room.
    EXPECT_EQ(CreatureRow(list[1], ColumnsFor(pointers, 54)),
              "1100 Burrowhound L0  9,19  20/120 Att 1D6+2D6");
    EXPECT_EQ(CreatureRow(list[1], ColumnsFor(pointers, 72)),
              "1100 Burrowhound (frenzied) L0  9,19  20/120 Att 1D6+2D6 Dmg 1D4+1");
}

// IDs of any length, cells and life points of large worlds and creatures stand whole in their
// columns, the columns still shared; a row that cannot fit even so ends in the mark.
TEST(Panels, LongIdsAndNumbersStandWholeAndACutIsMarked) {
    const int ids[] = {7, 12345, 1234567, 999999999, -5};
    std::vector<CreatureInfo> list(std::size(ids));
    std::vector<const CreatureInfo*> pointers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].id = ids[i];
        list[i].name = "Leechkin";
        list[i].x = i == 1 ? 1234 : 3;
        list[i].y = 39;
        list[i].z = i == 2 ? 12 : 9;
        list[i].curLifePoints = i == 3 ? 10000 : 5;
        list[i].lifePoints = i == 3 ? 10000 : 12;
        pointers.push_back(&list[i]);
    }
    const CreatureColumns columns = ColumnsFor(pointers, 54);
    std::set<std::size_t> nameColumns;
    for (const CreatureInfo& creature : list) {
        const std::string row = CreatureRow(creature, columns);
        EXPECT_EQ(row.rfind(std::to_string(creature.id) + " ", 0), 0u) << row;
        for (const std::string& value :
             {"L" + std::to_string(creature.z) + " ",
              std::to_string(creature.x) + "," + std::to_string(creature.y) + " ",
              std::to_string(creature.curLifePoints) + "/" + std::to_string(creature.lifePoints)}) {
            EXPECT_NE(row.find(value), std::string::npos) << value << " in " << row;
        }
        EXPECT_EQ(row.find(kShortMark), std::string::npos) << row;
        nameColumns.insert(row.find("Leechkin"));
    }
    EXPECT_EQ(nameColumns.size(), 1u);
    EXPECT_EQ(CreatureRow(list[2], 54).rfind("1234567 Leechkin L12 3,39  5/12", 0), 0u)
        << CreatureRow(list[2], 54);
    // Too narrow for the least of every column: cut, and said to be.
    const std::string cut = CreatureRow(list[3], ColumnsFor(pointers, 30));
    EXPECT_EQ(TextWidth(cut), 30) << cut;
    EXPECT_EQ(cut.substr(cut.size() - 3), kShortMark) << cut;
}

TEST(Panels, ShortenedTextsEndInTheMarkAndKeepWholeWordsAndFileNames) {
    EXPECT_EQ(Shorten("Burrowhound", 20), "Burrowhound");
    EXPECT_EQ(Shorten("Burrowhound", 6), "Burro\u2026");
    EXPECT_EQ(ShortenAtWord("ATTACK Leechkin (12) Damaged Delver (113)", 30),
              "ATTACK Leechkin (12) Damaged \u2026");
    EXPECT_EQ(ShortenAtWord("a Verylongwordwithoutanyblank", 12), "a Verylongw\u2026");
    EXPECT_EQ(ShortenPath("/home/someone/drova/build/game/data/Games/Death-1.txt", 30),
              "\u2026/game/data/Games/Death-1.txt");
    EXPECT_EQ(ShortenPath("/short/path.txt", 30), "/short/path.txt");
    for (int width : {10, 20, 30}) {
        EXPECT_LE(TextWidth(ShortenPath("/a/b/c/ddddddddddddddddddddddddddd/e.txt", width)), width);
    }
}

// A progress as a save's note gives it back: kills of the given worth each, places of the
// given kinds (the last on the floor, level 9).
Progress ProgressOf(int kills, int worthEach, int kinds) {
    TempFolder folder;
    const std::filesystem::path save = folder.path / "game.sav";
    std::ofstream note(Progress::NoteFile(save));
    note << "deepest 9\nfloor 9\n";
    for (int kind = 0; kind < kinds; ++kind) {
        note << "place 1 " << kind << " " << (kind + 1 == kinds ? 9 : 3) << " Kind" << kind << "\n";
    }
    for (int id = 1; id <= kills; ++id) {
        note << "kill " << id << " " << worthEach << "\n";
    }
    note.close();
    Progress progress;
    EXPECT_TRUE(progress.ReadNote(save));
    return progress;
}

// The goal's fields (kills and kinds) never go: at 80 columns (78 for the line) the seed goes
// first, then the short forms of place and turn, one blank between parts, the turn; at 120
// everything stands.
TEST(Panels, TheStatusLineKeepsTheGoalAtEveryWidth) {
    Zone zone = ZoneWithPlayer();
    CreatureInfo& player = zone.creatures.front();
    player.z = 6;
    player.x = 12;
    player.y = 34;
    player.curLifePoints = 123;
    player.lifePoints = 130;
    const Progress mid = ProgressOf(122, 2, 3);
    Zone deep = zone;
    deep.creatures.front().z = 12;
    deep.creatures.front().x = 1234;
    deep.creatures.front().y = 1234;
    deep.creatures.front().curLifePoints = 10000;
    deep.creatures.front().lifePoints = 10000;
    const Progress late = ProgressOf(1234, 81, 5);
    struct Case {
        const Zone* zone;
        int turn;
        const Progress* progress;
        int width;
        const char* line;
    };
    const Case cases[] = {
        {&zone, 49, &mid, 118,
         "Level 6 at 12,34  LP 123/130  AP 4/6  Kills 122 (244/850)  Turn 49  Kinds 3/5+floor  "
         "Seed 42"},
        {&zone, 49, &mid, 78,
         "L6 12,34  LP 123/130  AP 4/6  Kills 122 (244/850)  T49  Kinds 3/5+floor"},
        {&zone, 4321, &late, 78,
         "L6 12,34  LP 123/130  AP 4/6  Kills 1234 (99954/850)  T4321  Kinds 5/5+floor"},
        {&deep, 123456, &late, 118,
         "Level 12 at 1234,1234  LP 10000/10000  AP 4/6  Kills 1234 (99954/850)  Turn 123456  "
         "Kinds 5/5+floor  Seed 42"},
        {&deep, 123456, &late, 78,
         "L12 1234,1234 LP 10000/10000 AP 4/6 Kills 1234 (99954/850) Kinds 5/5+floor"},
    };
    for (const Case& c : cases) {
        const std::string line = StatusText(*c.zone, c.turn, 42, c.progress, c.width);
        EXPECT_EQ(line, c.line) << "at " << c.width;
    }
    // A practice game says so first, in short where the line is short, and never loses it.
    EXPECT_EQ(StatusLine(zone, 49, 42, &mid, 118, true),
              "Practice game  Level 6 at 12,34  LP 123/130  AP 4/6  Kills 122 (244/850)  Turn 49  "
              "Kinds 3/5+floor  Seed 42");
    EXPECT_EQ(StatusLine(zone, 49, 42, &mid, 78, true),
              "Practice L6 12,34 LP 123/130 AP 4/6 Kills 122 (244/850) T49 Kinds 3/5+floor");
    EXPECT_EQ(StatusLine(deep, 123456, 42, &late, 78, true),
              "Practice L12 1234,1234 LP 10000/10000 AP 4/6 Kills 1234 (99954/850) Kinds "
              "5/5+floor");
}

// The goal's mark follows the rule of the kill count: a living creature that sees and has an
// attack, not counted yet. The mark's column is there only when a row has the mark, and the
// columns after it stay shared.
TEST(Panels, TheCreaturesWhoseKillCountsAreMarked) {
    const Progress progress = ProgressOf(1, 5, 0);  // creature 1 is counted already
    struct Case {
        int id;
        int vision;
        const char* attack;
        int life;
        bool marked;
    };
    const Case cases[] = {
        {1, 2, "1 D6", 5, false},  // counted once already
        {2, 2, "1 D6", 5, true},
        {3, 1, "1 D6", 5, false},  // blind grazer: sees only the level above
        {4, 3, "", 5, false},      // no attack
        {5, 2, "1 D6", 0, false},  // dead
    };
    std::vector<CreatureInfo> list;
    for (const Case& c : cases) {
        CreatureInfo creature;
        creature.id = c.id;
        creature.name = "Leechkin";
        creature.vision = c.vision;
        creature.attack = c.attack;
        creature.lifePoints = 5;
        creature.curLifePoints = c.life;
        list.push_back(creature);
    }
    std::vector<const CreatureInfo*> pointers;
    for (const CreatureInfo& creature : list) {
        pointers.push_back(&creature);
    }
    const CreatureColumns columns = ColumnsFor(pointers, 54, &progress);
    std::set<std::size_t> nameColumns;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string row = CreatureRow(list[i], columns, &progress);
        EXPECT_EQ(row.find(kGoalMark) != std::string::npos, cases[i].marked) << row;
        nameColumns.insert(static_cast<std::size_t>(TextWidth(row.substr(0, row.find("Leech")))));
    }
    EXPECT_EQ(nameColumns.size(), 1u);
    EXPECT_EQ(CreatureRow(list[1], columns, &progress).rfind("2    \u20225 Leechkin", 0), 0u)
        << CreatureRow(list[1], columns, &progress);
    // Nobody to mark: the rows are those of a list without the goal.
    const std::vector<const CreatureInfo*> unmarked = {&list[0], &list[2]};
    EXPECT_EQ(CreatureRow(list[2], ColumnsFor(unmarked, 54, &progress), &progress),
              CreatureRow(list[2], ColumnsFor(unmarked, 54)));
}

TEST(Panels, TheFightTargetsShowTheNamesThatFitAndCountTheOthers) {
    Zone zone = ZoneWithPlayer();
    for (int id : {12, 15, 20}) {
        CreatureInfo creature;
        creature.id = id;
        creature.name = "Orc";
        creature.curLifePoints = 4;  // standing: a downed one is no fight target
        zone.creatures.push_back(creature);
        zone.fightTargets.push_back(id);
    }
    zone.fightTargets.push_back(1);
    EXPECT_EQ(FightTargetsText(zone, 80),
              "Here with you: Orc (12), Orc (15), Orc (20)  (f: fight)");
    EXPECT_EQ(FightTargetsText(zone, 50), "Here with you: Orc (12) and 2 more  (f: fight)");
    EXPECT_EQ(FightTargetsText(zone, 40), "Here with you: 3 creatures  (f: fight)");
}

TEST(Panels, InfoLinesHoldEveryValueAndWrapALongDescription) {
    CreatureInfo orc;
    orc.id = 12;
    orc.name = "Orc";
    orc.type = 1;
    orc.description = "A long description that cannot stand on one line of the look box";
    const std::vector<std::string> lines = InfoLines(orc, 40);
    EXPECT_EQ(lines[0], "Name           Orc (12)");
    EXPECT_EQ(lines[1], "Kind           creature");
    EXPECT_EQ(lines[2], "Description    A long description that");
    EXPECT_EQ(lines[3], "               cannot stand on one line");
    EXPECT_EQ(lines[4], "               of the look box");
    // A creature's look says whether its kill counts, and why not.
    EXPECT_EQ(InfoLines(orc, 80).back(),
              "Fights back    no, it has no attack: its kill does not count");
    orc.vision = 3;
    orc.attack = "1 D6";
    EXPECT_EQ(InfoLines(orc, 80).back(), "Fights back    yes: its kill counts for the goal");
    orc.vision = 0;
    EXPECT_EQ(InfoLines(orc, 80).back(), "Fights back    no, it is blind: its kill does not count");
    // A level is a depth: what training gives a creature is its rank.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rank           0 (from training)"),
              lines.end());
    for (const std::string& line : lines) {
        EXPECT_LE(TextWidth(line), 40) << line;
        EXPECT_NE(line.rfind("Level", 0), 0u) << line;
    }
    // The player's level never moves: its look tells what its last kill brought instead.
    CreatureInfo me = orc;
    me.type = CreatureInfo::kPlayerType;
    const std::vector<std::string> mine = InfoLines(me, 40, 30);
    EXPECT_NE(std::find(mine.begin(), mine.end(), "Last kill      30 experience"), mine.end());
    EXPECT_EQ(std::find(mine.begin(), mine.end(), "Level          0"), mine.end());
}

TEST(Panels, CuttingAndWrappingKeepUtf8SequencesWhole) {
    const std::string text = "Caf\xC3\xA9 na\xC3\xAFve";  // "Café naïve": 10 characters
    EXPECT_EQ(TextWidth(text), 10);
    EXPECT_EQ(Fit(text, 4), "Caf\xC3\xA9");
    EXPECT_EQ(Fit(text, 20), text);
    EXPECT_EQ(Fit(text, 0), "");
    EXPECT_EQ(Wrap(text, 6), (std::vector<std::string>{"Caf\xC3\xA9", "na\xC3\xAFve"}));
    EXPECT_EQ(Wrap("abcdefgh", 3), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(Wrap("", 5), std::vector<std::string>{""});
}

}  // namespace

namespace {

std::vector<std::string> WrappedTexts(const std::string& text, int width) {
    std::vector<std::string> texts;
    for (const PageLine& line : WrapPage({{text}}, width)) {
        texts.push_back(line.text);
    }
    return texts;
}

}  // namespace

// A wrapped page line goes on under its text: a key and its meaning under the meaning, a
// paragraph under its first word, an unindented line at the margin.
TEST(Panels, WrappedPageLinesKeepTheirIndent) {
    const struct {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"  R        rest: wait until you are whole, are hurt",
         30,
         {"  R        rest: wait until", "           you are whole, are", "           hurt"}},
        {"  Go down into the deep and back", 14, {"  Go down into", "  the deep and", "  back"}},
        {"Every turn gives you points", 12, {"Every turn", "gives you", "points"}},
        // A key column wider than half the page: the meaning goes on under the line's start.
        {"  a very long key  its meaning here", 20, {"  a very long key", "  its meaning here"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrappedTexts(c.text, c.width), c.lines) << c.text;
    }
}
