// Tests of loading list-text files: balance checks, comments, line ends and top-level lookup.
#include "utils/list_inf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"
#include "utils/scheme.h"

namespace {

// A save file as the game writes it, with a quoted log entry and the closing line.
constexpr std::string_view saveFile =
    "(Workarea\n"
    "\t(20 20 5)\n"
    "\t((Coord 0 1 3)(Type 2))\n"
    "\t((Coord 5 5 4)(Type 1))\n"
    ")\n"
    "(Player\n"
    "\t(IDStr \"Hero\") (ID 1)(Position 0 0 0)\t\t\n"
    "(Profile (CurLP 7))\n"
    ")\n"
    "(Bots\n"
    "\t((IDStr \"Orc\") (ID 5)(Position 1 2 0)\t\t\n"
    "\t\t(LogEvent\n"
    "\t\t\t\"<E id=\\\"5\\\">hit; (hard)</E>\"\n"
    "\t\t)\t)\n"
    "\t((IDStr \"BigOrc\") (ID 6)(Position 3 2 1)\t\t\n"
    "\t\t(LogEvent\n"
    "\t\t)\t)\n"
    ")\n"
    "--- qrv oxt ---\n";

// Files for one test in a folder of their own, removed afterwards.
class ListInfFiles : public ::testing::Test {
protected:
    // Returns the path by value. Callers pass its c_str() straight on, which holds because the
    // temporary lives until the end of that full expression. Writing a name again replaces the
    // file.
    std::string Write(const std::string& name, std::string_view content) {
        WriteTextFile(folder / name, std::string(content));
        return folder.File(name);
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files.
    TempFolder folder;
};

// Puts "\r" before each "\n", so "a\nb" becomes "a\r\nb".
std::string WithCrLf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

// What the game reads back from a save: sizes, places and the bots' IDs, names and logs.
std::vector<std::string> ReadSave(const ListInf& file) {
    std::vector<std::string> read;
    std::string world = file.FindComb("Workarea");
    std::string size = Scheme::Car(world);
    // The same call gives 20, 20 and 5 in turn, since each number read is taken off size.
    for (int i = 0; i < 3; ++i) {
        read.push_back(std::to_string(Scheme::GetInt(size, 0)));
    }
    while (!world.empty()) {
        const std::string place = Scheme::Car(world);
        read.push_back(Scheme::FindCrdOf(place, "Coord") + "/" + Scheme::FindCrdOf(place, "Type"));
    }
    const std::string player = file.FindComb("Player");
    read.push_back(Scheme::FindCrdOf(player, "ID"));
    const std::string bots = file.FindComb("Bots");
    // rest is a view into bots, so bots must stay alive and unchanged while the loop moves along
    // it.
    for (std::string_view rest = bots; !rest.empty();) {
        // The entry is copied into a string of its own because XtractCrdOf below cuts the log card
        // out of it.
        std::string entry(Scheme::Car(rest));
        read.push_back(Scheme::FindCrdOf(entry, "ID"));
        read.push_back(Scheme::GetStr(Scheme::FindCrdOf(entry, "IDStr"), "?"));
        std::string log = Scheme::XtractCrdOf(entry, "LogEvent");
        // An empty log adds nothing, which is why BigOrc contributes just its ID and name.
        while (!log.empty()) {
            read.push_back(Scheme::GetStr(log, "?"));
        }
    }
    return read;
}

TEST_F(ListInfFiles, ReadsASaveFileWithEitherLineEnd) {
    // The lone "1" is the player's ID. The log entry comes back with its escaped quotes resolved,
    // and the ";" and brackets inside it remain plain text.
    const std::vector<std::string> expected = {
        "20", "20",    "5", "0 1 3/2", "5 5 4/1", "1", "5", "Orc", "<E id=\"5\">hit; (hard)</E>",
        "6",  "BigOrc"};
    for (const std::string& content : {std::string(saveFile), WithCrLf(saveFile)}) {
        ListInf file(Write("game.sav", content).c_str());
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(ReadSave(file), expected);
    }
}

TEST_F(ListInfFiles, GivesTheRawTextOfTheFirstTopLevelList) {
    ListInf file(Write("save.sav", saveFile).c_str());
    // Blanks next to the key and before the closing bracket are dropped, while the tabs and line
    // end between the elements stay as written.
    EXPECT_EQ(file.FindComb("Player"),
              "(IDStr \"Hero\") (ID 1)(Position 0 0 0)\t\t\n"
              "(Profile (CurLP 7))");

    // Loading again replaces the save read above. "(Inner 1)" sits inside Outer, so the lookup of
    // Inner must pass over it and give 2, the first of the two at top level.
    ASSERT_TRUE(
        file.LoadText("--- lead ---\n(Outer (Inner 1)) (Inner 2) \"x\" (Inner 3)\n"
                      "(Empty) (\"str\" 1) () closing atoms"));
    EXPECT_EQ(file.FindComb("Outer"), "(Inner 1)");
    EXPECT_EQ(file.FindComb("Inner"), "2");
    EXPECT_EQ(file.FindComb("Empty"), "");
    EXPECT_EQ(file.FindComb("Absent"), "");
    // Keys match by exact case, the empty key does not match "()", and a bare atom such as closing
    // is no list.
    EXPECT_EQ(file.FindComb("inner"), "");
    EXPECT_EQ(file.FindComb(""), "");
    EXPECT_EQ(file.FindComb("closing"), "");
}

TEST_F(ListInfFiles, RemovesCommentsOutsideStrings) {
    ListInf file(Write("bots.cfg",
                       "; the bots of the game\n"
                       "(Bots ; name and weight\n"
                       "  (Orc 10) ; strong )\n"
                       "  (Goblin 2.5)(Troll))\n"
                       "(Note \"a ; not a comment ) \")")
                     .c_str());
    ASSERT_TRUE(file.IsLoaded());
    // The ")" in the comment after Orc must not close Bots. A comment goes up to its line end, so
    // the blank before it and the line break remain.
    EXPECT_EQ(file.FindComb("Bots"), "(Orc 10) \n  (Goblin 2.5)(Troll)");
    EXPECT_EQ(file.FindComb("Note"), "\"a ; not a comment ) \"");

    // The bot types and weights as the templates are built from them.
    std::vector<std::string> names;
    std::vector<double> weights;
    for (std::string bots = file.FindComb("Bots"); !bots.empty();) {
        std::string entry = Scheme::Car(bots);
        // The name is read before the weight, as they stand in the entry. Troll has no weight and
        // gets the default 0.0.
        names.push_back(Scheme::GetId(entry));
        weights.push_back(Scheme::GetDbl(entry, 0.0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Orc", "Goblin", "Troll"}));
    EXPECT_EQ(weights, (std::vector<double>{10.0, 2.5, 0.0}));
}

TEST_F(ListInfFiles, DoesNotLoadUnbalancedFiles) {
    // The less obvious cases: in (a "x\") the escaped quote leaves the string open, and in the
    // last one the only ")" belongs to a comment.
    const std::vector<std::string> unbalanced = {
        "(a (b)", "(a))", ")", "(a) )(b)", "(a \"open)", "\"", "(a \"x\\\")", "(a\n; )\n",
    };
    for (const std::string& content : unbalanced) {
        // A good file is loaded first, so that a failed load is seen to drop the old content too:
        // a gives "" afterwards and not the earlier 1.
        ListInf file(Write("good.cfg", "(a 1)").c_str());
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_FALSE(file.Load(Write("bad.cfg", content).c_str())) << content;
        EXPECT_FALSE(file.IsLoaded()) << content;
        EXPECT_EQ(file.FindComb("a"), "") << content;
    }
}

TEST_F(ListInfFiles, MissingOrUnreadableFilesGiveAnEmptyList) {
    ListInf none;
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(none.FindComb("a"), "");
    EXPECT_FALSE(none.Load(nullptr));

    ListInf missing(folder.File("missing.cfg").c_str());
    EXPECT_FALSE(missing.IsLoaded());

    // A directory exists and may even open for reading, yet it must count as not loaded.
    ListInf directory(folder.path.string().c_str());
    EXPECT_FALSE(directory.IsLoaded());
    EXPECT_EQ(directory.FindComb("a"), "");

    // An empty file is balanced and loads; IsLoaded is what tells it from a missing one, since
    // lookups give "" for both.
    ListInf empty(Write("empty.cfg", "").c_str());
    EXPECT_TRUE(empty.IsLoaded());
    EXPECT_EQ(empty.FindComb("a"), "");
}

// A device or a FIFO could be endless or block for ever: only regular files load, also through
// a link.
TEST_F(ListInfFiles, LoadsRegularFilesOnly) {
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that did so would hang instead of failing.
    ASSERT_EQ(mkfifo(folder.File("fifo.sav").c_str(), 0600), 0);
    ListInf fifo;
    EXPECT_FALSE(fifo.Load(folder.File("fifo.sav").c_str()));
    ListInf endless;
    EXPECT_FALSE(endless.Load("/dev/zero"));
    const std::string file = Write("real.sav", "(a 1)");
    std::filesystem::create_symlink(file, folder.File("link.sav"));
    ListInf linked(folder.File("link.sav").c_str());
    EXPECT_EQ(linked.FindComb("a"), "1");
}

// Lists nested deeper than kMostDepth are refused, whatever the file: a reader's recursion and
// its copies of the rest of a record never depend on the file.
TEST(ListInfDepth, ListsNestedDeeperThanTheLimitAreRefused) {
    // Builds depth lists one inside the other: for 2, "(Profile (Profile ))".
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += "(Profile ";
        }
        return text + std::string(depth, ')');
    };
    ListInf deepest;
    // The limit itself is still allowed; one level more is the first to be refused.
    EXPECT_TRUE(deepest.LoadText(nested(ListInf::kMostDepth)));
    ListInf deeper;
    EXPECT_FALSE(deeper.LoadText(nested(ListInf::kMostDepth + 1)));
    EXPECT_FALSE(deeper.LoadText(nested(20000)));
    // Brackets in strings and comments add no depth and need no partner, so just the list a
    // counts. The object also loads normally after a refusal.
    EXPECT_TRUE(deeper.LoadText("\"((((((((\" ; (((((((((\n(a 1)"));
}

}  // namespace

// Taking a list's elements out gives them in order, across blocks of any size (one element
// larger than a block included), and leaves every other list where it finds it, before and
// after the list taken, marked cards too.
TEST(ListInfTakeElements, GivesTheElementsInOrderAndKeepsTheOtherLists) {
    const std::string text = "(Head (ID 1) x) ; before\n(Bots ((ID 2)) \"s\" atom ((ID 3) \"" +
                             std::string(40, 'y') + "\") ()) (Tail (a (ID 4)) ; after\n \"t\")";
    // Size 1 is smaller than each element, 10 is shorter than the one holding forty y's, and the
    // last is larger than the whole text.
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{10}, std::size_t{1} << 20}) {
        SCOPED_TRACE(blockSize);
        ListInf file;
        // Set before loading, so that Elements can give the ID card's content as marked, such as 4
        // for "(a (ID 4))".
        file.MarkCards("ID");
        ASSERT_TRUE(file.LoadText(text));
        // Copies made before TakeElements changes the file, to compare with what the queue hands
        // out.
        std::vector<std::string> expected;
        for (const ListInf::Element& element : file.Elements("Bots")) {
            expected.emplace_back(element.text);
        }
        std::vector<std::string> taken;
        for (ListInf::ElementQueue queue = file.TakeElements("Bots", blockSize); !queue.Empty();
             queue.Pop()) {
            // The front element is copied before Pop moves the queue on.
            taken.emplace_back(queue.Front());
        }
        EXPECT_EQ(taken, expected);
        EXPECT_EQ(file.FindComb("Bots"), "");
        EXPECT_TRUE(file.Elements("Bots").empty());
        EXPECT_EQ(file.FindComb("Head"), "(ID 1) x");
        EXPECT_EQ(file.FindComb("Tail"), "(a (ID 4)) \n \"t\"");
        const std::vector<ListInf::Element> tail = file.Elements("Tail");
        // Stops here on a wrong count, as the checks below index both elements.
        ASSERT_EQ(tail.size(), 2u);
        EXPECT_EQ(tail[0].text, "(a (ID 4))");
        EXPECT_EQ(tail[0].marked, "4");
        EXPECT_EQ(tail[1].text, "\"t\"");
    }
    ListInf file;
    ASSERT_TRUE(file.LoadText("(a 1)"));
    // Taking a list that is not there gives an empty queue and leaves the others as they were.
    EXPECT_TRUE(file.TakeElements("Bots").Empty());
    EXPECT_EQ(file.FindComb("a"), "1");
}
