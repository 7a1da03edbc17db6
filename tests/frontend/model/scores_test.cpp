// The high-score list: read back as written, the place of a new game, the table, and the list
// written by games that end at the same time.
#include "frontend/model/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace {

// Entries made here differ in nothing but the score, so the score alone decides their order. The
// depth, places and kills keep the defaults of ScoreEntry.
ScoreEntry Entry(int score) {
    ScoreEntry entry;
    entry.score = score;
    entry.playerType = "Delver";
    entry.ending = "died";
    entry.turns = 10;
    entry.date = "2026-12-26";
    entry.killer = "Stonejaw (12)";
    return entry;
}

TEST(Scores, GamesEndingAtOnceLoseNoEntry) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    constexpr int kWriters = 8;
    constexpr int kEntriesEach = 3;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        // The writer's number is captured by value because the loop changes it while the thread
        // runs. The path can be shared by reference: it is const and outlives the threads, which
        // are joined below.
        writers.emplace_back([&file, writer] {
            for (int i = 0; i < kEntriesEach; ++i) {
                // No two threads record the same score: writer 0 gives 100 to 102 and writer 7
                // gives 121 to 123, so the 24 scores run from 100 to 123 without a gap.
                RecordScore(file, Entry(100 + writer * kEntriesEach + i));
            }
        });
    }
    // The list may only be read once all writers are done, and destroying a thread that was not
    // joined would end the program.
    for (std::thread& writer : writers) {
        writer.join();
    }
    // Every writer's entry took part: the list holds exactly the best of all of them.
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), std::min<std::size_t>(kMaxScores, kWriters * kEntriesEach));
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The best score, 123, must come first, then 122 and so on. One lost entry among the best
        // would shift all those after it and fail here.
        EXPECT_EQ(read[i].score, 100 + kWriters * kEntriesEach - 1 - static_cast<int>(i));
    }
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_NE(item.path().extension(), ".new") << "a temporary file was left behind";
    }
}

TEST(Scores, NumbersBeyondAnyGameAreLeftOut) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    // The first score does not fit a 32-bit int, but the second does, so a number that parses must
    // still pass a range check. A refused line does not stop the reading: the 120 after them is
    // kept.
    WriteTextFile(file,
                  "9999999999\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n"
                  "500000000\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n"
                  "120\tDelver\tdied\t1\t1\t1\t1\t2026-12-26\tX\n");
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].score, 120);
}

// A score above 1000 makes a game that returned and has no killer, so that one call also covers
// the empty last field; 1000 itself still gives a death.
ScoreEntry Entry(int score, const std::string& type, int turns) {
    ScoreEntry entry;
    entry.score = score;
    entry.playerType = type;
    entry.ending = score > 1000 ? "returned" : "died";
    entry.deepest = 3;
    entry.places = 1;
    entry.kills = 2;
    entry.turns = turns;
    entry.date = "2026-12-24";
    entry.killer = score > 1000 ? "" : "Stonejaw (12)";
    return entry;
}

// Compares field by field, so a field added to ScoreEntry must be added here too, or losing it in
// the file would go unnoticed.
bool Same(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score == b.score && a.playerType == b.playerType && a.ending == b.ending &&
           a.deepest == b.deepest && a.places == b.places && a.kills == b.kills &&
           a.turns == b.turns && a.date == b.date && a.killer == b.killer;
}

TEST(Scores, TheListIsReadBackAsWrittenBestFirst) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    EXPECT_TRUE(ReadScores(file).empty());
    // The entries are out of order on purpose, and of the two with 250 the slower game stands
    // first: keeping the order given would fail the checks below.
    const std::vector<ScoreEntry> entries = {Entry(250, "Hewer", 40), Entry(1700, "Delver", 200),
                                             Entry(250, "Herbwife", 30)};
    ASSERT_TRUE(WriteScores(file, entries));
    const std::vector<ScoreEntry> read = ReadScores(file);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(Same(read[0], entries[1]));
    EXPECT_TRUE(Same(read[1], entries[2])) << "the same score in fewer turns goes first";
    EXPECT_TRUE(Same(read[2], entries[0]));
    const std::string text = ReadTextFile(file);
    // With no killer the line ends in a tab, and the reader must take that as an empty ninth
    // field, not as a line that is too short.
    EXPECT_NE(text.find("1700\tDelver\treturned\t3\t1\t2\t200\t2026-12-24\t\n"), std::string::npos)
        << text;
}

TEST(Scores, AGameTakesItsPlaceAndTheListKeepsTheBest) {
    TempFolder folder;
    const std::filesystem::path file = ScoresFile(folder.path);
    // Fills the list from 100 upwards in steps of 10, so each game beats those before it and none
    // is turned away.
    for (std::size_t i = 0; i < kMaxScores; ++i) {
        EXPECT_GE(RecordScore(file, Entry(100 + static_cast<int>(i) * 10, "Delver", 50)), 0);
    }
    EXPECT_EQ(RecordScore(file, Entry(50, "Hewer", 50)), -1) << "too low for a full list";
    EXPECT_EQ(RecordScore(file, Entry(1000, "Hewer", 50)), 0);
    // The 1000 has pushed out the 100, which leaves 110 as the lowest. 115 goes in just above it
    // and pushes it out in turn, so the new game takes the last place, counted from zero.
    EXPECT_EQ(RecordScore(file, Entry(115, "Hewer", 50)), static_cast<int>(kMaxScores) - 1);
    EXPECT_EQ(ReadScores(file).size(), kMaxScores);
    // Lines that do not read are left out; separators in a name do not break a line.
    WriteTextFile(file, "# header\n12\tDelver\n" + std::string("x\ty\tz\t1\t2\t3\t4\td\tk\n"));
    EXPECT_TRUE(ReadScores(file).empty());
    // A tab kept in the type would split it into two fields and shift the rest. It is written as a
    // space, so this entry does not read back quite as it was.
    ScoreEntry odd = Entry(10, "Del\tver", 5);
    ASSERT_TRUE(WriteScores(file, {odd}));
    ASSERT_EQ(ReadScores(file).size(), 1u);
    EXPECT_EQ(ReadScores(file)[0].playerType, "Del ver");
    // A plain file stands where the folder should be, so the list cannot be written below it and
    // the failure must be returned.
    WriteTextFile(folder / "blocked", "a file, not a folder");
    EXPECT_FALSE(WriteScores(folder / "blocked/scores", {odd}));
}

TEST(Scores, TheTableMarksTheNewGameAndDatesEveryRow) {
    // The second argument is the index of the new game counted from zero, so 1 marks the row
    // numbered 2.
    const std::vector<std::string> table =
        ScoreTable({Entry(1700, "Delver", 200), Entry(250, "Hewer", 40)}, 1);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], "  # Score Player type Depth Places Kills Turns  Date        Killed by");
    EXPECT_EQ(table[1], "  1  1700 Delver          3      1     2   200  2026-12-24  (came home)");
    EXPECT_EQ(table[2],
              "> 2   250 Hewer           3      1     2    40  2026-12-24  Stonejaw (12)");
    EXPECT_EQ(ScoreTable({}).size(), 1u);
}

// Every row fits the table's width with the largest values, a row without a date says so; the
// killer is named as the log names it (also the glued labels of older lists), gives up its state
// where the whole label does not fit, and is then cut with the mark, never without it; a wider
// table shows the label whole.
TEST(Scores, TheTableKeepsToItsWidth) {
    const std::string longest = "FrenziedDuskwarden (1234567)";
    const std::string mark = "\u2026";
    struct Case {
        std::string killer;
        int width;
        std::string shown;
    };
    // At the table's own width the killer has 18 characters: "Stonejaw (1234567)" just fits, while
    // a longer label is cut to 17 and the mark. "FrenziedDuskwardenX" is not split into state and
    // name, so it is cut as it stands.
    const Case cases[] = {
        {"Hunter (123)", kScoreTableWidth, "Hunter (123)"},
        {"Stonejaw (1234567)", kScoreTableWidth, "Stonejaw (1234567)"},
        {"ScarredBurrowhound (415)", kScoreTableWidth, "Burrowhound (415)"},
        {"Burrowhound (415, scarred)", kScoreTableWidth, "Burrowhound (415)"},
        {longest, kScoreTableWidth, "Duskwarden (12345" + mark},
        {"FrenziedDuskwardenX (12)", kScoreTableWidth, "FrenziedDuskwarde" + mark},
        {longest, 40, "Duskwarden (12345" + mark},  // never narrower than the smallest screen
        {longest, 118, "Duskwarden (1234567, frenzied)"},
        {"", kScoreTableWidth, "?"},
    };
    for (const Case& c : cases) {
        ScoreEntry entry = Entry(99999, "Herbwife", 99999);
        // Entry() makes a score this high a safe return, which would show "(came home)"; only a
        // death shows the killer, or "?" when there is none.
        entry.ending = "died";
        entry.deepest = 99;
        entry.places = 999;
        entry.kills = 9999;
        entry.killer = c.killer;
        entry.date = "";
        const std::vector<std::string> table =
            ScoreTable({entry, Entry(5, "Lamplighterly", 9)}, 0, c.width);
        ASSERT_EQ(table.size(), 3u);
        EXPECT_EQ(table[1],
                  "> 1 99999 Herbwife       99    999  9999 99999  -           " + c.shown);
        // The 23 counts bytes: ten before the type, ten letters of it and three for the mark.
        EXPECT_EQ(table[2].substr(0, 23), "  2     5 Lamplighte" + mark);
        // Offsets are bytes, so the header is compared with the first row: the second has a mark
        // before this column, which would move it by two.
        EXPECT_EQ(table[0].find("Killed by"), table[1].find(c.shown));
        for (const std::string& line : table) {
            // The mark is three bytes and one character.
            const std::size_t marks = line.find(mark) == std::string::npos ? 0 : 2;
            // Taking off a single mark is enough, since the first row can have one only in the
            // killer and the second only in the type.
            EXPECT_LE(line.size() - marks,
                      static_cast<std::size_t>(std::max(c.width, kScoreTableWidth)))
                << line;
        }
    }
}

}  // namespace
