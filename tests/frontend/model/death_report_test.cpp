// The death report: its lines, and the same written to a file of the save folder.
#include "frontend/model/death_report.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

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
        zone.events.push_back({3, "01/02/25 10:00:" + std::to_string(10 + i), "COMBAT",
                               "Hero (3) was unable to dodge correctly the attack"});
    }
    zone.events.push_back({8, "01/02/25 10:00:00", "KILL", "Orc (8) dismantled Hero (3)"});
    return zone;
}

TEST(DeathReport, TellsWhereAfterHowManyTurnsAndTheLastEntries) {
    const std::vector<std::string> lines = DeathReport(DeadPlayerZone(2), 153);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "You have died.",
                         "",
                         "Hero (3) fell on level 2 at 4,9 after 153 turns.",
                         "Experience level 2, 1 kill.",
                         "",
                         "Your last log entries, newest first:",
                         "  10:00:10 COMBAT Hero (3) was unable to dodge correctly the attack",
                         "  10:00:11 COMBAT Hero (3) was unable to dodge correctly the attack",
                     }));
}

TEST(DeathReport, ListsAtMostTheNewestEntries) {
    const std::vector<std::string> lines = DeathReport(DeadPlayerZone(25), 1);
    EXPECT_EQ(lines[2], "Hero (3) fell on level 2 at 4,9 after 1 turn.");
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
    when.tm_isdst = -1;
    const auto file =
        WriteDeathReport(folder / "data/Games", {"You have died.", "x"}, std::mktime(&when), error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->filename(), "Death-20250102-100405.txt");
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

    WriteTextFile(folder / "blocked", "a file where the folder should be");
    EXPECT_FALSE(WriteDeathReport(folder / "blocked", {"x"}, std::mktime(&when), error));
    EXPECT_NE(error.find("blocked"), std::string::npos);
}

}  // namespace
