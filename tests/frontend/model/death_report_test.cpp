// The death report: its lines, and the same written to a file of the save folder.
#include "frontend/model/death_report.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// Makes a Zone with a dead player and checks the lines DeathReport draws from it, first from the
// zone alone and then with a MessageHistory that adds blows, turns and experience. The last test
// passes lines to WriteDeathReport and checks the file's name and text. The two halves meet only
// in the list of lines, so the writing test uses lines of its own.
Zone DeadPlayerZone(int entries) {
    Zone zone;
    zone.hasGame = true;
    CreatureInfo player;
    player.id = 3;
    player.name = "Hero";
    player.type = CreatureInfo::kPlayerType;
    player.x = 4;
    player.y = 9;
    player.z = 2;
    player.curLifePoints = -2;
    player.level = 2;
    player.kills = 1;
    zone.creatures.push_back(player);
    for (int i = 0; i < entries; ++i) {
        // The seconds start at 10 to keep two digits, and rise with i although a log has its
        // newest entry first. The report does not sort: it takes the entries in the order of the
        // zone, so 10:00:10 comes before 10:00:11.
        zone.events.push_back({3, "01/02/25 10:00:" + std::to_string(10 + i), "COMBAT",
                               "Hero (3) was unable to dodge correctly the attack"});
    }
    // This entry belongs to creature 8, not to the player, so it must not turn up among the
    // player's last entries.
    zone.events.push_back({8, "01/02/25 10:00:00", "KILL", "Orc (8) dismantled Hero (3)"});
    return zone;
}

TEST(DeathReport, TellsWhereAfterHowManyTurnsAndTheLastEntries) {
    const std::vector<std::string> lines = DeathReport(DeadPlayerZone(2), 153);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "You have died.",
                         "",
                         "Hero (3) fell on level 2 at 4,9 after 153 turns.",
                         "1 kill, 0 hits and dodges.",
                         "",
                         "Your last log entries, newest first:",
                         "  10:00:10 COMBAT Hero (3) was unable to dodge correctly the attack",
                         "  10:00:11 COMBAT Hero (3) was unable to dodge correctly the attack",
                     }));
}

// With the history: the blows of the last turns with who struck and what they took, the entries
// by turn, and the experience of the last kill in place of a level that never moves.
TEST(DeathReport, ListsTheBlowsThatKilledByTurnWithAttackerAndDamage) {
    Zone before = DeadPlayerZone(0);
    before.events.clear();
    before.creatures[0].curLifePoints = 20;
    before.creatures[0].kills = 0;
    before.creatures.push_back({});
    before.creatures.back().id = 8;
    before.creatures.back().name = "Orc";
    MessageHistory history;
    // The history needs a view from before the blows, since damage is the difference in life
    // between two views: 20 to 12 is 8 on turn 12, and 12 to -2 is 14 on turn 13.
    history.Begin(before, 11);
    Zone hit = before;
    hit.creatures[0].curLifePoints = 12;
    hit.creatures[0].kills = 1;
    hit.creatures[0].xp = 30;
    // The player failed to dodge twice but the view holds one attack, the orc's, so the second
    // blow is put down to an unseen attacker. The kill was the player's own act before turn 12
    // ran, which is why the report gives it to T11.
    hit.events = {
        {3, "01/02/25 10:00:01", "KILL", "Hero (3) dismantled Rat (5)"},
        {3, "01/02/25 10:00:01", "COMBAT", "Hero (3) was unable to dodge correctly the attack"},
        {3, "01/02/25 10:00:01", "COMBAT", "Hero (3) was unable to dodge the attack at all!!!"},
        {8, "01/02/25 10:00:01", "ATTACK", "Orc (8) Damaged Hero (3)"}};
    history.Add(before, hit, 12, true, "01/02/25 10:00:01");
    Zone dead = hit;
    dead.creatures[0].curLifePoints = -2;
    // Each creature's entries newest first: the player's, then the orc's.
    dead.events.insert(dead.events.begin() + 3,
                       {8, "01/02/25 10:00:02", "KILL", "Orc (8) dismantled Hero (3)"});
    // This insert has to come second. Done first, it would move the player's three entries down by
    // one, and the orc's new entry at offset 3 would land among them.
    dead.events.insert(dead.events.begin(), {3, "01/02/25 10:00:02", "COMBAT",
                                             "Hero (3) was unable to dodge correctly the attack"});
    history.Add(hit, dead, 13, true, "01/02/25 10:00:02");

    const std::vector<std::string> lines = DeathReport(dead, 13, nullptr, &history);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "You have died.",
                         "",
                         "Hero (3) fell on level 2 at 4,9 after 13 turns.",
                         "1 kill, 0 hits and dodges, 30 experience from the last kill.",
                         "",
                         "The blows you took, newest first:",
                         "  T13 Orc (8) kills you: 14 damage (life 12 \u2192 -2)",
                         "  T12 Orc (8) and an unseen attacker hit you: 8 damage in all (life 20 "
                         "\u2192 12)",
                         "",
                         "Your last log entries, newest first:",
                         "  T13 You fail to dodge",
                         "  T12 You fail to dodge",
                         "  T12 You cannot dodge at all",
                         "  T11 You kill Rat (5)",
                     }));
}

TEST(DeathReport, ListsAtMostTheNewestEntries) {
    const std::vector<std::string> lines = DeathReport(DeadPlayerZone(25), 1);
    EXPECT_EQ(lines[2], "Hero (3) fell on level 2 at 4,9 after 1 turn.");
    // The six lines are the ones before the entries: the title, a blank, the place, the counts, a
    // blank and the heading. With no entries, the line at index 5 says that the log is empty in
    // place of the heading.
    EXPECT_EQ(lines.size(), 6 + kDeathReportEntries);
    EXPECT_EQ(DeathReport(DeadPlayerZone(0), 1)[5], "Your log is empty.");
}

TEST(DeathReport, WrittenToADatedFileInAFolderMadeForIt) {
    TempFolder folder;
    std::string error;
    std::tm when{};
    when.tm_year = 2025 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 10;
    when.tm_min = 4;
    when.tm_sec = 5;
    // A negative value lets mktime find out whether daylight saving applies, so the local hour
    // stays 10 and the file name can be compared in any time zone.
    when.tm_isdst = -1;
    const auto file =
        WriteDeathReport(folder / "data/Games", {"You have died.", "x"}, std::mktime(&when), error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->filename(), "Death-20250102-100405.txt");
    // The last argument changes the start of the name to Home. The time is the same as before, but
    // the name is not taken, so it gets no number, unlike the second Death file below.
    const auto home = WriteDeathReport(folder / "data/Games", {"You came home.", "x"},
                                       std::mktime(&when), error, true);
    ASSERT_TRUE(home) << error;
    EXPECT_EQ(home->filename(), "Home-20250102-100405.txt");
    EXPECT_EQ(ReadTextFile(*file), "You have died.\nx\n");
    // A second game ending in the same second keeps the first one's report.
    const auto second =
        WriteDeathReport(folder / "data/Games", {"You came home."}, std::mktime(&when), error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_EQ(second->filename(), "Death-20250102-100405-2.txt");
    EXPECT_EQ(ReadTextFile(*file), "You have died.\nx\n");

    // A plain file already has the folder's name, so the folder cannot be made. The call must then
    // return nothing and name the path in error.
    WriteTextFile(folder / "blocked", "a file where the folder should be");
    EXPECT_FALSE(WriteDeathReport(folder / "blocked", {"x"}, std::mktime(&when), error));
    EXPECT_NE(error.find("blocked"), std::string::npos);
}

}  // namespace
