// Tests of the actor record: golden texts of the writer and the writer held against the reader.
#include <gtest/gtest.h>

#include <malloc.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "utils/list_inf.h"
#include "utils/scheme.h"
#include "world/drovanek.h"

namespace {

// Writes creatures as record text and holds that text against exact expected strings, or loads it
// into a second creature and writes it again. Where a load is meant to change something, the test
// edits the expected text at that one place, so any other difference fails. The creatures stand on
// the grid of the shared theGame, which the fixture sets up before each test and resets
// afterwards. The heap measure serves the last test, which bounds the memory of a very long event
// log.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // glibc serves large requests by mmap and counts them in hblkhd, apart from uordblks; without
    // the sum, a big block could go unnoticed.
    return info.uordblks + info.hblkhd;
}

class ActorRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListInf save;
        // MoveTo clamps to the grid, so it must be large enough for the positions the tests use,
        // such as 3 4 2, or the records would show other numbers.
        ASSERT_TRUE(save.LoadText("(Workarea (10 10 5))"));
        theGame.Drovanek::Restore(save);
    }
    void TearDown() override { theGame.Drovanek::Reset(); }

    // Takes the actor non-const because writing is not purely a read: it also trims the stored log
    // entries.
    static std::string RecordOf(Actor& actor) {
        std::string out;
        actor.AppendRecord(out);
        return out;
    }

    // What the game's loader does with a record: place the creature, then let it read the rest.
    static void LoadInto(Actor& actor, std::string record) {
        std::string position = Scheme::XtractCrdOf(record, "Position");
        // Each call takes the next number off the front of position, so the three reads stay
        // separate statements in x, y, z order. As arguments of one call they could run in any
        // order.
        const int x = Scheme::GetInt(position, 0);
        const int y = Scheme::GetInt(position, 0);
        const int z = Scheme::GetInt(position, 0);
        actor.MoveTo(theGame, x, y, z);
        actor.Restore(record);
    }

    // CurLP holds the turns the object has left. With maxLP 1 it is written with its maxLP and
    // reads back unchanged, unlike the objects built from seven numbers, which have none.
    static std::unique_ptr<DrovaObj> Timed(int turns) {
        auto object = std::make_unique<DrovaObj>("None", -1);
        object->maxLP = 1;
        object->CurLP = turns;
        return object;
    }
};

TEST_F(ActorRecordTest, NewActorWritesEmptyEffectsAndLog) {
    Bot orc("Orc", "(LifePoints 10)", 7);
    orc.MoveTo(theGame, 1, 2, 3);
    EXPECT_EQ(RecordOf(orc),
              "(IDStr \"Orc\") (ID 7)(Position 1 2 3)\t\t\n"
              "(Profile (CurLP 10))\n"
              "\t\t(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))\n"
              "\t\t(bm )\n"
              "\t\t(venom )\n"
              "\t\t(LogEvent\n"
              "\t\t)");
}

TEST_F(ActorRecordTest, ActorWithContentsAndLogWritesThemWithStringsEscaped) {
    Bot orc("Orc", "(LifePoints 7)", 30);  // not placed: written at 0 0 0
    auto timed = Timed(2);
    timed->dodge = 1;
    timed->Qualifier = "Big \"Bad\"";
    orc.Add(std::move(timed));
    orc.xp = 1;
    orc.pxp = 12;
    orc.ip = 25;
    orc.nrKill = 2;
    orc.bm.maxLP = 1;
    orc.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    // The newest entry is at the front. Its outer tabs and space are there to be trimmed, its
    // quotes and backslash to be escaped in the record.
    orc.eventLog = {"\t\tnewest \"x\" \\y ", "oldest"};

    // The qualifier of a carried object goes in front of the creature's name in IDStr, here
    // without a space before "Orc", and it is written again in that object's own Profile.
    EXPECT_EQ(RecordOf(orc),
              "(IDStr \"Big \\\"Bad\\\"Orc\") (ID 30)(Position 0 0 0)\t\t\n"
              "(Profile (CurLP 7)\n"
              "\t\t\t((Profile (CurLP 2)(maxLP 1)(dodge 1)(Qualifier \"Big \\\"Bad\\\"\"))))\n"
              "\t\t(Experience (xp 1) (pxp 12) (ip 25) (levelPoints 0) (nrKill 2))\n"
              "\t\t(bm (Profile (CurLP 0)(maxLP 1)\n"
              "\t\t\t((Profile (CurLP 1)(dodge 1)))))\n"
              "\t\t(venom )\n"
              "\t\t(LogEvent\n"
              "\t\t\t\"newest \\\"x\\\" \\\\y\"\n"
              "\t\t\t\"oldest\"\n"
              "\t\t)");
    EXPECT_EQ(orc.eventLog.front(), "newest \"x\" \\y") << "the stored entry is trimmed too";
}

TEST_F(ActorRecordTest, RestoreReplacesWhatTheTemplateGaveAndReadsBackTheSameRecord) {
    // The first LifePoints sets the creature's own life points and each later one becomes a
    // carried object, while Attack adds none. Saved therefore starts with one object and has two
    // once the timed one is added.
    const std::string templateText = "(LifePoints 10)(Attack 1)(LifePoints 4)";
    Bot saved("Orc", templateText, 40);
    saved.MoveTo(theGame, 3, 4, 2);
    saved.CurLP = 6;
    saved.Add(Timed(3));
    saved.pxp = 3;
    saved.levelPoints = 4;
    saved.bm.maxLP = 1;
    // One bonus-malus object as combat makes it, one with a maxLP of its own.
    saved.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    saved.bm.Add(std::make_unique<DrovaObj>(1, 1, 2, 0, 0, 0, 0)).maxLP = 1;
    saved.venom.maxLP = 1;
    auto poison = Timed(3);
    poison->damage = 1;
    poison->diceDamage = 3;
    // An object inside the poison, so that the round trip covers nesting below the first level.
    poison->Add(Timed(1));
    saved.venom.Add(std::move(poison));
    saved.eventLog = {"third \"quoted\"", "second \\ slash", "first"};
    const std::string record = RecordOf(saved);

    // Two more LifePoints than the saved creature's template, hence three carried objects before
    // the load. If loading added to them instead of replacing them, there would be five
    // afterwards.
    Bot loaded("Orc", templateText + "(LifePoints 2)(LifePoints 5)", 40);
    ASSERT_EQ(loaded.Contents().size(), 3U);
    loaded.eventLog = {"from before"};
    LoadInto(loaded, record);

    std::string restored = record;
    // The searched text is 18 characters long and matches just the first bonus-malus object, since
    // the second already has "(maxLP 1)" between the two parts. If it were absent, replace would
    // throw and fail the test.
    restored.replace(restored.find("(CurLP 1)(dodge 1)"), 18, "(CurLP 1)(maxLP 1)(dodge 1)");
    EXPECT_EQ(RecordOf(loaded), restored) << "combat's bonus-malus object comes back timed";
    EXPECT_EQ(loaded.eventLog, saved.eventLog) << "newest first, as saved";
    ASSERT_EQ(loaded.Contents().size(), 2U);
    EXPECT_EQ(loaded.Contents()[1]->maxLP, 1) << "the template's further objects are replaced";
    EXPECT_EQ(loaded.CurLifePoints(), saved.CurLifePoints());
    EXPECT_EQ(loaded.bm.Contents().size(), 2U);
    // The armor comes from the second object alone: its third number is 2, the first object's is
    // 0.
    EXPECT_EQ(loaded.bm.ArmorFor(0), 2);
    ASSERT_EQ(loaded.venom.Contents().size(), 1U) << "effects keep their own tree";
    EXPECT_EQ(loaded.venom.DamageFor(3), 1);
    EXPECT_EQ(loaded.venom.Contents()[0]->Contents().size(), 1U);
    EXPECT_EQ(loaded.levelPoints, 4);
}

TEST_F(ActorRecordTest, RecordWithoutListsKeepsTheTemplatesLifePoints) {
    Bot orc("Orc", "(LifePoints 10)(Vision 2)", -1);
    orc.pxp = 9;
    orc.eventLog = {"entry"};
    // An empty record has no list at all: the life points keep the template's 10, while the
    // experience value 9 and the old log entry are cleared.
    orc.Restore("");
    EXPECT_EQ(orc.CurLP, 10);
    EXPECT_EQ(orc.pxp, 0);
    EXPECT_TRUE(orc.Contents().empty());
    EXPECT_TRUE(orc.eventLog.empty());
    EXPECT_TRUE(orc.bm.Contents().empty());
}

// A new actor's empty containers write nothing; once restored they have maxLP 1 and are written
// from then on, and that record reads back to itself.
TEST_F(ActorRecordTest, EmptyEffectContainersAreWrittenOnceRestored) {
    Bot orc("Orc", "(LifePoints 10)", 8);
    const std::string record = RecordOf(orc);
    // Checks the starting point: if the containers were already written in full, the comparison
    // after loading would prove nothing.
    ASSERT_NE(record.find("\t\t(bm )\n\t\t(venom )\n"), std::string::npos);
    Bot loaded("Orc", "(LifePoints 10)", 8);
    LoadInto(loaded, record);
    EXPECT_EQ(loaded.bm.maxLP, 1);
    EXPECT_EQ(loaded.venom.maxLP, 1);
    const std::string restored = RecordOf(loaded);
    EXPECT_NE(restored.find("\t\t(bm (Profile (CurLP 0)(maxLP 1)))\n"
                            "\t\t(venom (Profile (CurLP 0)(maxLP 1)))\n"),
              std::string::npos)
        << restored;

    Bot again("Orc", "(LifePoints 10)", 8);
    LoadInto(again, restored);
    EXPECT_EQ(RecordOf(again), restored);
}

TEST_F(ActorRecordTest, ContainersWithoutLifePointsKeepTheObjectsAddedToThem) {
    // Combat adds bonus-malus objects to a bm that never had life points of its own.
    Bot orc("Orc", "(LifePoints 10)", 9);
    orc.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    // Add returns the object it added, so the damage is set on the timed effect and not on the
    // venom container.
    orc.venom.Add(Timed(2)).damage = 1;
    const std::string record = RecordOf(orc);
    // Both containers have maxLP 0 here but are written with "(maxLP 1)" because they hold an
    // object; empty ones would give "(bm )" and "(venom )".
    EXPECT_EQ(record,
              "(IDStr \"Orc\") (ID 9)(Position 0 0 0)\t\t\n"
              "(Profile (CurLP 10))\n"
              "\t\t(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))\n"
              "\t\t(bm (Profile (CurLP 0)(maxLP 1)\n"
              "\t\t\t((Profile (CurLP 1)(dodge 1)))))\n"
              "\t\t(venom (Profile (CurLP 0)(maxLP 1)\n"
              "\t\t\t((Profile (CurLP 2)(maxLP 1)(damage 1)))))\n"
              "\t\t(LogEvent\n"
              "\t\t)");
    EXPECT_EQ(orc.bm.maxLP, 0) << "writing changes nothing";

    // Restored, the bonus-malus object has the maxLP of 1 of every object read without one; bm
    // is never counted down, so the turn passes leave it as it is.
    Bot loaded("Orc", "(LifePoints 10)", 9);
    LoadInto(loaded, record);
    std::string restored = record;
    restored.replace(restored.find("(CurLP 1)(dodge 1)"), 18, "(CurLP 1)(maxLP 1)(dodge 1)");
    EXPECT_EQ(RecordOf(loaded), restored);
    ASSERT_EQ(loaded.bm.Contents().size(), 1U);
    EXPECT_EQ(loaded.bm.DodgeFor(0), 1);
    EXPECT_EQ(loaded.bm.Contents()[0]->maxLP, 1);
    ASSERT_EQ(loaded.venom.Contents().size(), 1U);
    EXPECT_EQ(loaded.venom.DamageFor(0), 1);
    // Three full turns are one more than the effect's two, enough for it to run out. The
    // bonus-malus object has a CurLP of 1 and would be gone too if it were counted down.
    for (int turn = 0; turn < 3; ++turn) {
        loaded.BeginTurn();
        loaded.PlayTurn();
        loaded.EndTurn();
    }
    ASSERT_EQ(loaded.bm.Contents().size(), 1U);
    EXPECT_EQ(loaded.bm.Contents()[0]->CurLP, 1);
    EXPECT_TRUE(loaded.venom.Contents().empty()) << "the running effect wore off";
}

TEST_F(ActorRecordTest, RestoreKeepsTheQualifierTheTemplateGave) {
    const std::string templateText = "(LifePoints 10)(Qualifier \"Old\")";
    Bot saved("Orc", templateText, 10);
    saved.Add(Timed(3)).Qualifier = "Big";
    const std::string record = RecordOf(saved);
    ASSERT_EQ(saved.GetIDStr(), "Big OldOrc");

    Bot loaded("Orc", templateText, 10);
    LoadInto(loaded, record);
    EXPECT_EQ(loaded.Qualifier, "Old");
    // The name is put together again from its parts: "Big" from the restored object, a space,
    // "Old" from the creature itself, then "Orc". Taking the saved IDStr as the qualifier would
    // repeat parts of it.
    EXPECT_EQ(loaded.GetIDStr(), "Big OldOrc");
    EXPECT_TRUE(RecordOf(loaded).starts_with("(IDStr \"Big OldOrc\")"));
}

TEST_F(ActorRecordTest, LogReadingEndsWhereNoQuotedStringIsLeft) {
    Bot orc("Orc", "(LifePoints 10)", -1);
    // An empty quoted string is a real entry and does not end the log; the unquoted word does, so
    // the string after it is not reached.
    orc.Restore("(LogEvent \"newest\" \"\" stray \"never read\")");
    const std::deque<std::string> expected = {"newest", ""};
    EXPECT_EQ(orc.eventLog, expected);
}

TEST_F(ActorRecordTest, ABoundedLogReadsOnlyTheNewestEntries) {
    Bot orc("Orc", "(LifePoints 10)", -1);
    orc.eventLog.UseBook(&theGame.logBook);
    // The limit must be set before Restore, which applies it while reading. It is set back to 0
    // right afterwards because theGame outlives this test and TearDown resets just its grid part;
    // the two entries read stay as they are.
    theGame.logBook.kept = 2;
    orc.Restore("(LogEvent \"newest\" \"middle\" \"oldest\")");
    theGame.logBook.kept = 0;
    const std::deque<std::string> expected = {"newest", "middle"};
    EXPECT_EQ(orc.eventLog, expected);
}

TEST_F(ActorRecordTest, AMillionEqualStoredEntriesTakeTheRoomOfOne) {
    std::string entries;
    for (int i = 0; i < 1'000'000; ++i) {
        entries += "\"\" ";
    }
    Bot orc("Orc", "(LifePoints 10)", -1);
    // Measured after the input text is built, so its roughly three million characters do not
    // count. The joined argument of Restore is freed at the end of that statement, which leaves
    // the growth of the creature itself.
    const std::size_t before = HeapInUse();
    orc.Restore("(LogEvent " + entries + ")");
    EXPECT_EQ(orc.eventLog.size(), 1'000'000U);
    // A separate string object per entry would take many megabytes, far beyond this limit of 4096
    // bytes.
    EXPECT_LT(HeapInUse() - before, 4096U) << "equal neighbours share one run";
}

}  // namespace
