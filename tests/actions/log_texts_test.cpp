// The front end's table of the event log's texts (frontend/model/event_log.h) held against the
// entries this library writes: every entry of a fight, a chase, a wander and an idle turn is
// read as the event it is, and every text of the table is one the library writes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "creatures/actor.h"
#include "frontend/model/event_log.h"
#include "game_fixture.h"
#include "utils/random.h"

namespace {

// The text between <Tag> and </Tag> of an entry's fragment; the labels of the test need no
// escapes.
std::string Field(const std::string& fragment, const std::string& tag) {
    const std::size_t begin = fragment.find("<" + tag + ">") + tag.size() + 2;
    return fragment.substr(begin, fragment.find("</" + tag + ">") - begin);
}

struct Made {
    std::string action;
    LogEvent::Kind kind;
    LogEvent::Outcome outcome;
    std::string actor;
    std::string target;
};

class LogTextsTest : public HandBuiltGame {
protected:
    // Entry index of owner (0 the newest) read by the front end's table, held against what it
    // should say.
    void ExpectEntry(const Actor& owner, std::size_t index, const Made& made) {
        ASSERT_LT(index, owner.eventLog.size());
        const std::string fragment = owner.eventLog[index];
        const LogEntry entry{owner.id, "", Field(fragment, "Action"),
                             Field(fragment, "Description")};
        SCOPED_TRACE(entry.action + " " + entry.description);
        const LogEvent event = ReadLogEvent(entry);
        EXPECT_EQ(entry.action, made.action);
        EXPECT_EQ(event.kind, made.kind);
        EXPECT_EQ(event.outcome, made.outcome);
        EXPECT_EQ(event.actor, made.actor);
        EXPECT_EQ(event.target, made.target);
        for (std::size_t row = 0; row < kLogTexts.size(); ++row) {
            const LogText& text = kLogTexts[row];
            if (text.action == entry.action && text.kind == event.kind &&
                text.outcome == event.outcome &&
                (text.first == LogText::Label::Target || text.second == LogText::Label::Target) ==
                    !event.target.empty()) {
                read.insert(row);
            }
        }
    }

    std::set<std::size_t> read;  // the rows of the table that some entry had the shape of
};

TEST_F(LogTextsTest, EveryEntryOfTheLibraryIsReadAndEveryTextOfTheTableIsWritten) {
    using Kind = LogEvent::Kind;
    using Outcome = LogEvent::Outcome;
    lastObjectId = 100;
    Player& hero = AddPlayer(5, 5, 2);
    Bot& orc = AddBot(5, 5, 2);
    ASSERT_EQ(hero.id, 101);
    ASSERT_EQ(orc.id, 104);
    hero.damage = 2;
    const std::string heroLabel = "Hero (101)";
    const std::string orcLabel = "Orc (104)";

    // A fight: the attacker's entry and the defender's, for each roll of the dodge.
    const auto attack = [&](int attackRoll, int dodgeRoll) {
        hero.attack = attackRoll;
        orc.dodge = dodgeRoll;
        hero.actionPoints = 6;
        hero.Attack(&orc);
    };
    attack(5, 3);
    ExpectEntry(hero, 0, {"ATTACK", Kind::Attack, Outcome::Hit, heroLabel, orcLabel});
    ExpectEntry(orc, 0, {"COMBAT", Kind::Dodge, Outcome::NotDodgedCorrectly, orcLabel, ""});
    attack(7, 3);
    ExpectEntry(orc, 0, {"COMBAT", Kind::Dodge, Outcome::NotDodgedAtAll, orcLabel, ""});
    attack(0, 0);
    ExpectEntry(hero, 0, {"ATTACK", Kind::Attack, Outcome::Missed, heroLabel, orcLabel});
    ExpectEntry(orc, 0, {"COMBAT", Kind::Dodge, Outcome::Dodged, orcLabel, ""});
    orc.CurLP = 1;
    attack(5, 3);
    ExpectEntry(hero, 0, {"KILL", Kind::Kill, Outcome::None, heroLabel, orcLabel});

    // The bots: one in the player's cell fights, one that sees the player chases it, one that
    // sees nobody wanders, and one without the points for a step idles.
    const auto decide = [](Bot& bot) { EXPECT_FALSE(bot.Act(bot.actionPoints)); };
    Bot& rat = AddBot(5, 5, 2, "Rat");
    const std::string ratLabel = "Rat (" + std::to_string(rat.id) + ")";
    rat.vision = 4;
    rat.attack = 1;
    hero.dodge = 0;
    decide(rat);
    ExpectEntry(rat, 1, {"COMBAT", Kind::Fight, Outcome::None, "", heroLabel});
    ExpectEntry(rat, 0, {"ATTACK", Kind::Attack, Outcome::Hit, ratLabel, heroLabel});

    Bot& wolf = AddBot(8, 5, 2, "Wolf");
    wolf.vision = 4;
    decide(wolf);
    ExpectEntry(wolf, 0, {"MOVE TO", Kind::Move, Outcome::None, "", heroLabel});

    Bot& bat = AddBot(15, 15, 4, "Bat");
    bat.vision = 1;
    Random::Set(18.0);
    decide(bat);
    ExpectEntry(bat, 0, {"MOVEMENT", Kind::Move, Outcome::None, "", ""});

    Bot& slug = AddBot(1, 18, 4, "Slug");
    slug.vision = 1;
    slug.Movement = 7;
    decide(slug);
    ExpectEntry(slug, 0, {"NOTHING", Kind::Idle, Outcome::None, "", ""});

    for (std::size_t row = 0; row < kLogTexts.size(); ++row) {
        EXPECT_EQ(read.count(row), 1U)
            << "no entry of the library has the text of row " << row << ": "
            << kLogTexts[row].action << " " << kLogTexts[row].head << kLogTexts[row].middle;
    }
}

TEST(LogTexts, AnEntryOfNoTextOfTheTableIsUnknown) {
    for (const LogEntry& entry : std::vector<LogEntry>{
             {1, "", "ATTACK", "Hero (1) Damaged"},
             {1, "", "KILL", "Hero (1) Damaged Orc (2)"},
             {1, "", "ATTACK", "Hero Damaged Orc (2)"},
             {1, "", "MOVEMENT", "wondered around twice"},
             {1, "", "ATTACK", "Hero (1) has attacked  Orc (2)"},
         }) {
        EXPECT_EQ(ReadLogEvent(entry).kind, LogEvent::Kind::Unknown) << entry.description;
    }
}

}  // namespace
