// Tests of ObjectList: growing keeps the objects and their order, EraseIf destroys exactly the
// removed ones (adjacent ones too) and keeps the order of the rest, clear destroys every object.
#include "creatures/object_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "creatures/drova_obj.h"

namespace {

// An object that notes its number when it is destroyed.
class Noted : public DrovaObj {
public:
    Noted(int number, std::vector<int>& destroyed)
        : DrovaObj("None", -1), number(number), destroyed(destroyed) {}
    ~Noted() override { destroyed.push_back(number); }
    const int number;

private:
    std::vector<int>& destroyed;
};

std::vector<int> NumbersOf(const ObjectList& list) {
    std::vector<int> numbers;
    for (const auto& object : list) {
        numbers.push_back(static_cast<const Noted&>(*object).number);
    }
    return numbers;
}

TEST(ObjectList, GrowsErasesAndClearsLikeAVectorOfOwnedObjects) {
    std::vector<int> destroyed;
    ObjectList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    std::vector<int> all;
    for (int i = 0; i < 37; ++i) {
        list.push_back(std::make_unique<Noted>(i, destroyed));
        all.push_back(i);
    }
    ASSERT_EQ(NumbersOf(list), all) << "growing keeps the objects and their order";
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(static_cast<const Noted&>(*list.back()).number, 36);
    EXPECT_EQ(static_cast<const Noted&>(**list.rbegin()).number, 36);

    // Removes 0, 1, 2 (adjacent, at the front), every fifth after them and the last.
    const auto removed = [](int i) { return i < 3 || i % 5 == 0 || i == 36; };
    list.EraseIf([&removed](const std::unique_ptr<DrovaObj>& object) {
        return removed(static_cast<const Noted&>(*object).number);
    });
    std::vector<int> kept;
    std::vector<int> gone;
    for (const int i : all) {
        (removed(i) ? gone : kept).push_back(i);
    }
    EXPECT_EQ(NumbersOf(list), kept);
    EXPECT_EQ(destroyed, gone);

    destroyed.clear();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(destroyed, kept) << "every object, in order";
}

// The repeats belong to the last object: they stay with it through growing and the removal of
// others, and go with it.
TEST(ObjectList, RepeatsOfTheLastObjectStayAndGoWithIt) {
    std::vector<int> destroyed;
    ObjectList list;
    EXPECT_EQ(list.Repeats(), 0U);
    list.push_back(std::make_unique<Noted>(0, destroyed));
    list.push_back(std::make_unique<Noted>(1, destroyed));
    list.AddRepeat();
    list.AddRepeat();
    EXPECT_EQ(list.Repeats(), 2U);
    EXPECT_EQ(list.TimesOf(0), 1U);
    EXPECT_EQ(list.TimesOf(1), 3U);

    const auto numbered = [](int number) {
        return [number](const std::unique_ptr<DrovaObj>& object) {
            return static_cast<const Noted&>(*object).number == number;
        };
    };
    list.EraseIf(numbered(0));
    EXPECT_EQ(NumbersOf(list), std::vector<int>{1});
    EXPECT_EQ(list.TimesOf(0), 3U) << "the last object kept its repeats";
    list.EraseIf(numbered(1));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Repeats(), 0U);
    list.push_back(std::make_unique<Noted>(2, destroyed));
    EXPECT_EQ(list.TimesOf(0), 1U) << "a new last object repeats nothing";
}

}  // namespace
