// The front end's list reader: the tree it reads, strings as the library reads them, and the
// texts it refuses with their reason, a nesting deeper than the library's among them.
#include "frontend/model/list_tree.h"

#include <gtest/gtest.h>

namespace {

// Nested(2) gives "((x))": depth counts the lists around the atom x, so the depth can be set to
// either side of kMostListDepth.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')');
}

TEST(ListTree, ReadsCardsAtomsAndStringsAsTheLibraryWritesThem) {
    const std::optional<ListNode> top =
        ParseListText("; a comment\n(Player (IDStr \"Del \\\"v\\\\er\") (Pos 4 -9 x)) (\"a\\nb\")");
    ASSERT_TRUE(top);
    // The comment leaves no item, and the text's two outer lists become items of an unnamed top
    // list.
    ASSERT_EQ(top->items.size(), 2u);
    const ListNode* player = top->Card("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Card("IDStr")->items[1].kind, ListNode::Kind::String);
    EXPECT_EQ(player->Card("IDStr")->items[1].text, "Del \"v\\er");
    // Items count from the key: Pos is item 0, 4 is item 1, -9 is item 2 and x is item 3, which
    // yields the fallback passed in.
    EXPECT_EQ(player->Card("Pos")->IntAt(2), -9);
    EXPECT_EQ(player->Card("Pos")->IntAt(3, 7), 7) << "not a number";
    EXPECT_EQ(top->items[1].items[0].text, "a\\nb") << "any other backslash is itself";
    EXPECT_EQ(top->items[1].Key(), "") << "a string is no key";
}

struct Refusal {
    std::string text;
    std::string reason;
};

class ListTreeRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ListTreeRefuses, TheTextWithItsReason) {
    std::string error;
    EXPECT_FALSE(ParseListText(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().reason);
    EXPECT_FALSE(ParseListText(GetParam().text)) << "the same without asking why";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListTreeRefuses,
    testing::Values(Refusal{"(a (b)", "a list opened with ( is never closed (line 1)"},
                    Refusal{"(a)\n(b))", "a ) closes no list (line 2)"},
                    Refusal{"(a\n\"b\\\")", "a text opened with \" is never closed (line 2)"},
                    Refusal{Nested(kMostListDepth + 1), "lists nest deeper than 64 (line 1)"},
                    // 200 KB of nesting: refused at the limit, never a stack overflow.
                    Refusal{"\n" + Nested(100'000), "lists nest deeper than 64 (line 2)"}));

// The accepted side of the limit, one level less than the refused Nested(kMostListDepth + 1).
TEST(ListTree, ListsNestAsDeepAsTheLibraryAllows) {
    const std::optional<ListNode> top = ParseListText(Nested(kMostListDepth));
    ASSERT_TRUE(top);
    const ListNode* inner = &*top;
    // The top list is not one of the written ones, so the first step enters the outermost written
    // list and the last step reaches the innermost, which holds x.
    for (int depth = 0; depth < kMostListDepth; ++depth) {
        ASSERT_EQ(inner->items.size(), 1u);
        inner = &inner->items[0];
    }
    EXPECT_EQ(inner->items[0].text, "x");
}

}  // namespace
