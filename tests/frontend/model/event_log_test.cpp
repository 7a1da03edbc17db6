// The event log as the front end reads it: labels, entry kinds and log rows.
#include "frontend/model/event_log.h"

#include <gtest/gtest.h>

TEST(EventLog, ALogRowNamesTheOwnerWhenItsTextDoesNot) {
    Zone zone;
    CreatureInfo hero;
    hero.id = 1;
    hero.name = "Hero";
    hero.type = CreatureInfo::kPlayerType;
    zone.creatures.push_back(hero);
    const LogEntry own{1, "01/02/25 10:00:05", "ATTACK", "Hero (1) Damaged Orc (12)"};
    const LogEntry bare{1, "01/02/25 10:00:06", "COMBAT", "Fight against Orc (12)"};
    const LogEntry unknown{9, "01/02/25 10:00:07", "NOTHING", "Just got lazy for a while"};
    EXPECT_EQ(LogRow(own, &zone), "10:00:05 ATTACK Hero (1) Damaged Orc (12)");
    EXPECT_EQ(LogRow(bare, &zone), "10:00:06 COMBAT Hero (1): Fight against Orc (12)");
    EXPECT_EQ(LogRow(unknown, &zone), "10:00:07 NOTHING Just got lazy for a while");
    EXPECT_EQ(KindOfAction("KILL"), LogKind::Kill);
    EXPECT_EQ(KindOfAction("MOVE TO"), LogKind::Movement);
    EXPECT_EQ(KindOfAction("kill"), LogKind::Other);
}
