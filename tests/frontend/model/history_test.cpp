// The message history: what is new in a turn, the turn summary of what happened to the player,
// and the history's limit.
#include "frontend/model/history.h"

#include <gtest/gtest.h>

#include <vector>

#include "zone_builders.h"

namespace {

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

}  // namespace
