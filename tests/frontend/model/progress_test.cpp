// A game's progress: the end by death, the places, the goal, the score and its note.
#include "frontend/model/progress.h"

#include <gtest/gtest.h>

#include "frontend/model/death_report.h"
#include "frontend/model/game_watch.h"
#include "frontend/model/look.h"
#include "frontend/model/play.h"
#include "temp_folder.h"
#include "zone_builders.h"

namespace {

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
    EXPECT_EQ(EndingLine(progress, 41), "Died on turn 41 to Burrowhound (414)");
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
    EXPECT_EQ(EndingLine(unseen, 3), "Died on turn 3");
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
    EXPECT_EQ(progress.Worth(), 125) << "100 life points on level 2";
    // Another creature's kill is not the player's.
    Zone other = PlayerAt(2);
    other.creatures.push_back(Fighter(24, 60));
    progress.Observe(other);
    other.events.push_back(
        {7, "12/24/26 22:35:25", "KILL", "Leechkin (7) dismantled Burrowhound (24)"});
    progress.Observe(other);
    EXPECT_EQ(progress.Kills(), 1);
}

// The player's last blow of a turn kills a creature and the creatures' turn then kills the
// player: one view holds both KILL entries, and the kill counts.
TEST(Progress, AKillInTheViewThatEndsTheGameCounts) {
    Progress progress;
    progress.Begin(PlayerAt(0), kFloor);
    Zone seen = PlayerAt(2);
    seen.creatures.push_back(Fighter(20, 21));
    progress.Observe(seen);
    Zone last = AfterKill(20, "Burrowhound");
    last.creatures[0].curLifePoints = 0;
    last.events.push_back(kKilled);
    progress.Observe(last);
    EXPECT_EQ(progress.End(), Ending::Died);
    EXPECT_EQ(progress.Kills(), 1);
    EXPECT_EQ(progress.Worth(), 26) << "21 life points on level 2";
}

// A kill is worth the creature's life points on level 1 and a quarter more for every level
// below, as the list shows it before the fight and the goal counts it after.
TEST(Progress, AKillIsWorthMoreTheDeeperItIsMade) {
    const struct {
        int z;
        int lifePoints;
        int worth;
    } cases[] = {
        {0, 40, 40},
        {1, 40, 40},
        {2, 40, 50},
        {5, 40, 80},
        {9, 40, 120},
        {9, 0, 0},
        {3, 10, 15},
        {4, 10, 17},
        {9, 2'000'000'000, 100'000},  // never more than a note of the worth reads back
    };
    for (const auto& c : cases) {
        CreatureInfo creature = Fighter(40, c.lifePoints);
        creature.z = c.z;
        EXPECT_EQ(KillWorth(creature), c.worth) << "level " << c.z << ", " << c.lifePoints;
    }
    // The worth is that of the level where the creature was seen last, and it is offered so
    // only while its kill would count.
    Progress progress;
    progress.Begin(PlayerAt(0), kFloor);
    Zone seen = PlayerAt(2);
    seen.creatures.push_back(Fighter(41, 40));
    progress.Observe(seen);
    seen.creatures.back().z = 5;
    EXPECT_EQ(progress.WorthIfKilled(seen.creatures.back()), 80);
    progress.Observe(seen);
    progress.Observe(AfterKill(41, "Burrowhound"));
    EXPECT_EQ(progress.Worth(), 80);
    EXPECT_EQ(progress.WorthIfKilled(seen.creatures.back()), 0) << "counted already";
}

// The same creatures are offered in the same order whatever order the view lists them in: the
// counting ones first, each group by ID, so a key picks the same creature the next turn.
TEST(Progress, TheFightOrderHoldsWhateverTheViewsOrder) {
    Zone seen = PlayerAt(2);
    for (int id : {52, 7, 30, 41}) {
        seen.creatures.push_back(Fighter(id, 16));
    }
    Progress progress;
    progress.Begin(seen, kFloor);
    progress.Observe(seen);
    progress.Observe(AfterKill(30, "Burrowhound"));
    ASSERT_TRUE(progress.Counted(30));
    for (const std::vector<int>& listed :
         {std::vector<int>{52, 7, 30, 41, 113}, {41, 30, 7, 52, 113}, {30, 52, 41, 7, 113}}) {
        seen.fightTargets = listed;
        EXPECT_EQ(FightOrder(seen, progress), (std::vector<int>{7, 41, 52, 30}));
    }
}

// A look tells whether a kill would still count by the rule the lists mark it by, and the
// player's last kill, made before a load, is not "none yet".
TEST(Progress, ALookSaysWhatAKillWouldStillCount) {
    const auto fightsBack = [](const CreatureInfo& c, const Progress& progress) {
        return LookRows(c, 0, &progress).back().value;
    };
    Zone seen = PlayerAt(2);
    seen.creatures.push_back(Fighter(30, 16));
    seen.creatures.push_back(Fighter(31, 16));
    Progress progress;
    progress.Begin(seen, kFloor);
    progress.Observe(seen);
    progress.Observe(AfterKill(30, "Burrowhound"));
    EXPECT_EQ(fightsBack(seen.creatures[2], progress), "yes: its kill counts for the goal");
    EXPECT_EQ(fightsBack(seen.creatures[1], progress),
              "yes, but it was killed once: another kill does not count");
    seen.creatures[2].curLifePoints = 0;
    EXPECT_EQ(fightsBack(seen.creatures[2], progress),
              "yes, but it is down: its kill does not count");

    CreatureInfo player = *seen.Player();
    const auto lastKill = [&](int experience) {
        for (const LookRow& row : LookRows(player, experience)) {
            if (row.name == "Last kill") {
                return row.value;
            }
        }
        return std::string("no row");
    };
    EXPECT_EQ(lastKill(0), "none yet");
    player.kills = 7;
    player.xp = 114;
    EXPECT_EQ(lastKill(0), "before this session");
    EXPECT_EQ(lastKill(12), "12 experience");
}

// A healer beaten down gets up again at the end of the turn. While it is down (a view may list
// it with no life left) it is neither offered nor struck; once up it is an opponent again, said
// to rise, and offered after those whose kill still counts. The report counts it once.
TEST(Progress, AHealerBeatenDownIsNotFoughtUntilItRisesAndThenComesLast) {
    Zone seen = PlayerAt(2);
    seen.creatures.push_back(Fighter(30, 16));
    seen.creatures.back().name = "Sapwight";
    seen.creatures.push_back(Fighter(31, 20));
    seen.fightTargets = {30, 31, 113};
    seen.actionPoints = 6;
    Progress progress;
    progress.Begin(seen, kFloor);
    EXPECT_EQ(FightOrder(seen, progress), (std::vector<int>{30, 31}));

    Zone down = seen;
    down.creatures[1].curLifePoints = 0;
    down.events.push_back(AfterKill(30, "Sapwight").events.front());
    progress.Observe(down);
    EXPECT_EQ(down.Opponents(), std::vector<int>{31});
    EXPECT_EQ(down.Downed(), std::vector<int>{30});
    EXPECT_TRUE(FightRefusal(down).text.empty());
    Zone onlyDown = down;
    onlyDown.fightTargets = {30, 113};
    EXPECT_EQ(FightRefusal(onlyDown).text,
              "Nobody here fights back: what lies in your cell is down already.");
    EXPECT_TRUE(progress.Risen().empty());

    Zone up = down;
    up.creatures[1].curLifePoints = 2;
    progress.Observe(up);
    EXPECT_EQ(progress.Risen(), std::vector<std::string>{"Sapwight (30)"});
    EXPECT_EQ(FightOrder(up, progress), (std::vector<int>{31, 30}));
    progress.Observe(up);
    EXPECT_TRUE(progress.Risen().empty()) << "it rose once";

    // Beaten down again: another killing blow of the library, still one kill of the goal.
    Zone again = up;
    again.events.insert(again.events.begin(), again.events.back());
    again.events.front().date = "12/24/26 22:35:30";
    again.creatures[0].kills = 2;
    progress.Observe(again);
    EXPECT_EQ(progress.Risen(), std::vector<std::string>{"Sapwight (30)"})
        << "down and up again in the same turn";
    EXPECT_EQ(ProgressionLine(again.creatures[0], 0, &progress), "1 kill, 0 hits and dodges.");
    EXPECT_EQ(ProgressionLine(again.creatures[0], 0), "2 kills, 0 hits and dodges.");

    // The kills a loaded game's log already holds are not news of anything beaten down.
    Progress loaded;
    loaded.Begin(up, kFloor);
    EXPECT_TRUE(loaded.Risen().empty());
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
    fight.creatures.push_back(Fighter(30, kGoalWorth * 4 / 5));  // on level 2: a quarter more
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
    EXPECT_EQ(EndingLine(progress, 200),
              "Home on turn 200 with score " + std::to_string(progress.Score(200)));
    EXPECT_EQ(GoalLine(progress),
              "Kinds of place 5 of 5, the floor (level 9) reached; kills that fought back 1, "
              "worth " +
                  std::to_string(kGoalWorth) + " of " + std::to_string(kGoalWorth) + ".");
}

// A replay follows the game from its views: turns, a load going back to its save's turn with
// the goal so far kept, practice, and a game left running ends as quit.
TEST(GameWatch, FollowsTurnsLoadsAndPracticeAndTellsTheEnding) {
    GameWatch watch;
    watch.Begin(PlayerAt(0), kFloor);
    watch.Played(PlayerAt(0), PlayerAt(1), false);
    watch.Played(PlayerAt(1), OnPlace(4, 9, 3), true);
    EXPECT_EQ(watch.Turn(), 1);
    EXPECT_EQ(watch.GameProgress().PlacesVisited(), 1);
    watch.Loaded(PlayerAt(2), 40);
    watch.MarkPractice();
    watch.Played(PlayerAt(2), PlayerAt(2), true);
    EXPECT_EQ(watch.Turn(), 41);
    EXPECT_TRUE(watch.Practice());
    EXPECT_EQ(watch.GameProgress().PlacesVisited(), 1);
    EXPECT_EQ(EndingLine(watch.GameProgress(), watch.Turn()), "Quit on turn 41");

    // Dismantled, then regenerated back above 0 at the end of the turn: shown dead.
    Zone killed = PlayerAt(2, 3);
    killed.events.push_back(kKilled);
    EXPECT_EQ(watch.Played(PlayerAt(2, 5), killed, true).Player()->curLifePoints, 0);
    EXPECT_EQ(watch.History().LifeChanges().back().to, 0);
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
              "deepest 9\nfloor 9\nplace 1 1 3 LumenPool\nplace 2 5 9 LumenPool\nkill 30 55\n");
    Progress read;
    read.Begin(PlayerAt(0), 4);
    ASSERT_TRUE(read.ReadNote(save));
    EXPECT_EQ(read.Deepest(), kFloor);
    EXPECT_EQ(read.Floor(), kFloor);
    EXPECT_EQ(read.PlacesVisited(), 2);
    EXPECT_EQ(read.KindsVisited(), 1);
    EXPECT_TRUE(read.FloorVisited());
    EXPECT_EQ(read.Worth(), 55);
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

}  // namespace
