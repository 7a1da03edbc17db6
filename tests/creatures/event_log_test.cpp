// Tests of the compact event log: every way of adding, dropping and reading entries gives the
// texts a plain list of texts would hold.
#include "creatures/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <deque>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "creatures/log_dates.h"
#include "game/main_game.h"
#include "utils/xml_text.h"

namespace {

// Each check sets an EventLog against a newest-first list of plain texts, or against a second log
// fed another way, and compares the results. Entries carry refs into the date table of
// theGame.logBook, which is global, so the tests of open idle runs empty that table and put in
// their own clock around every test. Their turns keep one order: StartTurn, PlayingAt for each
// position, PlayPassDone, FinishTurn. Within it an open run takes on idle entries without being
// told of them.
constexpr int kOwner = 7;

// The entry the log makes for the owner with the date of ref.
std::string Made(const std::string& date, const std::string& action,
                 const std::string& description) {
    // The ID is spelled out as 7, so it has to change together with kOwner. Nothing is escaped
    // here: callers pass action and description already escaped.
    return "\t\t<Event><ID>7</ID><Date>" + date + "</Date><Action>" + action +
           "</Action><Description>" + description + "</Description></Event>";
}

// A log and the list of texts it must equal, changed side by side.
struct Pair {
    EventLog log{kOwner};
    // The front is the newest entry, matching index 0 of the log.
    std::deque<std::string> texts;

    // The refs that AddMade passes come from this same book, so the log must read its dates there.
    Pair() { log.UseBook(&theGame.logBook); }

    void AddMade(const std::string& date, const std::string& action,
                 const std::string& description) {
        // The log gets the raw texts and the list the escaped ones, so they agree only if the log
        // does the escaping itself.
        log.AddMade(theGame.logBook.dates.RefOf(date), action, description);
        texts.push_front(Made(date, EscapeXml(action), EscapeXml(description)));
    }
    void KeepNewest(std::size_t count) {
        log.KeepNewest(count);
        while (texts.size() > count) {
            texts.pop_back();
        }
    }
    // The sizes are asserted first so that the loop cannot index past the end of a shorter log. A
    // failed ASSERT leaves only this function; the calling test goes on.
    void Check(const char* when) const {
        ASSERT_EQ(log.size(), texts.size()) << when;
        EXPECT_EQ(log.Texts(), std::vector<std::string>(texts.begin(), texts.end())) << when;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(log[i], texts[i]) << when << ", entry " << i;
        }
    }
};

TEST(EventEntriesTest, RunsOfEqualEntriesReadAsTheEntriesOneByOne) {
    Pair pair;
    // A second adds five entries, and 23 is not a multiple of five, so the cut falls inside a run:
    // four whole seconds make 20, and the fifth keeps its own-kind entry, its move and one of its
    // three equal idle entries.
    for (int second = 0; second < 40; ++second) {
        const std::string date = "01/02/03 04:05:" + std::to_string(10 + second);
        for (int i = 0; i < 3; ++i) {
            pair.AddMade(date, event_log::kNothing, event_log::kLazy);
        }
        pair.AddMade(date, event_log::kMoveTo, "target <Orc> (" + std::to_string(second) + ")");
        pair.AddMade(date, "OWN <kind>", event_log::kWandered);  // a category of no code
        pair.KeepNewest(23);
        pair.Check("after a second of entries");
    }
    // Five entries are exactly the last second, so this cut falls between two seconds.
    pair.KeepNewest(5);
    pair.Check("kept 5");
    pair.KeepNewest(0);
    pair.Check("kept none");
}

// A run counts up to 2^23 - 1 equal entries; more go on in a further run, read as before.
TEST(EventEntriesTest, MoreEqualEntriesThanARunCountsGoOnInTheNextRun) {
    constexpr std::size_t kMostInARun = (std::size_t{1} << 23) - 1;
    EventLog log(kOwner);
    const std::uint32_t date = theGame.logBook.dates.RefOf("01/02/03 04:05:06");
    log.UseBook(&theGame.logBook);
    log.AddMade(date, event_log::kMoveTo, "target Orc (4)");
    // With 8388607 to a run, two idle entries spill over. The move entry makes the size 8388610:
    // index 0 is the newest idle entry, 8388608 the oldest, and back() at 8388609 the move.
    for (std::size_t i = 0; i < kMostInARun + 2; ++i) {
        log.AddLazy(date);
    }
    ASSERT_EQ(log.size(), kMostInARun + 3);
    const std::string lazy = Made("01/02/03 04:05:06", event_log::kNothing, event_log::kLazy);
    EXPECT_EQ(log[0], lazy);
    EXPECT_EQ(log[kMostInARun + 1], lazy);
    EXPECT_EQ(log.back(), Made("01/02/03 04:05:06", event_log::kMoveTo, "target Orc (4)"));
    std::size_t lazies = 0;
    log.ForEach([&](const std::string& text, bool) { lazies += text == lazy ? 1 : 0; });
    EXPECT_EQ(lazies, kMostInARun + 2);
}

// AddLazy, the idle turn's shortcut, against AddMade of the same entry: after other entries,
// after itself in the same and in a new second, after a save trimmed the newest run, and
// against an equal text that is not a made entry.
TEST(EventEntriesTest, AddLazyLogsWhatAddMadeLogs) {
    const std::string first = "01/02/03 04:05:06";
    const std::string next = "01/02/03 04:05:07";
    const std::string lazy = Made(first, event_log::kNothing, event_log::kLazy);
    EventLog shortcut{kOwner};
    EventLog reference{kOwner};
    shortcut.UseBook(&theGame.logBook);
    reference.UseBook(&theGame.logBook);
    // Applies one step to both logs and compares them at once, so a difference shows at the step
    // that caused it. The flag tells the step which log it has; steps that ignore it act alike on
    // both.
    const auto both = [&](const auto& add) {
        add(shortcut, true);
        add(reference, false);
        ASSERT_EQ(shortcut.size(), reference.size());
        EXPECT_EQ(shortcut.Texts(), reference.Texts());
    };
    const auto idle = [](const std::string& date) {
        // The inner lambda holds date by reference and must not outlive the caller's string; first
        // and next live to the end of the test.
        return [&date](EventLog& log, bool fast) {
            if (fast) {
                log.AddLazy(theGame.logBook.dates.RefOf(date));
            } else {
                log.AddMade(theGame.logBook.dates.RefOf(date), event_log::kNothing,
                            event_log::kLazy);
            }
        };
    };
    both(idle(first));
    both(idle(first));
    both([&](EventLog& log, bool) {
        log.AddMade(theGame.logBook.dates.RefOf(first), event_log::kNothing, event_log::kWandered);
    });
    both(idle(first));
    both(idle(next));
    both(idle(next));
    // Trimming takes the two tabs off the stored entries. The next idle entry has the same date
    // but still its tabs, so counting it into the trimmed run would change its text.
    both([](EventLog& log, bool) { log.ForEachTrimmed([](const std::string&, bool) {}); });
    both(idle(next));
    both([&](EventLog& log, bool) { log.AddNewest(lazy); });
    both(idle(first));
    // Of the nine entries so far, three stay: the idle entry of the first second, the text stored
    // by AddNewest and the idle entry added after the trim.
    both([](EventLog& log, bool) { log.KeepNewest(3); });
    both(idle(first));
    EXPECT_EQ(shortcut.front(), lazy);
}

TEST(EventEntriesTest, ABoundedLogThatGainsOneEntryAtATimeKeepsTheNewest) {
    Pair pair;
    for (int turn = 0; turn < 500; ++turn) {
        const std::string date = "01/02/03 04:" + std::to_string(10 + turn / 10) + ":00";
        // The odd entries and a new date every ten turns keep the runs short. From turn 20 on,
        // each addition pushes out exactly one entry, so the oldest run shrinks one by one while
        // the newest grows.
        pair.AddMade(date, event_log::kNothing, turn % 7 == 0 ? "odd one" : event_log::kLazy);
        pair.KeepNewest(20);
        if (turn % 50 == 49) {
            pair.Check("a full log");
        }
    }
}

TEST(EventEntriesTest, StoredEntriesReadInOrderAndTrimLikeASave) {
    EventLog log(kOwner);
    log.UseBook(&theGame.logBook);
    log.AddMade(theGame.logBook.dates.RefOf("01/01/01 01:01:01"), event_log::kKill, "x");
    // AddOldest puts each text behind the one before, so the order here is the reading order. The
    // two equal texts must stay two entries, and the empty one still counts as an entry.
    for (const char* text : {" a ", " a ", "b\t", ""}) {
        log.AddOldest(text);
    }
    log.AddNewest("  newest");
    std::vector<std::string> saved;
    log.ForEachTrimmed([&saved](const std::string& text, bool) { saved.push_back(text); });
    const std::vector<std::string> expected = {
        "newest",
        "<Event><ID>7</ID><Date>01/01/01 01:01:01</Date><Action>KILL</Action>"
        "<Description>x</Description></Event>",
        "a",
        "a",
        "b",
        ""};
    EXPECT_EQ(saved, expected);
    // ForEachTrimmed is not a plain read: it changes what the log holds, so later reads give the
    // trimmed texts too.
    EXPECT_EQ(log.Texts(), expected) << "the log keeps the trimmed texts, as a reload gives";
}

TEST(EventEntriesTest, TheShapeOfAMadeEntry) {
    EXPECT_TRUE(EventLog::HasEntryShape(
        "<Event><ID>7</ID><Date>d</Date><Action>A</Action><Description>&amp;</Description>"
        "</Event>"));
    // Differs from the accepted text only in the bare ampersand: a description that is not escaped
    // is not a made entry.
    EXPECT_FALSE(EventLog::HasEntryShape(
        "<Event><ID>7</ID><Date>d</Date><Action>A</Action><Description>&</Description></Event>"));
    EXPECT_FALSE(EventLog::HasEntryShape("\t\t<Event><ID>7</ID>"));
}

// A clock the test sets; each read counted.
struct SetClock {
    // The date table is handed two static functions, so the time and the count are static as well
    // and outlast a test; SetUp has to zero them.
    static inline std::int64_t now = 0;
    static inline int reads = 0;
    static std::int64_t Seconds() {
        ++reads;
        return now;
    }
    static platform::LocalDateTime Local(std::int64_t seconds) {
        // Only the seconds follow the clock, so two times give different date texts as long as
        // they are less than 60 apart.
        return {2024, 3, 7, 9, 5, static_cast<int>(seconds % 60)};
    }
};

// The game's dates with the set clock, emptied before and after; the game's log limit as given.
class OpenIdleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dates.Clear();
        dates.SetClock({SetClock::Seconds, SetClock::Local});
        SetClock::now = 0;
        SetClock::reads = 0;
    }
    // The book belongs to the global game: a clock or limit left in it would reach the tests that
    // run afterwards.
    void TearDown() override {
        dates.Clear();
        dates.SetClock({});
        theGame.logBook.kept = 0;
    }

    // One turn whose deciding pass goes over positions 0 to 5; at position 3 the creature of
    // the open run either has its idle entry or, on a skipped turn, none.
    void Turn(Pair& pair, bool skipped) {
        const std::uint32_t turn = dates.StartTurn();
        // The run opens in the first turn only and stays open over later calls. It needs the
        // number of a turn already started.
        if (!pair.log.IdleRunOpen()) {
            pair.log.OpenIdleRun(turn, kPosition);
        }
        for (std::uint32_t position = 0; position < 6; ++position) {
            dates.PlayingAt(position);
            if (position != kPosition) {
                continue;
            }
            // The turn has begun, but its idle entry must not show until the pass has gone by this
            // position.
            pair.Check("before its decision");
            if (skipped) {
                // Only a skip is reported to the log. For an idle entry just the list is changed,
                // since the run must count the turn by itself.
                pair.log.SkipIdleTurn();
            } else {
                pair.texts.push_front(Made(std::string(dates.Text(dates.EntryRef())),
                                           event_log::kNothing, event_log::kLazy));
            }
        }
        dates.PlayPassDone();
        dates.FinishTurn();
        // The list is cut by hand while KeepNewest is not called on the log: the open run has to
        // apply the book's limit itself. A limit of 0 means none.
        const int kept = theGame.logBook.kept;
        while (kept >= 1 && pair.texts.size() > static_cast<std::size_t>(kept)) {
            pair.texts.pop_back();
        }
        pair.Check("after the turn");
    }

    static constexpr std::uint32_t kPosition = 3;
    LogDates& dates = theGame.logBook.dates;
};

TEST_F(OpenIdleRunTest, TheRunReadsAsTheIdleEntriesOfItsTurnsWithTheirDates) {
    Pair pair;
    pair.AddMade("01/01/01 01:01:01", event_log::kKill, "Orc (3)");
    for (int turn = 1; turn <= 40; ++turn) {
        SetClock::now = turn / 4;  // four turns a second
        // Turns 7, 8, 14, 21, 28 and 35 are skipped, two of them in a row, which leaves 34 idle
        // entries on top of the kill. Turns 1 to 3 share second 0, turns 4 to 7 second 1, and so
        // on.
        Turn(pair, turn % 7 == 0 || turn == 8);
    }
    EXPECT_EQ(SetClock::reads, 40) << "one read of the clock a turn";
    pair.log.CloseIdleRun();
    pair.Check("closed");
}

TEST_F(OpenIdleRunTest, UnderALimitTheRunHidesTheOlderEntriesAndFreesThem) {
    theGame.logBook.kept = 6;
    Pair pair;
    for (int i = 0; i < 5; ++i) {
        pair.AddMade("01/01/01 01:01:01", event_log::kMoveTo,
                     "target Orc (" + std::to_string(i) + ")");
    }
    // Eight of the nine turns give an idle entry, more than the limit of six, so all five move
    // entries end up hidden. They still take heap memory until DropHiddenByIdleRun.
    for (int turn = 1; turn <= 9; ++turn) {
        SetClock::now = turn;
        Turn(pair, turn == 2);
    }
    EXPECT_GT(pair.log.HeapBytes(), 0U);
    pair.log.DropHiddenByIdleRun();
    pair.Check("hidden entries dropped");
    EXPECT_TRUE(pair.log.AllIdleRun());
    EXPECT_EQ(pair.log.HeapBytes(), 0U) << "a dead creature's log is its open run alone";
    Turn(pair, false);
}

// A full log holds little more room than its entries take, and a settled creature's log no more
// than they take: as much as a log given only those entries, settled.
TEST_F(OpenIdleRunTest, AFullLogHoldsLittleMoreThanItsEntriesAndASettledOneNoMore) {
    constexpr int kKept = 200;
    constexpr int kAdded = 5 * kKept + 7;
    theGame.logBook.kept = kKept;
    const auto add = [](Pair& pair, int i) {
        // Every i below 3600 gets a date of its own, so no two entries are equal and none can
        // share a run.
        const std::string date =
            "01/02/03 10:" + std::to_string(10 + i / 60 % 60) + ":" + std::to_string(10 + i % 60);
        pair.AddMade(date, event_log::kMoveTo, "target Orc (12)");
        pair.KeepNewest(kKept);
    };
    Pair full;
    std::size_t mostHeld = 0;
    for (int i = 0; i < kAdded; ++i) {
        add(full, i);
        mostHeld = std::max(mostHeld, full.log.HeapBytes());
    }
    Pair newest;
    // These are entries 807 to 1006, the same 200 that the full log still holds.
    for (int i = kAdded - kKept; i < kAdded; ++i) {
        add(newest, i);
    }
    SetClock::now = 1;
    Turn(full, true);  // settled: the run opens
    // Opened directly with turn 1, the turn in which the full log's run opened; going through Turn
    // would start another turn in the shared dates.
    newest.log.OpenIdleRun(1, kPosition);
    const std::size_t entriesTake = newest.log.HeapBytes();
    EXPECT_EQ(full.log.HeapBytes(), entriesTake);
    EXPECT_LE(mostHeld, entriesTake + entriesTake / 4) << "room for an eighth more, rounded up";
    Turn(full, false);
    Turn(full, true);
}

TEST_F(OpenIdleRunTest, ASaveTrimsTheRunsEntriesAndTheRunGoesOn) {
    Pair pair;
    for (int turn = 1; turn <= 3; ++turn) {
        Turn(pair, false);
    }
    std::vector<std::string> saved;
    pair.log.ForEachTrimmed([&saved](const std::string& text, bool) { saved.push_back(text); });
    for (std::string& text : pair.texts) {
        text.erase(0, 2);  // the indent
    }
    ASSERT_EQ(saved, std::vector<std::string>(pair.texts.begin(), pair.texts.end()));
    EXPECT_TRUE(pair.log.IdleRunOpen());
    // The check inside Turn now covers a mixed run: three trimmed entries and a newer one with its
    // tabs.
    Turn(pair, false);
    EXPECT_EQ(pair.log.front().substr(0, 2), "\t\t") << "a new entry has its indent";
}

TEST_F(OpenIdleRunTest, TheClockIsReadOncePerTurnAndEveryEntryOutsideTurns) {
    const std::uint32_t outside = dates.EntryRef();
    EXPECT_EQ(SetClock::reads, 1);
    SetClock::now = 5;
    dates.StartTurn();
    // StartTurn made the second read, and all entries of the turn share its date, so these hundred
    // calls leave the count at 2.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(dates.EntryRef(), dates.RefOfTurn(1));
    }
    EXPECT_EQ(SetClock::reads, 2);
    EXPECT_NE(dates.RefOfTurn(1), outside);
    dates.PlayPassDone();
    dates.FinishTurn();
    // Called for the clock read alone: with the turn finished, an entry takes its own time again.
    dates.EntryRef();
    EXPECT_EQ(SetClock::reads, 3);
    dates.Clear();
    EXPECT_EQ(dates.Text(0), "") << "a game's reset forgets its dates";
    EXPECT_EQ(dates.Turn(), 0U);
}

}  // namespace
