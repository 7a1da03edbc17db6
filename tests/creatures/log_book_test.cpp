// Tests of the labels table the entries of a game name actors by.
#include "creatures/log_book.h"

#include <gtest/gtest.h>

namespace {

TEST(LogLabelsTest, LabelsReadBackByTheirNumbers) {
    LogLabels labels;
    const std::uint32_t orc = labels.Add("Orc (3)");
    const std::uint32_t none = labels.Add("");
    const std::uint32_t grim = labels.Add("Grim <Orc> (3)");
    EXPECT_EQ(labels.Text(orc), "Orc (3)");
    EXPECT_EQ(labels.Text(none), "");
    EXPECT_EQ(labels.Text(grim), "Grim <Orc> (3)");
    EXPECT_EQ(labels.Text(0), "") << "0 names no label";
    EXPECT_EQ(labels.Text(grim + 1), "");
    EXPECT_EQ(labels.size(), 3U);
}

// The numbers an actor keeps are told apart by the generation: after a clear or a swap none of
// them is taken for a number of the new contents.
TEST(LogLabelsTest, ClearAndSwapChangeTheGeneration) {
    LogLabels labels;
    LogLabels other;
    const std::uint32_t orc = labels.Add("Orc (3)");
    other.Add("Rat (4)");
    const std::uint32_t before = labels.Generation();
    const std::uint32_t otherBefore = other.Generation();
    labels.Swap(other);
    EXPECT_EQ(labels.Text(orc), "Rat (4)");
    EXPECT_EQ(other.Text(orc), "Orc (3)");
    EXPECT_NE(labels.Generation(), before);
    EXPECT_NE(other.Generation(), otherBefore);

    const std::uint32_t swapped = labels.Generation();
    labels.Clear();
    EXPECT_EQ(labels.size(), 0U);
    EXPECT_EQ(labels.Text(orc), "");
    EXPECT_NE(labels.Generation(), swapped);
}

}  // namespace
