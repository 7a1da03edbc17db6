// A game's progress (the end by death, the places, the goal, the score and its note), the
// high-score list, the message history with its turn summary, and the content check.
#include "frontend/model/progress.h"

#include <gtest/gtest.h>

#include "frontend/model/content_check.h"
#include "frontend/model/history.h"
#include "frontend/model/scores.h"
#include "temp_folder.h"

namespace {

CreatureInfo Creature(int id, const std::string& name, int type = 1) {
    CreatureInfo creature;
    creature.id = id;
    creature.name = name;
    creature.type = type;
    creature.lifePoints = 30;
    creature.curLifePoints = 30;
    return creature;
}

Zone PlayerAt(int z, int lifePoints = 30) {
    Zone zone;
    zone.hasGame = true;
    CreatureInfo player = Creature(113, "Delver", CreatureInfo::kPlayerType);
    player.x = 4;
    player.y = 9;
    player.z = z;
    player.curLifePoints = lifePoints;
    zone.creatures.push_back(player);
    return zone;
}

Zone OnPlace(int x, int y, int z) {
    Zone zone = PlayerAt(z);
    zone.creatures[0].x = x;
    zone.creatures[0].y = y;
    zone.cells.push_back({x, y, {}, {{z, "LumenPool", "A pool."}}});
    return zone;
}

constexpr int kFloor = 9;

const LogEntry kKilled = {414, "12/24/26 22:35:23", "KILL",
                          "Burrowhound (414) dismantled Delver (113)"};

TEST(Progress, TheFirstKillOfThePlayerEndsTheGameWhateverStandsItUpAgain) {
    Progress progress;
    progress.Begin(PlayerAt(0), kFloor);
    progress.Observe(PlayerAt(2));
    EXPECT_EQ(progress.End(), Ending::None);
    // Regeneration at the end of the turn left it at 1 life point: still dismantled.
    Zone after = PlayerAt(2, 1);
    after.events.push_back(kKilled);
    after.events.push_back({7, "12/24/26 22:35:23", "KILL", "Leechkin (7) dismantled Puffcap (9)"});
    progress.Observe(after);
    EXPECT_EQ(progress.End(), Ending::Died);
    EXPECT_EQ(progress.Killer(), "Burrowhound (414)");
    // Nothing after the end changes it.
    progress.Observe(OnPlace(4, 9, 3));
    EXPECT_EQ(progress.PlacesVisited(), 0);
    EXPECT_EQ(progress.Killer(), "Burrowhound (414)");

    // Out of life points with no killer in sight is death as well.
    Progress unseen;
    unseen.Begin(PlayerAt(0), kFloor);
    unseen.Observe(PlayerAt(1, 0));
    EXPECT_TRUE(unseen.Dead());
    EXPECT_EQ(unseen.Killer(), "");
}

TEST(Progress, AKillThatALoadedGameAlreadyHeldIsHistory) {
    Zone loaded = PlayerAt(2, 12);
    loaded.events.push_back(kKilled);
    Progress progress;
    progress.Begin(loaded, kFloor);
    progress.Observe(loaded);
    EXPECT_EQ(progress.End(), Ending::None);
    EXPECT_FALSE(
        KillerOf({1, "", "KILL", "Delver (113) dismantled Leechkin (7)"}, loaded.creatures[0]));
}

// A creature in the player's cell, seen with its values.
CreatureInfo Fighter(int id, int lifePoints, int vision = 3) {
    CreatureInfo creature = Creature(id, "Burrowhound");
    creature.x = 4;
    creature.y = 9;
    creature.z = 2;
    creature.vision = vision;
    creature.attack = vision > 0 ? "2 D6" : "";
    creature.lifePoints = lifePoints;
    creature.curLifePoints = lifePoints;
    return creature;
}

// The view after the player (113) killed creature id: its KILL entry in the player's log.
Zone AfterKill(int id, const std::string& name) {
    Zone zone = PlayerAt(2);
    zone.events.push_back({113, "12/24/26 22:35:23", "KILL",
                           "Delver (113) dismantled " + name + " (" + std::to_string(id) + ")"});
    return zone;
}

TEST(Progress, OnlyCreaturesThatFightBackCountAndEachOnlyOnce) {
    Progress progress;
    progress.Begin(PlayerAt(0), kFloor);
    Zone seen = PlayerAt(2);
    seen.creatures.push_back(Fighter(20, 100));
    seen.creatures.push_back(Fighter(21, 40, 0));  // a grazer: blind, no attack
    seen.creatures.push_back(Fighter(22, 30, 1));  // vision 1 sees only the level above
    progress.Observe(seen);
    progress.Observe(AfterKill(21, "Burrowhound"));
    progress.Observe(AfterKill(22, "Burrowhound"));
    progress.Observe(AfterKill(23, "Burrowhound"));  // never seen
    EXPECT_EQ(progress.Kills(), 0);
    // The same corpse struck again logs another KILL: it counts once.
    Zone twice = AfterKill(20, "Burrowhound");
    twice.events.push_back(twice.events.front());
    twice.events.back().date = "12/24/26 22:35:24";
    progress.Observe(twice);
    progress.Observe(AfterKill(20, "Burrowhound"));
    EXPECT_EQ(progress.Kills(), 1);
    EXPECT_EQ(progress.Worth(), 100);
    // Another creature's kill is not the player's.
    Zone other = PlayerAt(2);
    other.creatures.push_back(Fighter(24, 60));
    progress.Observe(other);
    other.events.push_back(
        {7, "12/24/26 22:35:25", "KILL", "Leechkin (7) dismantled Burrowhound (24)"});
    progress.Observe(other);
    EXPECT_EQ(progress.Kills(), 1);
}

TEST(Progress, KindsOfPlaceTheFloorKillsWorthEnoughAndTheWayHomeReachTheGoal) {
    Progress progress;
    progress.Begin(PlayerAt(0), kFloor);
    const char* kinds[] = {"LumenPool", "EchoVault", "EmberVent", "SporeGarden"};
    for (int i = 0; i < 4; ++i) {
        Zone zone = OnPlace(1 + i, 1, 3 + i);
        zone.cells.back().specials.back().name = kinds[i];
        progress.Observe(zone);
        progress.Observe(zone);  // the same place twice counts once
    }
    Zone again = OnPlace(9, 9, 4);  // a second place of a kind already visited
    again.cells.back().specials.back().name = "LumenPool";
    progress.Observe(again);
    EXPECT_EQ(progress.PlacesVisited(), 5);
    EXPECT_EQ(progress.KindsVisited(), 4);
    Zone fight = PlayerAt(2);
    fight.creatures.push_back(Fighter(30, kGoalWorth));
    progress.Observe(fight);
    progress.Observe(AfterKill(30, "Burrowhound"));
    progress.Observe(PlayerAt(0));
    EXPECT_EQ(progress.End(), Ending::None) << "four kinds are not enough";
    Zone floor = OnPlace(2, 2, kFloor);
    floor.cells.back().specials.back().name = "WardenGate";
    progress.Observe(floor);
    EXPECT_TRUE(progress.FloorVisited());
    EXPECT_TRUE(progress.GoalDone());
    progress.Observe(PlayerAt(1));
    EXPECT_EQ(progress.End(), Ending::None) << "not home yet";
    progress.Observe(PlayerAt(0));
    EXPECT_EQ(progress.End(), Ending::Returned);
    const int places = kPlaceLevelPoints * (3 + 4 + 5 + 6 + 4 + kFloor);
    const int before = places + 5 * kKindPoints + kFloor * kDepthPoints + kGoalWorth;
    EXPECT_EQ(progress.Score(200), before + kGoalPoints + kQuickBonus - 100);
    EXPECT_EQ(progress.Score(9999), before + kGoalPoints);
    EXPECT_EQ(GoalLine(progress),
              "Kinds of place 5 of 5, the floor (level 9) reached; kills that fought back 1, "
              "worth " +
                  std::to_string(kGoalWorth) + " of " + std::to_string(kGoalWorth) + ".");
}

TEST(Progress, TheNoteBesideASaveIsReadBackAsWritten) {
    TempFolder folder;
    const std::filesystem::path save = folder / "run.sav";
    Progress written;
    written.Begin(PlayerAt(0), kFloor);
    written.Observe(OnPlace(1, 1, 3));
    written.Observe(OnPlace(2, 5, kFloor));
    Zone fight = PlayerAt(2);
    fight.creatures.push_back(Fighter(30, 44));
    written.Observe(fight);
    written.Observe(AfterKill(30, "Burrowhound"));
    ASSERT_TRUE(written.WriteNote(save));
    EXPECT_EQ(ReadTextFile(Progress::NoteFile(save)),
              "deepest 9\nfloor 9\nplace 1 1 3 LumenPool\nplace 2 5 9 LumenPool\nkill 30 44\n");
    Progress read;
    read.Begin(PlayerAt(0), 4);
    ASSERT_TRUE(read.ReadNote(save));
    EXPECT_EQ(read.Deepest(), kFloor);
    EXPECT_EQ(read.Floor(), kFloor);
    EXPECT_EQ(read.PlacesVisited(), 2);
    EXPECT_EQ(read.KindsVisited(), 1);
    EXPECT_TRUE(read.FloorVisited());
    EXPECT_EQ(read.Worth(), 44);
    // An older note: places without kinds, no floor, no kills.
    WriteTextFile(Progress::NoteFile(save), "deepest 4\nplace 1 1 3\n");
    Progress old;
    old.Begin(PlayerAt(0), kFloor);
    ASSERT_TRUE(old.ReadNote(save));
    EXPECT_EQ(old.PlacesVisited(), 1);
    EXPECT_EQ(old.KindsVisited(), 0);
    // Damaged notes, among them numbers no game reaches (a score of them would overflow) and a
    // note larger than any the front end writes.
    const std::string huge = "deepest 1\n" + std::string(70'000, '\n');
    for (const std::string& text :
         {std::string(), std::string("deep 3\n"), std::string("deepest -1\n"),
          std::string("deepest 2\nplace 1 x 3\n"), std::string("deepest 2\nkill 3\n"),
          std::string("deepest 42949673\n"), std::string("deepest 2\nplace 1 2000000 3\n"),
          std::string("deepest 2\nkill 3 2147483647\n"), huge}) {
        WriteTextFile(Progress::NoteFile(save), text);
        Progress other;
        EXPECT_FALSE(other.ReadNote(save)) << text.substr(0, 40);
        EXPECT_EQ(other.PlacesVisited(), 0);
    }
}

ScoreEntry Entry(int score, const std::string& type, int turns) {
    ScoreEntry entry;
    entry.score = score;
    entry.playerType = type;
    entry.ending = score > 1000 ? "returned" : "died";
    entry.deepest = 3;
    entry.places = 1;
    entry.kills = 2;
    entry.turns = turns;
    entry.date = "2026-12-24";
    entry.killer = score > 1000 ? "" : "Stonejaw (12)";
    return entry;
}

bool Same(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score == b.score && a.playerType == b.playerType && a.ending == b.ending &&
           a.deepest == b.deepest && a.places == b.places && a.kills == b.kills &&
           a.turns == b.turns && a.date == b.date && a.killer == b.killer;
}

TEST(Scores, TheListIsReadBackAsWrittenBestFirst) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    EXPECT_TRUE(ReadScores(file).empty());
    const std::vector<ScoreEntry> entries = {Entry(250, "Hewer", 40), Entry(1700, "Delver", 200),
                                             Entry(250, "Herbwife", 30)};
    ASSERT_TRUE(WriteScores(file, entries));
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(Same(read[0], entries[1]));
    EXPECT_TRUE(Same(read[1], entries[2])) << "the same score in fewer turns goes first";
    EXPECT_TRUE(Same(read[2], entries[0]));
    const std::string text = ReadTextFile(file);
    EXPECT_NE(text.find("1700\tDelver\treturned\t3\t1\t2\t200\t2026-12-24\t\n"), std::string::npos)
        << text;
}

TEST(Scores, AGameTakesItsPlaceAndTheListKeepsTheBest) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    for (std::size_t i = 0; i < kMaxScores; ++i) {
        EXPECT_GE(RecordScore(file, Entry(100 + static_cast<int>(i) * 10, "Delver", 50)), 0);
    }
    EXPECT_EQ(RecordScore(file, Entry(50, "Hewer", 50)), -1) << "too low for a full list";
    EXPECT_EQ(RecordScore(file, Entry(1000, "Hewer", 50)), 0);
    EXPECT_EQ(RecordScore(file, Entry(115, "Hewer", 50)), static_cast<int>(kMaxScores) - 1);
    EXPECT_EQ(ReadScores(file).size(), kMaxScores);
    // Lines that do not read are left out; separators in a name do not break a line.
    WriteTextFile(file, "# header\n12\tDelver\n" + std::string("x\ty\tz\t1\t2\t3\t4\td\tk\n"));
    EXPECT_TRUE(ReadScores(file).empty());
    ScoreEntry odd = Entry(10, "Del\tver", 5);
    ASSERT_TRUE(WriteScores(file, {odd}));
    ASSERT_EQ(ReadScores(file).size(), 1u);
    EXPECT_EQ(ReadScores(file)[0].playerType, "Del ver");
    WriteTextFile(folder / "blocked", "a file, not a folder");
    EXPECT_FALSE(WriteScores(folder / "blocked/scores", {odd}));
}

TEST(Scores, TheTableMarksTheNewGame) {
    const std::vector<std::string> table =
        ScoreTable({Entry(1700, "Delver", 200), Entry(250, "Hewer", 40)}, 1);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], "     Score  Player type   Depth Places Kills Turns  Ending");
    EXPECT_EQ(table[1], "   1  1700  Delver            3      1     2   200  came home 2026-12-24");
    EXPECT_EQ(table[2],
              ">  2   250  Hewer             3      1     2    40  killed by Stonejaw (12)");
    EXPECT_EQ(ScoreTable({}).size(), 1u);
}

TEST(History, KeepsWhatIsNewByTurnAndSummarisesWhatHappenedToThePlayer) {
    Zone before = PlayerAt(2, 25);
    before.creatures.push_back(Creature(12, "Stonejaw"));
    before.events = {{12, "01/01/26 10:00:00", "COMBAT", "Fight against Delver (113)"}};
    Zone after = before;
    after.creatures[0].curLifePoints = 20;
    after.events = {
        {12, "01/01/26 10:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"},
        {12, "01/01/26 10:00:01", "COMBAT", "Fight against Delver (113)"},
        {12, "01/01/26 10:00:00", "COMBAT", "Fight against Delver (113)"},
        {113, "01/01/26 10:00:01", "ATTACK",
         "Delver (113) has attacked  Stonejaw (12) without any success"},
    };
    const std::vector<LogEntry> news = NewEntries(before, after);
    EXPECT_EQ(news.size(), 3u) << "one of the two equal entries was there before";
    EXPECT_EQ(TurnSummary(before, after, news), "Stonejaw hits you: 25 → 20; you miss Stonejaw");

    MessageHistory history;
    history.Begin(before, 4);
    history.Add(before, after, 5);
    ASSERT_EQ(history.Lines().size(), 4u);
    EXPECT_EQ(history.Lines().front().turn, 4);
    EXPECT_EQ(history.Lines().back().turn, 5);
    EXPECT_EQ(HistoryRow(history.Lines().front(), &before),
              "T4 COMBAT Stonejaw (12): Fight against Delver (113)");

    Zone quiet = after;
    quiet.creatures[0].curLifePoints = 22;
    EXPECT_EQ(TurnSummary(after, quiet, {}), "You heal: 20 → 22");
    EXPECT_EQ(TurnSummary(quiet, quiet, {}), "");
    const std::vector<LogEntry> kills = {{113, "d", "KILL", "Delver (113) dismantled Leechkin (7)"},
                                         {5, "d", "ATTACK", "Leechkin (5) Damaged Delver (113)"},
                                         {6, "d", "ATTACK", "Leechkin (6) Damaged Delver (113)"}};
    EXPECT_EQ(TurnSummary(after, quiet, kills),
              "Leechkin twice hit you: 20 → 22; you kill Leechkin");
}

TEST(History, StaysWithinItsLimit) {
    MessageHistory history;
    const Zone before = PlayerAt(1);
    Zone after = before;
    after.events.assign(kHistoryLimit / 4, {1, "01/01/26 10:00:00", "MOVE TO", "x"});
    for (int turn = 1; turn <= 5; ++turn) {
        history.Add(before, after, turn);
    }
    EXPECT_EQ(history.Lines().size(), kHistoryLimit);
    EXPECT_EQ(history.Lines().front().turn, 2) << "the oldest went first";
}

struct ContentCase {
    const char* file;
    const char* text;
    const char* warning;  // "" for none
};

class ContentCheck : public testing::TestWithParam<ContentCase> {};

TEST_P(ContentCheck, NamesAFileThatTheGameCannotUse) {
    TempFolder folder;
    WriteTextFile(folder / "bots.cfg", "(Bots (Leechkin 18) (Puffcap 0))\n(Leechkin (Vision 2))");
    WriteTextFile(folder / "player.cfg", "; who you are\n(PlayerType (Delver))");
    WriteTextFile(folder / "Area.cfg",
                  "(Templates (Passage (Description \"Rock (wet).\")) (Shrine))\n"
                  "(SpecialPlaceTypes (Passage 200) (Shrine 1.5))");
    if (GetParam().text != nullptr) {
        WriteTextFile(folder / GetParam().file, GetParam().text);
    }
    const std::vector<std::string> warnings = CheckContent(folder.path);
    if (std::string(GetParam().warning).empty()) {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / GetParam().file).string()), std::string::npos);
    EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContentCheck,
    testing::Values(
        ContentCase{"bots.cfg", nullptr, ""},
        ContentCase{"bots.cfg", "(((garbage", "does not parse"},
        ContentCase{"bots.cfg", "(Bots (Leechkin 0))", "no creature types"},
        ContentCase{"player.cfg", "(PlayerType)", "no player types"},
        ContentCase{"player.cfg", "(PlayerType (Delver)))", "does not parse"},
        ContentCase{"Area.cfg", "x7 \x01 random bytes", "no special places"},
        ContentCase{"Area.cfg", "(SpecialPlaceTypes (Passage 200))", "no special places"},
        ContentCase{"Area.cfg", "(Templates (A (Description \"open", "does not parse"}));

TEST(ContentCheckDeep, AFileNestedTooDeepIsNamedWithItsReason) {
    TempFolder folder;
    for (const char* file : {"player.cfg", "Area.cfg"}) {
        std::filesystem::copy_file(std::filesystem::path(DROVA_BUNDLED_CFG) / file, folder / file);
    }
    const std::size_t depth = 100'000;  // 200 KB
    WriteTextFile(folder / "bots.cfg", std::string(depth, '(') + std::string(depth, ')'));
    const std::vector<std::string> warnings = CheckContent(folder.path);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("bots.cfg does not parse (lists nest deeper than 64 (line 1))"),
              std::string::npos)
        << warnings[0];
}

TEST(ContentCheckBundled, TheBundledContentGivesNoWarning) {
    EXPECT_TRUE(CheckContent(DROVA_BUNDLED_CFG).empty());
}

}  // namespace
