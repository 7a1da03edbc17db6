// The recording format (writer against reader, the refusals) and the digests it holds.
#include "frontend/records/recording.h"

#include <gtest/gtest.h>

#include "frontend/records/catalogue.h"
#include "frontend/records/digest.h"
#include "temp_folder.h"

namespace {

// Holds every kind of entry, and commands whose text would clash with the format: an empty one,
// one that starts with a colon, and one with a line feed, a backslash and a carriage return. The
// order matters as well: a load needs an earlier save of the same name, the practice mark follows
// a load, and a command may come after an end only once a load has reopened play.
Recording Sample() {
    Recording recording;
    recording.header = {kRecordingFormat, 4242, "Delver", 0, "200", "0123456789abcdef", "0.1.0"};
    recording.entries = {RecordedCommand("-5"),
                         RecordedCommand("FIGHT 12"),
                         RecordedCommand("WAIT"),
                         RecordedCommand(""),
                         RecordedCommand(":not meta"),
                         RecordedCommand("two\nlines\\\r"),
                         RecordedCheck(50, "00000000deadbeef"),
                         RecordedSave("data/Games/my save.sav", 61, "1111222233334444"),
                         RecordedEnd(61, "5555666677778888"),
                         RecordedLoad("data/Games/my save.sav"),
                         RecordedPractice(),
                         RecordedCommand("8"),
                         RecordedEnd(62, "9999aaaabbbbcccc")};
    return recording;
}

// A leading backslash marks a command that is written escaped. The empty command becomes a lone
// backslash, ":not meta" gets one in front so that it is not taken for a meta line, and a line
// feed inside a command is written as backslash and n, which keeps one entry to one line. The
// save's path stands last on its line because it may contain blanks. Any change to Sample() has to
// be made here too.
constexpr const char* kSampleText =
    "drova-recording 2\nseed 4242\nplayer Delver\ngrid 0\nloglimit 200\n"
    "content 0123456789abcdef\nlibrary 0.1.0\n"
    "-5\nFIGHT 12\nWAIT\n\\\n\\:not meta\n\\two\\nlines\\\\\\r\n:check 50 00000000deadbeef\n"
    ":save 61 1111222233334444 data/Games/my save.sav\n:end 61 5555666677778888\n"
    ":load data/Games/my save.sav\n:practice\n8\n:end 62 9999aaaabbbbcccc\n";

// Writer and reader are each held against the fixed text and not just against each other, so a
// matching mistake in both would still fail.
TEST(RecordingFormat, WriterAndReaderHoldEachOther) {
    EXPECT_EQ(FormatRecording(Sample()), kSampleText);
    RecordingProblem problem;
    bool complete = false;
    const std::optional<Recording> read = ReadRecording(kSampleText, problem, complete);
    ASSERT_TRUE(read);
    EXPECT_TRUE(complete);
    EXPECT_EQ(*read, Sample());
    EXPECT_TRUE(HoldsPractice(*read));
}

// Recordings made before games were marked practice lack the line and read as they are.
// The file as the front ends open it: read whole, or the reason it cannot be played back.
TEST(RecordingFormat, AFileIsReadAsItsTextOrSaysWhyNot) {
    TempFolder folder;
    RecordingProblem problem;
    bool complete = false;
    std::string why;
    EXPECT_FALSE(ReadRecordingFile(folder / "missing.drovarec", problem, complete, why));
    EXPECT_EQ(why, "the file cannot be read");
    WriteTextFile(folder / "game.drovarec", kSampleText);
    const std::optional<Recording> read =
        ReadRecordingFile(folder / "game.drovarec", problem, complete, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, Sample());
    EXPECT_TRUE(complete);
    WriteTextFile(folder / "other.drovarec", "a save\n");
    EXPECT_FALSE(ReadRecordingFile(folder / "other.drovarec", problem, complete, why));
    // Searching backwards from position 0 can match at the start alone, so this checks the prefix
    // and leaves the rest of the reason open.
    EXPECT_EQ(why.rfind("not a recording: ", 0), 0u) << why;
}

// Writing the recording again must give the same text without the mark: the reader neither demands
// the line nor adds it.
TEST(RecordingFormat, ARecordingWithoutPracticeMarksReadsAsBefore) {
    std::string text = kSampleText;
    text.erase(text.find(":practice\n"), std::string(":practice\n").size());
    RecordingProblem problem;
    bool complete = false;
    const std::optional<Recording> read = ReadRecording(text, problem, complete);
    ASSERT_TRUE(read) << DescribeProblem(problem);
    EXPECT_FALSE(HoldsPractice(*read));
    EXPECT_EQ(FormatRecording(*read), text);
}

// Only the line ends change. The carriage return inside the sample's command is written as an
// escape, so dropping the one before each line feed does not harm it.
TEST(RecordingFormat, CrLfLineEndsReadTheSame) {
    std::string text;
    for (const char c : std::string(kSampleText)) {
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    RecordingProblem problem;
    bool complete = false;
    const std::optional<Recording> read = ReadRecording(text, problem, complete);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Sample());
}

// The line counts from 1; 0 stands for a text that has no line at all.
struct Refusal {
    const char* name;
    std::string text;
    RecordingProblem::Kind kind;
    int line;
};

const std::string kHeader = std::string(kSampleText).substr(0, std::string(kSampleText).find("-5"));

class RecordingRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(RecordingRefusals, SayWhatAndWhere) {
    RecordingProblem problem;
    // Starts as true, so the test fails if the reader leaves the flag untouched when it refuses.
    bool complete = true;
    const std::optional<Recording> read = ReadRecording(GetParam().text, problem, complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(problem.kind, GetParam().kind) << DescribeProblem(problem);
    EXPECT_EQ(problem.line, GetParam().line) << DescribeProblem(problem);
    // Only a recording that merely stops early is read at all.
    EXPECT_EQ(read.has_value(), GetParam().kind == RecordingProblem::Kind::Truncated);
}

using K = RecordingProblem::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingRefusals,
    testing::Values(
        Refusal{"a_save_file", "(Workarea\t(20 20 5)\n", K::NotARecording, 1},
        Refusal{"empty", "", K::NotARecording, 0},
        Refusal{"newer_format", "drova-recording 3\nseed 1\n", K::OtherFormat, 1},
        // Format 1 has no digest of the game at its end: it cannot be verified.
        Refusal{"end_without_digest_format", "drova-recording 1\nseed 1\n", K::OtherFormat, 1},
        Refusal{"missing_header_line", "drova-recording 2\nseed 1\nplayer X\nloglimit 200\n",
                K::Damaged, 4},
        Refusal{"seed_zero",
                "drova-recording 2\nseed 0\nplayer \ngrid 0\nloglimit \n"
                "content 0123456789abcdef\nlibrary 0.1.0\n:end 0 0123456789abcdef\n",
                K::Damaged, 7},
        Refusal{"unknown_meta", kHeader + "8\n:jump 3\n:end 1 0123456789abcdef\n", K::Damaged, 9},
        Refusal{"short_digest", kHeader + ":check 50 abc\n:end 1 0123456789abcdef\n", K::Damaged,
                8},
        Refusal{"empty_line", kHeader + "8\n\n:end 1 0123456789abcdef\n", K::Damaged, 9},
        Refusal{"load_never_saved", kHeader + ":load other.sav\n:end 1 0123456789abcdef\n",
                K::Damaged, 8},
        Refusal{"practice_without_load", kHeader + "8\n:practice\n:end 1 0123456789abcdef\n",
                K::Damaged, 9},
        Refusal{"command_after_end", kHeader + ":end 0 0123456789abcdef\n8\n", K::Damaged, 9},
        Refusal{"end_without_digest", kHeader + "8\n:end\n", K::Damaged, 9},
        Refusal{"control_character_in_header",
                "drova-recording 2\nseed 1\nplayer Delver\rGridSize=24\ngrid 0\n", K::Damaged, 3},
        Refusal{"broken_escape", kHeader + "\\a\\q\n:end 1 0123456789abcdef\n", K::Damaged, 8},
        Refusal{"no_end_line", kHeader + "8\nWAIT\n", K::Truncated, 9},
        Refusal{"last_line_cut", kHeader + "8\nWAIT\n:ch", K::Truncated, 9}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The digest of the empty text is the algorithm's starting value, so the first line checks the
// start and the other two check the mixing of bytes.
TEST(Digest, IsFnv1a64) {
    const auto hex = [](std::string_view text) {
        Fnv1a64 digest;
        digest.Add(text);
        return digest.Hex();
    };
    EXPECT_EQ(hex(""), "cbf29ce484222325");
    EXPECT_EQ(hex("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(hex("foobar"), "85944171f73967e8");
}

// The same game saved at another time or with other line ends must give the same digest, or
// playback could not be compared with the recording. Changing the event's ID from 1 to 2 must
// still change it, which shows that only the date is left out and not the whole event.
TEST(Digest, OfASaveLeavesOutTheDatesAndCarriageReturns) {
    const std::string save =
        "(Player\n\t(LogEvent \"<Event><ID>1</ID><Date>12/24/26 22:33:11</Date><Action>A</Action>"
        "</Event>\"))\n";
    std::string later = save;
    later.replace(later.find("22:33:11"), 8, "09:00:59");
    std::string crlf = save;
    // Replaces the first line feed alone, so the text has mixed line ends.
    crlf.replace(crlf.find('\n'), 1, "\r\n");
    EXPECT_EQ(SaveTextDigest(save), SaveTextDigest(later));
    EXPECT_EQ(SaveTextDigest(save), SaveTextDigest(crlf));
    std::string other = save;
    other.replace(other.find("<ID>1"), 5, "<ID>2");
    EXPECT_NE(SaveTextDigest(save), SaveTextDigest(other));
}

// Places are counted by type: one of type 1 and two of type 2 give "1:1 2:2". The number after
// "bot" is its place in the list and not its ID, which is 4 here, and the escaped quote in the
// name comes out plain.
TEST(Catalogue, ReadsANewGameFromItsSaveText) {
    const std::string save =
        "(Workarea\t(20 20 5)\n\t((Coord 0 1 3)(Type 2))\n\t((Coord 5 5 4)(Type 1))\n"
        "\t((Coord 6 5 4)(Type 2))\n)\n(Player\n\t(IDStr \"Delver\") (ID 1)(Position 6 14 0)\n"
        "\t(Profile (CurLP 20)))\n(Bots\n\t((IDStr \"Old\\\"Rat\") (ID 4)(Position 2 9 3)\n"
        "\t(Profile (CurLP 7))\t)\n)\n--- qrv oxt ---\n";
    const std::vector<std::string> expected = {"seed 3 player Delver at 6,14,0",
                                               "seed 3 places 1:1 2:2", "seed 3 bots 1",
                                               "seed 3 bot 1 Old\"Rat at 2,9,3 LP 7"};
    EXPECT_EQ(NewGameLines(3, save), expected);
}

}  // namespace
