// Tests of SharedText: copies share one block and outlive the original, assignment (to itself
// too) never changes another holder's text, and the empty text holds no block.
#include "utils/shared_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(SharedText, CopiesShareOneBlockAndOutliveTheOriginal) {
    SharedText copy;
    {
        const SharedText original(std::string("An orc of the deep"));
        copy = original;
        EXPECT_TRUE(copy.SharesWith(original));
    }
    EXPECT_EQ(copy, "An orc of the deep");
    SharedText moved = std::move(copy);
    EXPECT_EQ(moved, "An orc of the deep");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved text is empty
}

TEST(SharedText, AssigningReplacesOnlyTheAssignedHoldersText) {
    SharedText a("Big");
    const SharedText b = a;
    a = "Red";
    EXPECT_EQ(a, "Red");
    EXPECT_EQ(b, "Big");
    a = a;  // NOLINT: assigning a text to itself keeps it
    EXPECT_EQ(a, "Red");
    a.clear();
    EXPECT_EQ(b, "Big");
}

TEST(SharedText, EmptyTextHoldsNoBlockAndEqualTextsCompareEqual) {
    const SharedText empty("");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.HeapBytes(), 0U);
    EXPECT_EQ(empty, SharedText());
    EXPECT_EQ(SharedText("None"), SharedText(std::string("None")));
    EXPECT_FALSE(SharedText("None") == SharedText("Nonf"));
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(SharedText(withNul).str(), withNul);
    EXPECT_EQ(SharedText("Old") + std::string(" Orc"), "Old Orc");
}

}  // namespace
