// The message history: what is new in a command, the turn each entry happened in (also when it
// is first seen later), the labels of creatures out of sight, the turn summary within a width,
// the readable log and the history's limit.
#include "frontend/model/history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "frontend/model/event_log.h"
#include "frontend/model/log_lines.h"
#include "temp_folder.h"
#include "zone_builders.h"

namespace {

std::vector<int> TurnsOf(const MessageHistory& history) {
    std::vector<int> turns;
    for (const HistoryLine& line : history.Lines()) {
        turns.push_back(line.turn);
    }
    return turns;
}

std::vector<std::string> Texts(const std::vector<LogLine>& lines) {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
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
    MessageHistory history;
    history.Begin(before, 4);
    history.Add(before, after, 5);
    EXPECT_EQ(history.Latest().size(), 3u) << "the older of the two equal entries was seen";
    // The player's miss came with the command that ran turn 5: it belongs to turn 4.
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{4, 4, 5, 5}));
    EXPECT_EQ(TurnSummary(before, after, history.Latest()),
              "Stonejaw (12) hits you: 25 → 20; you miss Stonejaw (12)");

    Zone quiet = after;
    quiet.creatures[0].curLifePoints = 22;
    EXPECT_EQ(TurnSummary(after, quiet, {}), "You heal: 20 → 22");
    EXPECT_EQ(TurnSummary(quiet, quiet, {}), "");
    const std::vector<LogEntry> kills = {{113, "d", "KILL", "Delver (113) dismantled Leechkin (7)"},
                                         {5, "d", "ATTACK", "Leechkin (5) Damaged Delver (113)"},
                                         {6, "d", "ATTACK", "Leechkin (6) Damaged Delver (113)"}};
    EXPECT_EQ(
        TurnSummary(after, quiet, kills),
        "Leechkin (5) and Leechkin (6) hit you (healed more): 20 → 22; you kill Leechkin (7)");
}

// A creature comes in sight after a step of the player: what it did while out of sight keeps
// the turns it happened in, and none of it is news of the step.
TEST(History, EntriesSeenLaterKeepTheirOwnTurnAndAreNotNews) {
    const Zone alone = PlayerAt(3);
    MessageHistory history;
    history.Begin(alone, 4);
    history.Add(alone, alone, 5, true, "01/01/26 10:00:05");
    history.Add(alone, alone, 6, true, "01/01/26 10:00:08");
    Zone seen = alone;
    seen.creatures.push_back(Creature(12, "Stonejaw"));
    seen.events = {{12, "01/01/26 10:00:08", "MOVE TO", "target Delver (113)"},
                   {12, "01/01/26 10:00:04", "ATTACK", "Stonejaw (12) Damaged Delver (113)"}};
    history.Add(alone, seen, 6, false, "01/01/26 10:00:09");
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{5, 6}));
    EXPECT_EQ(history.Lines().back().seen, 6);
    EXPECT_TRUE(history.Latest().empty()) << "old entries are not what the step did";
    EXPECT_EQ(TurnSummary(alone, seen, history.Latest()), "");

    // The next turn: what it does now is news of that turn; a newcomer's entry of the turn
    // that just ran is news as well.
    Zone next = seen;
    next.creatures.push_back(Creature(14, "Cinderling"));
    next.events.insert(next.events.begin(),
                       {12, "01/01/26 10:00:11", "ATTACK", "Stonejaw (12) Damaged Delver (113)"});
    next.events.push_back({14, "01/01/26 10:00:11", "MOVE TO", "target Delver (113)"});
    next.events.push_back({14, "01/01/26 10:00:02", "MOVEMENT", "wondered around"});
    history.Add(seen, next, 7, true, "01/01/26 10:00:11");
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{5, 6, 5, 7, 7}));
    EXPECT_EQ(history.Latest().size(), 2u);
    // What a creature did before the game began (a loaded game's past) is given its first turn.
    MessageHistory loaded;
    loaded.Begin(alone, 30, "01/01/26 12:00:00");
    loaded.Add(alone, alone, 31, true, "01/01/26 12:00:01");
    loaded.Add(alone, seen, 31, false, "01/01/26 12:00:02");
    EXPECT_EQ(TurnsOf(loaded), (std::vector<int>{30, 30}));
    // The session stamps turns with the clock in the log's own format.
    EXPECT_EQ(LogDate(0).size(), 17u);
    EXPECT_NE(SortableDateNumber(LogDate(0)), 0u);
}

// Turns that share a second (a replay runs many a second): a creature seen after turn 5 and out
// of sight for the next did what is new in its log after turn 5, not in it.
TEST(History, ACreatureBackInSightDidWhatIsNewAfterItWasLastSeen) {
    const std::string second = "01/01/26 10:00:00";
    Zone seen = PlayerAt(3);
    seen.creatures.push_back(Creature(12, "Stonejaw"));
    seen.events = {{12, second, "MOVE TO", "target Delver (113)"}};
    const Zone alone = PlayerAt(3);
    MessageHistory history;
    history.Begin(seen, 4, second);
    history.Add(seen, seen, 5, true, second);
    history.Add(seen, alone, 5, false, second);  // a step takes it out of sight
    Zone back = seen;
    back.events.insert(back.events.begin(),
                       {12, second, "ATTACK", "Stonejaw (12) Damaged Delver (113)"});
    history.Add(alone, back, 6, true, second);
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{4, 6}));
}

// Out of sight and back: its entries are not seen twice, and its name stays with what it did.
TEST(History, KeepsTheLabelsOfCreaturesOutOfSightAndSeesNothingTwice) {
    Zone seen = PlayerAt(3);
    seen.creatures.push_back(Creature(12, "Stonejaw"));
    seen.events = {{12, "01/01/26 10:00:01", "MOVE TO", "target Delver (113)"}};
    const Zone alone = PlayerAt(3);
    MessageHistory history;
    history.Begin(seen, 1);
    history.Add(seen, alone, 2, true, "01/01/26 10:00:02");
    Zone back = seen;
    back.events.insert(back.events.begin(),
                       {12, "01/01/26 10:00:03", "NOTHING", "Just got lazy for a while"});
    history.Add(alone, back, 3, true, "01/01/26 10:00:03");
    EXPECT_EQ(history.Lines().size(), 2u) << "its first entry was seen on turn 1";
    EXPECT_EQ(history.Label(12), "Stonejaw (12)");
    EXPECT_EQ(history.Label(99), "");
    EXPECT_EQ(Texts(ReadableLog(history, alone, {})),
              (std::vector<std::string>{"T1 Stonejaw (12) moves towards you"}))
        << "the idle entry is hidden, the name kept out of sight";
}

// Turns played faster than the clock's seconds: a creature that does the same again within one
// second has done it again, not shown the old entries twice.
TEST(History, TheSameEntriesAgainWithinOneSecondAreNew) {
    Zone before = PlayerAt(3);
    before.creatures.push_back(Creature(12, "Stonejaw"));
    const LogEntry fight{12, "01/01/26 10:00:01", "COMBAT", "Fight against Delver (113)"};
    const LogEntry hit{12, "01/01/26 10:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"};
    const LogEntry lazy{12, "01/01/26 10:00:01", "NOTHING", "Just got lazy for a while"};
    before.events = {hit, fight};
    MessageHistory history;
    history.Begin(before, 1);
    Zone again = before;
    again.events = {hit, fight, hit, fight};
    history.Add(before, again, 2, true, "01/01/26 10:00:01");
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{1, 1, 2, 2}));
    Zone lazier = again;
    lazier.events = {lazy, lazy, hit, fight, hit, fight};
    history.Add(again, lazier, 3, true, "01/01/26 10:00:01");
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    // The oldest entries dropped from the log (its length limit) change nothing.
    Zone cut = lazier;
    cut.events = {lazy, lazy, lazy, hit, fight};
    history.Add(lazier, cut, 4, true, "01/01/26 10:00:01");
    EXPECT_EQ(TurnsOf(history), (std::vector<int>{1, 1, 2, 2, 3, 3, 4}));
}

struct TextCase {
    LogEntry entry;
    std::string text;
};

class EntryTexts : public testing::TestWithParam<TextCase> {};

TEST_P(EntryTexts, TellTheEntryInWords) {
    MessageHistory history;
    Zone zone = PlayerAt(2);
    zone.creatures.push_back(Creature(12, "Stonejaw"));
    zone.creatures.push_back(Creature(715, "AncientLeechkin"));
    history.Begin(zone, 0);
    EXPECT_EQ(EntryText(GetParam().entry, history, 113), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTexts,
    testing::Values(
        TextCase{{12, "", "ATTACK", "Stonejaw (12) Damaged Delver (113)"},
                 "Stonejaw (12) hits you"},
        TextCase{{113, "", "ATTACK", "Delver (113) Damaged Stonejaw (12)"},
                 "You hit Stonejaw (12)"},
        TextCase{{12, "", "ATTACK", "Stonejaw (12) has attacked  Delver (113) without any success"},
                 "Stonejaw (12) misses you"},
        TextCase{{113, "", "KILL", "Delver (113) dismantled Leechkin (7)"},
                 "You kill Leechkin (7)"},
        // A creature keeps its name whatever its label held; the state the entry gave it is a
        // tag (a dead creature has no qualifier, whatever the list last showed).
        TextCase{{113, "", "KILL", "Delver (113) dismantled Leechkin (715)"},
                 "You kill Leechkin (715)"},
        TextCase{{715, "", "ATTACK", "AncientLeechkin (715) Damaged Delver (113)"},
                 "Leechkin (715, ancient) hits you"},
        TextCase{{113, "", "COMBAT", "Delver (113) was unable to dodge the attack at all!!!"},
                 "You cannot dodge at all"},
        TextCase{{12, "", "COMBAT", "Stonejaw (12) was unable to dodge correctly the attack"},
                 "Stonejaw (12) fails to dodge"},
        TextCase{{12, "", "COMBAT", "Stonejaw (12) Dodged perfectly the attack"},
                 "Stonejaw (12) dodges"},
        TextCase{{12, "", "COMBAT", "Fight against Delver (113)"}, "Stonejaw (12) goes for you"},
        TextCase{{12, "", "MOVEMENT", "wondered around"}, "Stonejaw (12) wanders"},
        TextCase{{12, "", "NOTHING", "Just got lazy for a while"}, "Stonejaw (12) got lazy"},
        // Never seen: the ID alone; a text the table does not know: as it stands.
        TextCase{{40, "", "MOVE TO", "target Stonejaw (12)"}, "(40) moves towards Stonejaw (12)"},
        TextCase{{12, "", "SING", "la la"}, "Stonejaw (12): SING la la"}));

TEST(ReadableLog, CollapsesEqualEntriesOfATurnAndHidesIdlingUnlessAsked) {
    Zone zone = PlayerAt(2);
    zone.creatures.push_back(Creature(57, "Puffcap"));
    zone.creatures.push_back(Creature(12, "Stonejaw"));
    MessageHistory history;
    history.Begin(PlayerAt(2), 0);
    Zone after = zone;
    const LogEntry lazy{57, "01/01/26 10:00:01", "NOTHING", "Just got lazy for a while"};
    after.events.assign(5, lazy);
    after.events.push_back(
        {12, "01/01/26 10:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"});
    after.events.push_back(
        {12, "01/01/26 10:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"});
    after.events.push_back({113, "01/01/26 10:00:01", "COMBAT",
                            "Delver (113) was unable to dodge the attack at all!!!"});
    history.Add(zone, after, 1, true, "01/01/26 10:00:01");
    Zone later = after;
    later.events.insert(later.events.begin(),
                        {57, "01/01/26 10:00:02", "NOTHING", "Just got lazy for a while"});
    history.Add(after, later, 2, true, "01/01/26 10:00:02");

    EXPECT_EQ(Texts(ReadableLog(history, later, {})),
              (std::vector<std::string>{"T1 Stonejaw (12) hits you \u00d72",
                                        "T1 You cannot dodge at all"}));
    LogChoice all;
    all.idle = true;
    EXPECT_EQ(Texts(ReadableLog(history, later, all)),
              (std::vector<std::string>{
                  "T2 Puffcap (57) got lazy", "T1 Puffcap (57) got lazy \u00d75",
                  "T1 Stonejaw (12) hits you \u00d72", "T1 You cannot dodge at all"}));
    all.limit = 2;
    EXPECT_EQ(ReadableLog(history, later, all).size(), 2u);
    LogChoice own;
    own.ownOnly = true;
    EXPECT_EQ(Texts(ReadableLog(history, later, own)),
              (std::vector<std::string>{"T1 You cannot dodge at all"}));
}

// A creature loses its qualifier (the part that carried it is gone): lines written before keep
// their name, and every line shows the state it had then as a tag.
TEST(ReadableLog, ACreatureKeepsItsNameWhenItsLabelChanges) {
    Zone old = PlayerAt(2);
    old.creatures.push_back(Creature(121, "OldRootwyrm"));
    MessageHistory history;
    history.Begin(old, 0);
    Zone hit = old;
    hit.events = {{121, "01/01/26 10:00:01", "ATTACK", "OldRootwyrm (121) Damaged Delver (113)"},
                  {121, "01/01/26 10:00:01", "MOVE TO", "target Delver (113)"}};
    history.Add(old, hit, 1, true, "01/01/26 10:00:01");
    Zone plain = hit;
    plain.creatures[1].name = "Rootwyrm";
    plain.events.insert(
        plain.events.begin(),
        {{121, "01/01/26 10:00:02", "MOVE TO", "target Delver (113)"},
         {121, "01/01/26 10:00:02", "ATTACK", "Rootwyrm (121) Damaged Delver (113)"}});
    history.Add(hit, plain, 2, true, "01/01/26 10:00:02");
    EXPECT_EQ(Texts(ReadableLog(history, plain, {})),
              (std::vector<std::string>{
                  "T2 Rootwyrm (121) moves towards you", "T2 Rootwyrm (121) hits you",
                  "T1 Rootwyrm (121, old) hits you", "T1 Rootwyrm (121, old) moves towards you"}));
}

TEST(EventLog, ANameSplitsIntoItsTemplateNameAndItsQualifiers) {
    const struct {
        const char* label;
        const char* shown;
        const char* name;
    } cases[] = {
        {"OldRootwyrm (121)", "Rootwyrm (121, old)", "Rootwyrm (old)"},
        {"Rootwyrm (121)", "Rootwyrm (121)", "Rootwyrm"},
        {"Big OldRootwyrm (7)", "Rootwyrm (7, big old)", "Rootwyrm (big old)"},
        {"FrenziedDuskwarden (1234567)", "Duskwarden (1234567, frenzied)", "Duskwarden (frenzied)"},
        {"Stonejaw", "Stonejaw", "Stonejaw"},  // no ID: not a label
        {" (3)", " (3)", ""},                  // a creature with no name at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownLabel(c.label), c.shown) << c.label;
        const std::string label = c.label;
        const std::size_t open = label.rfind(" (");
        EXPECT_EQ(ShownName(open == std::string::npos ? label : label.substr(0, open)), c.name)
            << c.label;
    }
}

// Too wide, the line names its widest part's creatures with less detail (state, ID, one name
// for several of a kind, then counts), and keeps the names that fit and the life points.
TEST(History, TheTurnSummaryShortensItsNamesNotItsNumbers) {
    Zone before = PlayerAt(4, 16);
    Zone after = PlayerAt(4, 9);
    std::vector<LogEntry> news;
    int id = 20;
    for (const char* name : {"FrenziedDuskwarden", "ScarredBurrowhound", "Burrowhound", "Leechkin",
                             "Cinderling", "Sapwight"}) {
        const std::string label = std::string(name) + " (" + std::to_string(id++) + ")";
        news.push_back({1, "d", "ATTACK", label + " Damaged Delver (113)"});
    }
    news.push_back({113, "d", "ATTACK", "Delver (113) Damaged Stonejaw (7)"});
    const std::string hits = "; you hit Stonejaw (7)";
    const struct {
        std::size_t width;
        std::string summary;
    } cases[] = {
        {200,
         "Duskwarden (20, frenzied), Burrowhound (21, scarred), Burrowhound (22), Leechkin (23), "
         "Cinderling (24) and Sapwight (25) hit you: 16 → 9" +
             hits},
        {150,
         "Duskwarden (20), Burrowhound (21), Burrowhound (22), Leechkin (23), Cinderling (24) "
         "and Sapwight (25) hit you: 16 → 9" +
             hits},
        {120,
         "Duskwarden, 2 Burrowhounds, Leechkin, Cinderling and Sapwight hit you: 16 → 9" + hits},
        {80, "Duskwarden and 5 more hit you: 16 → 9" + hits},
        {55, "6 creatures hit you: 16 → 9" + hits},
        {47, "6 creatures hit you: 16 → 9; you hit Stonejaw"},
        {10, "6 creatures hit you: 16 → 9; you hit a creature"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurnSummary(before, after, news, c.width), c.summary) << c.width;
    }
}

// A blow says its damage where the views tell it exactly: the only blow on its target in a
// command that ran no turn. A turn's end heals by rolls the views do not show, and two blows on
// one target share one change of life: then no number is guessed.
TEST(History, ABlowSaysItsDamageOnlyWhereTheViewsTellIt) {
    const LogEntry mine{113, "01/01/26 10:00:01", "ATTACK", "Delver (113) Damaged Leechkin (7)"};
    const LogEntry again{113, "01/01/26 10:00:01", "ATTACK", "Delver (113) Damaged Leechkin (7)"};
    const LogEntry theirs{7, "01/01/26 10:00:01", "ATTACK", "Leechkin (7) Damaged Delver (113)"};
    const struct {
        std::vector<LogEntry> events;
        bool turnRan;
        std::string summary;
        std::vector<std::string> log;
    } cases[] = {
        {{mine}, false, "You hit Leechkin (7) for 4", {"T4 You hit Leechkin (7) for 4"}},
        {{theirs, mine},
         false,
         "Leechkin (7) hits you for 5: 30 → 25; you hit Leechkin (7) for 4",
         {"T4 Leechkin (7) hits you for 5", "T4 You hit Leechkin (7) for 4"}},
        {{mine}, true, "You hit Leechkin (7)", {"T4 You hit Leechkin (7)"}},
        {{mine, again}, false, "You hit Leechkin (7) twice", {"T4 You hit Leechkin (7) ×2"}},
    };
    for (const auto& c : cases) {
        Zone before = PlayerAt(2);
        before.creatures.push_back(Creature(7, "Leechkin"));
        Zone after = before;
        after.creatures[1].curLifePoints = 26;
        if (c.events.front().ownerId == 7) {
            after.creatures[0].curLifePoints = 25;
        }
        after.events = c.events;
        MessageHistory history;
        history.Begin(before, 4);
        history.Add(before, after, c.turnRan ? 5 : 4, c.turnRan);
        EXPECT_EQ(TurnSummary(before, after, history.Latest(), 0, c.turnRan), c.summary);
        EXPECT_EQ(Texts(ReadableLog(history, after, {})), c.log) << c.summary;
    }
}

TEST(History, RemembersTheExperienceOfTheLastKill) {
    Zone before = PlayerAt(3);
    before.creatures[0].xp = 100;
    Zone after = before;
    after.creatures[0].xp = 130;
    after.creatures[0].kills = 1;
    MessageHistory history;
    history.Begin(before, 0);
    EXPECT_EQ(history.LastKillExperience(), 0);
    history.Add(before, after, 0, false);
    EXPECT_EQ(history.LastKillExperience(), 30);
}

TEST(History, StaysWithinItsLimit) {
    MessageHistory history;
    const Zone before = PlayerAt(1);
    history.Begin(before, 0);
    Zone after = before;
    for (int turn = 1; turn <= 5; ++turn) {
        after.events.insert(after.events.begin(), kHistoryLimit / 4,
                            {1, "01/01/26 10:00:00", "MOVE TO", "x" + std::to_string(turn)});
        history.Add(before, after, turn);
    }
    EXPECT_EQ(history.Lines().size(), kHistoryLimit);
    EXPECT_EQ(history.Lines().front().turn, 2) << "the oldest went first";
}

}  // namespace

// One command's entries as the readable log tells them: the turn each belongs to, a dodge after
// the attack it answered, and a loaded save's past told as earlier.
struct LogCase {
    const char* name;
    bool fromSave;  // the history begins with a loaded game
    bool turnRan;
    std::vector<LogEntry> events;  // the view after the command, each creature newest first
    std::vector<std::string> lines;
};

class LogCases : public testing::TestWithParam<LogCase> {};

TEST_P(LogCases, TellEachEntryInTheTurnItBelongsTo) {
    const LogCase& test = GetParam();
    Zone before = PlayerAt(2);
    before.creatures.push_back(Creature(12, "Stonejaw"));
    before.creatures.push_back(Creature(7, "Sapwight"));
    MessageHistory history;
    history.Begin(before, 8, "01/01/26 10:00:00", test.fromSave);
    Zone after = before;
    after.creatures.push_back(Creature(40, "Leechkin"));  // comes in sight with the command
    after.events = test.events;
    history.Add(before, after, test.turnRan ? 9 : 8, test.turnRan, "01/01/26 10:00:05");
    EXPECT_EQ(Texts(ReadableLog(history, after, {})), test.lines);
}

const LogEntry kMyKill{113, "01/01/26 10:00:04", "KILL", "Delver (113) dismantled Sapwight (7)"};
const LogEntry kMyBlow{113, "01/01/26 10:00:04", "ATTACK", "Delver (113) Damaged Sapwight (7)"};
const LogEntry kItFailsToDodge{7, "01/01/26 10:00:04", "COMBAT",
                               "Sapwight (7) was unable to dodge correctly the attack"};
const LogEntry kIDodge{113, "01/01/26 10:00:04", "COMBAT",
                       "Delver (113) Dodged perfectly the attack"};
const LogEntry kItGoesForMe{12, "01/01/26 10:00:04", "COMBAT", "Fight against Delver (113)"};
const LogEntry kItMissesMe{12, "01/01/26 10:00:04", "ATTACK",
                           "Stonejaw (12) has attacked  Delver (113) without any success"};
const LogEntry kOldMove{40, "01/01/26 09:59:00", "MOVE TO", "target Delver (113)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LogCases,
    testing::Values(
        // The last points of turn 8 spent on a kill: the kill is of turn 8, what the turn then
        // brought of turn 9.
        LogCase{"KillWithTheLastPoints",
                false,
                true,
                {kMyKill, kMyBlow, kItFailsToDodge, kItMissesMe, kItGoesForMe},
                {"T9 Stonejaw (12) misses you", "T9 Stonejaw (12) goes for you",
                 "T8 You kill Sapwight (7)", "T8 Sapwight (7) fails to dodge",
                 "T8 You hit Sapwight (7)"}},
        LogCase{"KillThatRunsNoTurn",
                false,
                false,
                {kMyKill, kMyBlow, kItFailsToDodge},
                {"T8 You kill Sapwight (7)", "T8 Sapwight (7) fails to dodge",
                 "T8 You hit Sapwight (7)"}},
        // The player's log comes first in the view; the dodge still follows the attack.
        LogCase{"DodgeAfterTheAttack",
                false,
                true,
                {kIDodge, kItMissesMe, kItGoesForMe},
                {"T9 You dodge", "T9 Stonejaw (12) misses you", "T9 Stonejaw (12) goes for you"}},
        // A fresh game's newcomer with an entry from before it began keeps its first turn.
        LogCase{"NewcomerOfAFreshGame",
                false,
                false,
                {kOldMove},
                {"T8 Leechkin (40) moves towards you"}},
        LogCase{"NewcomerOfALoadedGame",
                true,
                false,
                {kOldMove},
                {"before T8 Leechkin (40) moves towards you"}}),
    [](const testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// Who did what to the player, subjects first: "Sapwight hit you twice", never "Sapwight twice
// hit you"; points that rose although blows landed are said to be healing.
TEST(History, TheTurnSummaryPutsCountsAfterTheVerb) {
    const LogEntry hit{7, "d", "ATTACK", "Sapwight (7) Damaged Delver (113)"};
    const LogEntry miss{7, "d", "ATTACK",
                        "Sapwight (7) has attacked  Delver (113) without any success"};
    const LogEntry other{40, "d", "ATTACK", "Leechkin (40) Damaged Delver (113)"};
    const struct {
        std::vector<LogEntry> news;
        int lifeAfter;
        const char* summary;
    } cases[] = {
        {{hit}, 20, "Sapwight (7) hits you: 24 → 20"},
        {{hit, hit}, 20, "Sapwight (7) hit you twice: 24 → 20"},
        {{miss, miss, miss}, 24, "Sapwight (7) missed you 3 times"},
        {{hit, other, hit}, 14, "Sapwight (7) ×2 and Leechkin (40) hit you: 24 → 14"},
        {{hit}, 25, "Sapwight (7) hits you (healed more): 24 → 25"},
    };
    const Zone before = PlayerAt(2, 24);
    for (const auto& test : cases) {
        Zone after = before;
        after.creatures[0].curLifePoints = test.lifeAfter;
        EXPECT_EQ(TurnSummary(before, after, test.news), test.summary);
    }
}

// The blows of a loaded save's past are not told as the save's turn, nor given its damage.
// A save carries the table of its turn dates: the loaded log is dated by its turns again, as
// it was before the save, and equal entries of a turn are one line, not one per second.
TEST(History, ASavesPastIsDatedByTheTableOfTurnDatesItCarries) {
    TempFolder folder;
    const std::filesystem::path save = folder.path / "run.sav";
    Zone zone = PlayerAt(2, 30);
    zone.creatures.push_back(Creature(12, "Stonejaw"));
    MessageHistory played;
    played.Begin(zone, 0, "01/01/26 09:00:00");
    const LogEntry hit{12, "", "ATTACK", "Stonejaw (12) Damaged Delver (113)"};
    std::vector<LogEntry> log;
    for (int turn = 1; turn <= 3; ++turn) {
        Zone after = zone;
        for (const char* second : {"01", "02"}) {  // a turn of two seconds, a blow in each
            LogEntry entry = hit;
            entry.date = "01/01/26 09:0" + std::to_string(turn) + ":" + second;
            log.insert(log.begin(), entry);
        }
        after.events = log;
        played.Add(zone, after, turn, true, "01/01/26 09:0" + std::to_string(turn) + ":02");
        zone = after;
    }
    ASSERT_TRUE(WriteTurnDates(save, played.Dates()));
    const std::optional<TurnDates> read = ReadTurnDates(save);
    ASSERT_TRUE(read);
    MessageHistory loaded;
    loaded.Begin(zone, 3, "01/01/26 10:00:00", true, &*read);
    const std::vector<std::string> dated = {"T3 Stonejaw (12) hits you \u00d72",
                                            "T2 Stonejaw (12) hits you \u00d72",
                                            "T1 Stonejaw (12) hits you \u00d72"};
    EXPECT_EQ(Texts(ReadableLog(played, zone, {})), dated);
    EXPECT_EQ(Texts(ReadableLog(loaded, zone, {})), dated);

    // A game loaded from a save without a table and saved again: what is older than its load
    // is still earlier.
    MessageHistory older;
    older.Begin(zone, 3, "01/01/26 10:00:00", true);
    Zone later = zone;
    later.events.insert(later.events.begin(), {12, "01/01/26 10:00:01", "ATTACK", hit.description});
    older.Add(zone, later, 4, true, "01/01/26 10:00:01");
    ASSERT_TRUE(WriteTurnDates(save, older.Dates()));
    MessageHistory again;
    const std::optional<TurnDates> table = ReadTurnDates(save);
    ASSERT_TRUE(table);
    again.Begin(later, 4, "01/01/26 11:00:00", true, &*table);
    EXPECT_EQ(Texts(ReadableLog(again, later, {})), Texts(ReadableLog(older, later, {})));
    EXPECT_EQ(Texts(ReadableLog(again, later, {})).back(), "before T3 Stonejaw (12) hits you");

    // A damaged table is none: the loaded past falls back to "before".
    for (const char* text : {"", "turn dates 1\n3 260101090100\n2 260101090200\n",
                             "turn dates 1\n1 x\n", "turn dates 2\n1 260101090100\n"}) {
        std::ofstream(TurnDatesFile(save), std::ios::binary | std::ios::trunc) << text;
        EXPECT_FALSE(ReadTurnDates(save)) << text;
    }
}

TEST(History, BlowsOfALoadedSavesPastAreEarlier) {
    Zone before = PlayerAt(2, 30);
    before.creatures.push_back(Creature(12, "Stonejaw"));
    before.events = {{12, "01/01/26 09:00:03", "ATTACK", "Stonejaw (12) Damaged Delver (113)"},
                     {12, "01/01/26 09:00:02", "ATTACK", "Stonejaw (12) Damaged Delver (113)"},
                     {12, "01/01/26 09:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"}};
    MessageHistory history;
    history.Begin(before, 19, "01/01/26 10:00:00", true);
    Zone after = before;
    after.creatures[0].curLifePoints = 25;
    after.events.insert(after.events.begin(),
                        {12, "01/01/26 10:00:01", "ATTACK", "Stonejaw (12) Damaged Delver (113)"});
    history.Add(before, after, 20, true, "01/01/26 10:00:01");
    EXPECT_EQ(BlowsTaken(history, 113, 3),
              (std::vector<std::string>{"T20 Stonejaw (12) hits you: 5 damage (life 30 → 25)",
                                        "before T19 Stonejaw (12) hit you 3 times"}));
}
