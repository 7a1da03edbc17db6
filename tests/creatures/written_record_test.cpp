// Tests of the one-pass reader of actor records held against the reference reader.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/records.h"
#include "game/main_game.h"
#include "utils/list_inf.h"
#include "utils/scheme.h"
#include "world/drovanek.h"

namespace {

// Holds the fast reader of actor entries against the slower reference: bots are set up by hand,
// written with AppendRecord, and the same text goes through ReadWrittenEntry or
// ReadWrittenEntryInto and through ReadStoredEntry, whose results must be equal. The fixture
// restores a work area into theGame before each test and resets it afterwards, as the game is
// shared by the tests. The layout test at the end needs no bots: it feeds handwritten texts and
// checks which of them the fast reader accepts.
class WrittenRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListInf save;
        ASSERT_TRUE(save.LoadText("(Workarea (10 10 5))"));
        // The qualified name calls Drovanek's own Restore, whatever the class of theGame may
        // override; TearDown does the same with Reset.
        theGame.Drovanek::Restore(save);
    }
    void TearDown() override { theGame.Drovanek::Reset(); }

    // The record as the save file holds it: framed as a bot's entry, or as the player's.
    static std::string Entry(Actor& actor, bool framed) {
        std::string out;
        actor.AppendRecord(out);
        return framed ? "(" + out + "\t)" : out;
    }

    static std::unique_ptr<DrovaObj> Object(int curLP, int maxLP, const std::string& qualifier) {
        auto object = std::make_unique<DrovaObj>("None", -1);
        object->CurLP = curLP;
        object->maxLP = maxLP;
        object->Qualifier = qualifier;
        return object;
    }
};

TEST_F(WrittenRecordTest, ReadsWhatTheWriterWritesAsTheReferenceReaderDoes) {
    Bot plain("Orc", "(LifePoints 10)", 7);

    Bot played("Orc", "(LifePoints 10) (Attack 1 (Dice 6)) (LifePoints 3) (Qualifier \"Old\")", 8);
    played.MoveTo(theGame, 3, 4, 2);
    // A negative CurLP with a positive maxLP still makes a record, and the qualifier needs escapes
    // for its quotes and backslash. One of the objects added below has a qualifier that looks like
    // a Profile list, which must stay plain text.
    DrovaObj& item = played.Add(Object(-2, 7, "The \"Mad\" \\ One"));
    item.attack = -3;
    item.diceRegen = 10;
    item.Add(Object(0, 0, "never written"));  // an empty frame
    item.Add(Object(2, 1, "(Profile (CurLP 9))")).Add(Object(1, 1, ""));
    played.bm.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    played.bm.Add(Object(0, 0, ""));
    played.bm.Add(Object(3, 2, ""));
    played.venom.Add(Object(2, 1, "")).damage = 1;
    played.pxp = 12;
    played.xp = -1;
    // This is the largest value of a 32-bit int, so a reader that goes one step too far while
    // adding up digits would overflow. The log entries below hold an empty text and signs that
    // would be list syntax outside a string.
    played.nrKill = 2147483647;
    played.eventLog = {"<Event>\"newest\"</Event>", "", "a \\ b ( ) ; c"};

    Bot dead("Orc", "", 9);  // no life points: no Profile list at all
    dead.maxLP = 0;

    for (Actor* actor : std::vector<Actor*>{&plain, &played, &dead}) {
        for (const bool framed : {true, false}) {
            SCOPED_TRACE(std::to_string(actor->id) + (framed ? " framed" : " unframed"));
            const std::string entry = Entry(*actor, framed);
            const std::optional<StoredEntry> written = ReadWrittenEntry(entry);
            ASSERT_TRUE(written.has_value()) << entry;
            // Two readers that agree could still both be wrong, so the id here and the name and
            // position further down are also compared with the bot itself.
            EXPECT_EQ(*written, ReadStoredEntry(entry));
            EXPECT_EQ(written->id, actor->id);
        }
    }
    const StoredEntry stored = *ReadWrittenEntry(Entry(played, true));
    EXPECT_EQ(stored.name, played.GetIDStr());
    EXPECT_EQ(std::vector<int>({stored.x, stored.y, stored.z}), std::vector<int>({3, 4, 2}));
    const ActorRecord& record = stored.record;
    // Three objects were added to bm, but the one with no life points is written as an empty frame
    // and gives no contents, which leaves two. The values are optional, so a field that was not
    // written can be told from one written as 0.
    ASSERT_EQ(record.bm.contents.size(), 2U);
    EXPECT_FALSE(record.bm.contents[0].values[1].has_value()) << "no maxLP of its own";
    EXPECT_EQ(record.log.size(), 3U);
}

// A load reads one entry after another into the same StoredEntry: what an entry leaves there
// (more contents, a qualifier, a longer log, a Profile list) never shows in the next one's.
TEST_F(WrittenRecordTest, ReadsIntoTheRoomOfTheEntryBeforeAsIntoAFreshOne) {
    Bot big("Orc", "(LifePoints 10) (Qualifier \"Old\")", 7);
    big.Add(Object(3, 4, "Mad")).Add(Object(1, 1, "Deep"));
    big.Add(Object(2, 2, ""));
    big.bm.Add(Object(1, 1, "")).attack = 2;
    big.venom.Add(Object(2, 1, "Sick"));
    big.eventLog = {"a", "b \"c\"", "d", "e"};
    Bot small("Rat", "(LifePoints 4)", 8);
    small.Add(Object(1, 1, ""));
    small.eventLog = {"only"};
    Bot dead("Bat", "", 9);
    dead.maxLP = 0;

    // The order makes a smaller entry follow a larger one, and puts the one without a Profile list
    // after the one with the most in it, so anything not cleared would show. The big entry comes
    // back at the end to check that growing again works.
    const std::vector<std::string> entries = {Entry(big, true),    Entry(small, true),
                                              Entry(big, false),   Entry(dead, true),
                                              Entry(small, false), Entry(big, true)};
    for (const std::size_t kept : {std::size_t{0}, std::size_t{2}}) {
        // Made once for each value of kept and not cleared between entries: clearing it in the
        // inner loop would take away what the test is about.
        StoredEntry reused;
        for (const std::string& entry : entries) {
            SCOPED_TRACE(entry);
            ASSERT_TRUE(ReadWrittenEntryInto(entry, kept, reused));
            EXPECT_EQ(reused, ReadStoredEntry(entry, kept));
        }
    }
}

// Texts out of the writer's layout are the reference reader's: the one-pass reader declines
// them; blanks of any kind between the lists are still the layout.
TEST(WrittenRecordLayoutTest, DeclinesWhatTheWriterNeverLaysOut) {
    const std::string tail =
        " (Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0)) (bm ) (venom )"
        " (LogEvent \"a\")";
    const std::string head = "(IDStr \"Orc\") (ID 7) (Position 1 2 -3)";
    EXPECT_TRUE(ReadWrittenEntry(head + " (Profile (CurLP 5))" + tail));
    EXPECT_TRUE(ReadWrittenEntry("\r\n" + head + "\r\n(Profile\t(CurLP 5)\r\n)" + tail));
    // The ID does not fit into a 32-bit int, yet the layout is right, so the entry is accepted and
    // both readers must turn it into the same number. The text also shows that the Profile list
    // may be absent.
    const std::string clamped = "(IDStr \"Orc\") (ID 99999999999) (Position 1 2 3)" + tail;
    ASSERT_TRUE(ReadWrittenEntry(clamped));
    EXPECT_EQ(*ReadWrittenEntry(clamped), ReadStoredEntry(clamped));
    // Each text breaks the layout in one place, such as a value that is a list, a key out of order
    // or twice, or a missing coordinate. The last one cuts the closing bracket off the tail and
    // adds a number, which gives (LogEvent "a" 3).
    const std::vector<std::string> declined = {
        head + " (Profile (CurLP (5)))" + tail,
        head + " (Profile (CurLP 5 6))" + tail,
        head + " (Profile (maxLP 2) (CurLP 5))" + tail,
        head + " (Profile (CurLP 5) (CurLP 6))" + tail,
        head + " (Profile (CurLP 5) (LogEvent \"hidden\"))" + tail,
        head + " (Profile (CurLP 5) (Qualifier Big))" + tail,
        head + " (Profile (CurLP 5) ((Profile)))" + tail,
        head + " (Profile (CurLP 5) (stray 1))" + tail,
        head + tail + " (Profile (CurLP 5))",
        head + " (Experience (xp 0))" + tail,
        "(ID 7) (IDStr \"Orc\") (Position 1 2 3)" + tail,
        "(IDStr \"Orc\") (ID 7)" + tail,
        "(IDStr \"Orc\") (ID 7) (Position 1 2)" + tail,
        "(IDStr \"Orc\") (ID 7) (Position 1 2 3x)" + tail,
        head + tail + " extra",
        head + tail.substr(0, tail.size() - 1) + " 3)",
    };
    for (const std::string& text : declined) {
        EXPECT_FALSE(ReadWrittenEntry(text)) << text;
    }
}

}  // namespace
