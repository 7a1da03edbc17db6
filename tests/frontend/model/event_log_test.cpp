// The event log as the front end reads it: the typed events, labels, entry kinds and log rows.
#include "frontend/model/event_log.h"

#include <gtest/gtest.h>

namespace {

// Checks how raw log entries become something the front end can show or sort: LogRow makes a line
// of text, KindOfAction turns the category into a kind, and ReadLogEvent splits a description into
// kind, outcome, actor and target. The first test needs a zone to look up names, while the table
// of cases reads entries by themselves.
TEST(EventLog, ALogRowNamesTheOwnerWhenItsTextDoesNot) {
    Zone zone;
    CreatureInfo hero;
    hero.id = 1;
    hero.name = "Hero";
    hero.type = CreatureInfo::kPlayerType;
    zone.creatures.push_back(hero);
    const LogEntry own{1, "01/02/25 10:00:05", "ATTACK", "Hero (1) Damaged Orc (12)"};
    // This text does not name its owner, so the row puts the label found in the zone before it.
    // The entry above already starts with that label, and creature 9 below is not in the zone, so
    // neither gets a prefix.
    const LogEntry bare{1, "01/02/25 10:00:06", "COMBAT", "Fight against Orc (12)"};
    const LogEntry unknown{9, "01/02/25 10:00:07", "NOTHING", "Just got lazy for a while"};
    EXPECT_EQ(LogRow(own, &zone), "10:00:05 ATTACK Hero (1) Damaged Orc (12)");
    EXPECT_EQ(LogRow(bare, &zone), "10:00:06 COMBAT Hero (1): Fight against Orc (12)");
    EXPECT_EQ(LogRow(unknown, &zone), "10:00:07 NOTHING Just got lazy for a while");
    EXPECT_EQ(KindOfAction("KILL"), LogKind::Kill);
    EXPECT_EQ(KindOfAction("MOVE TO"), LogKind::Movement);
    // Categories are compared with their case, so a lower-case word is not taken for a kill.
    EXPECT_EQ(KindOfAction("kill"), LogKind::Other);
}

// An empty actor or target means that the text names none. The owner is not filled in: "Fight
// against Hero (1)" from creature 12 gives an empty actor.
struct ReadCase {
    LogEntry entry;
    LogEvent::Kind kind;
    LogEvent::Outcome outcome;
    std::string actor;
    std::string target;
};

class EventLogReads : public testing::TestWithParam<ReadCase> {};

TEST_P(EventLogReads, AnEntryAsTheEventItSays) {
    const LogEvent event = ReadLogEvent(GetParam().entry);
    EXPECT_EQ(event.kind, GetParam().kind);
    EXPECT_EQ(event.outcome, GetParam().outcome);
    EXPECT_EQ(event.actor, GetParam().actor);
    EXPECT_EQ(event.target, GetParam().target);
}

using Kind = LogEvent::Kind;
using Outcome = LogEvent::Outcome;
// Labels are recognised by the ID in brackets. In the third case a split at the first "dismantled"
// would leave "Sir" without an ID, so the second one is the verb. In the last case "Hero" has no
// ID, and the entry stays Unknown with both names empty. The two blanks after "has attacked" are
// part of the text as logged.
INSTANTIATE_TEST_SUITE_P(
    Entries, EventLogReads,
    testing::Values(
        ReadCase{{1, "", "ATTACK", "Hero (1) Damaged Orc (12)"},
                 Kind::Attack,
                 Outcome::Hit,
                 "Hero (1)",
                 "Orc (12)"},
        ReadCase{{1, "", "ATTACK", "Hero (1) has attacked  Orc (12) without any success"},
                 Kind::Attack,
                 Outcome::Missed,
                 "Hero (1)",
                 "Orc (12)"},
        // A name that holds the words between the labels stays whole.
        ReadCase{{3, "", "KILL", "Sir dismantled (3) dismantled Old Orc (12)"},
                 Kind::Kill,
                 Outcome::None,
                 "Sir dismantled (3)",
                 "Old Orc (12)"},
        ReadCase{{12, "", "COMBAT", "Orc (12) Dodged perfectly the attack"},
                 Kind::Dodge,
                 Outcome::Dodged,
                 "Orc (12)",
                 ""},
        ReadCase{{12, "", "COMBAT", "Fight against Hero (1)"},
                 Kind::Fight,
                 Outcome::None,
                 "",
                 "Hero (1)"},
        ReadCase{{12, "", "MOVE TO", "target Hero (1)"}, Kind::Move, Outcome::None, "", "Hero (1)"},
        ReadCase{{12, "", "MOVEMENT", "wondered around"}, Kind::Move, Outcome::None, "", ""},
        ReadCase{
            {12, "", "NOTHING", "Just got lazy for a while"}, Kind::Idle, Outcome::None, "", ""},
        // The category decides: the words of a kill under ATTACK are no kill.
        ReadCase{{1, "", "ATTACK", "Hero (1) dismantled Orc (12)"},
                 Kind::Unknown,
                 Outcome::None,
                 "",
                 ""},
        ReadCase{
            {1, "", "KILL", "Hero dismantled Orc (12)"}, Kind::Unknown, Outcome::None, "", ""}));

}  // namespace
