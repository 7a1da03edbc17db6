// Tests of the entries an actor logs: the entry format, order, escaping, the limit, the date
// cache and the idle entry.
#include "actions/log_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "creatures/actor.h"
#include "game_fixture.h"
#include "reference/text_entries.h"
#include "utils/xml_text.h"

namespace {

using EventLogTest = HandBuiltGame;

TEST_F(EventLogTest, AnEntryIsOneReadyXmlFragmentWithTheOwnersIdAndTheDate) {
    // IDs are handed out from this counter, so the next object gets 41, the number written out in
    // the expected entry.
    lastObjectId = 40;
    Player& hero = AddPlayer(1, 1, 1);
    ASSERT_EQ(hero.id, 41);
    hero.LogEvent("KILL", "Hero (41) dismantled Orc (7)");
    ASSERT_EQ(hero.eventLog.size(), 1U);
    EXPECT_EQ(hero.eventLog.front(),
              "\t\t<Event><ID>41</ID><Date>03/07/24 09:05:02</Date><Action>KILL</Action>"
              "<Description>Hero (41) dismantled Orc (7)</Description></Event>");
}

// An empty log gives empty text rather than a blank line, and the last entry ends with a line
// break like the others.
TEST_F(EventLogTest, TextHoldsTheEntriesNewestFirstEachOnItsLine) {
    Player& hero = AddPlayer(1, 1, 1);
    EXPECT_EQ(hero.EventLogText(), "");
    hero.LogEvent("A", "first");
    hero.LogEvent("B", "second");
    hero.LogEvent("C", "third");
    EXPECT_EQ(hero.EventLogText(), Entry(hero, "C", "third") + "\n" + Entry(hero, "B", "second") +
                                       "\n" + Entry(hero, "A", "first") + "\n");
}

// The input counts as plain text, even where it looks escaped already: the ampersand of "&amp;" is
// escaped again, giving "&amp;amp;", so a reader gets back exactly what was logged.
TEST_F(EventLogTest, CategoryAndDescriptionAreEscapedOnceWhenLogged) {
    Player& hero = AddPlayer(1, 1, 1);
    hero.LogEvent("A<B>", "Gob<lin & Co> (3) was here; &amp; stays text");
    EXPECT_EQ(
        hero.eventLog.front(),
        Entry(hero, "A&lt;B&gt;", "Gob&lt;lin &amp; Co&gt; (3) was here; &amp;amp; stays text"));
}

// An entry of codes names its actors by their labels as they are when it is logged, however they
// change later, escaped when its text is made; entries among actors whose labels stay the same
// store no further label.
TEST_F(EventLogTest, DescribedEntriesNameTheActorsAsTheyWereWhenLogged) {
    using event_log::Category;
    using event_log::Description;
    Player& hero = AddPlayer(1, 1, 1);
    Bot& orc = AddBot(1, 1, 1, "Orc", "(LifePoints 10) (Qualifier \"Grim<&>\")");
    // Both expected texts are made while the orc still lives, because its death changes the label
    // they contain.
    const std::string alive = reference::Describe({}, &hero, event_log::kDamaged, &orc);
    const std::string dodged = reference::Describe({}, &orc, event_log::kDodged);
    hero.LogDescribed(Category::kAttack, Description::kDamaged, &hero, &orc);
    // Counted after the first entry, which has already named both actors. The hundred entries of
    // the loop must not raise the number.
    const std::size_t labels = theGame.logBook.labels.size();
    for (int i = 0; i < 50; ++i) {
        orc.LogDescribed(Category::kCombat, Description::kDodged, &orc);
        hero.LogDescribed(Category::kAttack, Description::kDamaged, &hero, &orc);
    }
    EXPECT_EQ(theGame.logBook.labels.size(), labels);

    int delta = -100;
    // A loss of 100 against 10 life points kills the orc, and with its life the label loses the
    // qualifier.
    orc.ChangeLifePoints(delta);
    const std::string dead = reference::Describe({}, &hero, event_log::kDismantled, &orc);
    ASSERT_NE(dead.find("dismantled Orc ("), std::string::npos) << "the qualifier goes";
    hero.LogDescribed(Category::kKill, Description::kDismantled, &hero, &orc);
    // Index 0 is the newest entry, the kill with the short label. Index 1 is the last attack of
    // the loop, whose label must still be the one from before the death.
    EXPECT_EQ(hero.eventLog[0], Entry(hero, "KILL", EscapeXml(dead)));
    EXPECT_EQ(hero.eventLog[1], Entry(hero, "ATTACK", EscapeXml(alive)));
    // The reference text is unescaped, so the qualifier appears raw here and EscapeXml is applied
    // only where a whole entry is compared.
    EXPECT_NE(alive.find("Grim<&>Orc ("), std::string::npos);
    EXPECT_EQ(orc.eventLog[0], Entry(orc, "COMBAT", EscapeXml(dodged)));
}

// A limit of 0 keeps everything. With 3, the entries 5, 4 and 3 remain, so the oldest is 6 - 3 =
// 3; with 0 all five remain and the oldest is 6 - 5 = 1.
TEST_F(EventLogTest, ALimitKeepsTheNewestEntries) {
    for (const int limit : {0, 1, 3}) {
        theGame.logBook.kept = limit;
        // Each limit gets a new player, so the log under test starts empty and holds nothing
        // logged under the limit before.
        Player& hero = AddPlayer(1, 1, 1);
        for (int i = 1; i <= 5; ++i) {
            hero.LogEvent("N", std::to_string(i));
        }
        const std::size_t kept = limit == 0 ? 5U : static_cast<std::size_t>(limit);
        ASSERT_EQ(hero.eventLog.size(), kept) << "limit " << limit;
        EXPECT_EQ(hero.eventLog.front(), Entry(hero, "N", "5"));
        EXPECT_EQ(hero.eventLog.back(), Entry(hero, "N", std::to_string(6 - kept)));
    }
}

// Adding at the back stands in for a restored log, so "saved 1" is the newest of the four. With
// the new entry there are five, and a limit of 2 must drop three of them at once, not one for each
// entry logged.
TEST_F(EventLogTest, ALimitTrimsALongerRestoredLogAtTheNextEntry) {
    Player& hero = AddPlayer(1, 1, 1);
    for (int i = 1; i <= 4; ++i) {
        hero.eventLog.push_back("saved " + std::to_string(i));
    }
    theGame.logBook.kept = 2;
    hero.LogEvent("N", "new");
    ASSERT_EQ(hero.eventLog.size(), 2U);
    EXPECT_EQ(hero.eventLog.back(), "saved 1");
}

// The date text is shared by all actors: three entries of two actors in second 2 take one
// conversion, and two more in second 3 take one further. The fixture sets the count to zero before
// the test.
TEST_F(EventLogTest, TheDateTextIsMadeOncePerSecond) {
    Player& hero = AddPlayer(1, 1, 1);
    Bot& orc = AddBot(2, 2, 2);
    hero.LogEvent("A", "one");
    orc.LogEvent("A", "two");
    hero.LogEvent("A", "three");
    EXPECT_EQ(TestClock::conversions, 1);
    // The hero's oldest entry is at the back, and it carries the same date as the orc's.
    EXPECT_EQ(hero.eventLog.back(), Entry(hero, "A", "one"));
    EXPECT_EQ(orc.eventLog.front(), Entry(orc, "A", "two"));

    TestClock::now = 3;
    hero.LogEvent("A", "four");
    orc.LogEvent("A", "five");
    EXPECT_EQ(TestClock::conversions, 2);
    EXPECT_NE(hero.eventLog.front().find("03/07/24 09:05:03"), std::string::npos);
    EXPECT_NE(orc.eventLog.front().find("03/07/24 09:05:03"), std::string::npos);
}

// LogLazy against the idle entry logged with its texts: runs of idle turns cut by other entries,
// across seconds, under a limit and without one; the logs read and write the same.
TEST_F(EventLogTest, LogLazyLogsTheEntryOfItsTexts) {
    for (const int limit : {0, 3}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        theGame.logBook.kept = limit;
        lastObjectId = 50;  // both bots take the same ID
        Bot& lazy = AddBot(1, 1, 1);
        // The counter is set back because an entry contains its owner's ID, and the two logs could
        // not be equal otherwise.
        lastObjectId = 50;
        Bot& spelled = AddBot(1, 1, 1);
        for (int turn = 0; turn < 12; ++turn) {
            // Four turns share a second: turns 0 to 3 fall in second 0, 4 to 7 in second 1 and 8
            // to 11 in second 2.
            TestClock::now = turn / 4;
            // This cuts the idle runs at turns 3 and 8, leaving runs of three, four and three
            // turns. The middle one is longer than the limit of 3, so it pushes out everything
            // logged before it.
            if (turn % 5 == 3) {
                lazy.LogEvent("A", "cut");
                spelled.LogEvent("A", "cut");
            } else {
                lazy.LogLazy();
                reference::LogLazy(spelled);
            }
            // Comparing after each turn names the first turn that differs, and also shows that
            // reading the text of a run does not disturb the entries that follow.
            ASSERT_EQ(lazy.EventLogText(), spelled.EventLogText()) << "turn " << turn;
        }
        std::string lazyRecord;
        std::string spelledRecord;
        // The saved form is compared as well, since equal display text alone would not show that
        // both bots save the same.
        lazy.AppendRecord(lazyRecord);
        spelled.AppendRecord(spelledRecord);
        EXPECT_EQ(lazyRecord, spelledRecord);
    }
}

struct DateCase {
    platform::LocalDateTime time;
    const char* text;
};

// The order is month, day, year, with small numbers padded to two digits. Only the last two digits
// of the year remain, so 2000 gives 00 and 2105 gives 05.
TEST(EventLogDateTest, DateAndTimeAreTwoDigitFields) {
    const DateCase cases[] = {
        {{2024, 3, 7, 9, 5, 2}, "03/07/24 09:05:02"},
        {{1999, 12, 31, 23, 59, 59}, "12/31/99 23:59:59"},
        {{2000, 1, 1, 0, 0, 0}, "01/01/00 00:00:00"},
        {{2105, 10, 20, 12, 30, 45}, "10/20/05 12:30:45"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(event_log::FormatDateTime(c.time), c.text);
    }
}

// The real time cannot be predicted, so only the shape is checked: eight characters of date, a
// blank and eight of time make 17.
TEST(EventLogDateTest, TheCalendarClockGivesADateAndTimeOfSeventeenCharacters) {
    event_log::SetClock({});
    const std::string text = event_log::DateTimeText();
    // The length must hold before the fixed positions below are read.
    ASSERT_EQ(text.size(), 17U) << text;
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[5], '/');
    EXPECT_EQ(text[8], ' ');
    EXPECT_EQ(text[11], ':');
    EXPECT_EQ(text[14], ':');
}

}  // namespace
