// Tests of ObjectList: growing keeps the objects and their order, EraseIf destroys exactly the
// removed ones (adjacent ones too) and keeps the order of the rest, clear destroys every object.
#include "creatures/object_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "creatures/drova_obj.h"

namespace {

std::vector<int> IdsOf(const ObjectList& list) {
    std::vector<int> ids;
    for (const auto& object : list) {
        ids.push_back(object->id);
    }
    return ids;
}

TEST(ObjectList, GrowsErasesAndClearsLikeAVectorOfOwnedObjects) {
    ObjectList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    std::vector<int> ids;
    for (int i = 0; i < 37; ++i) {
        auto object = std::make_unique<DrovaObj>("None", -1);
        object->CurLP = i;
        ids.push_back(object->id);
        list.push_back(std::move(object));
    }
    ASSERT_EQ(IdsOf(list), ids);
    EXPECT_EQ(list.back()->id, ids.back());
    EXPECT_EQ((*list.rbegin())->CurLP, 36);

    // Removes 0, 1, 2 (adjacent, at the front), every fifth after them and the last.
    list.EraseIf([](const std::unique_ptr<DrovaObj>& object) {
        return object->CurLP < 3 || object->CurLP % 5 == 0 || object->CurLP == 36;
    });
    std::vector<int> kept;
    for (int i = 0; i < 37; ++i) {
        const bool removed = i < 3 || i % 5 == 0 || i == 36;
        EXPECT_EQ(objectRegistry.Find(ids[i]) == nullptr, removed) << i;
        if (!removed) {
            kept.push_back(ids[i]);
        }
    }
    EXPECT_EQ(IdsOf(list), kept);

    list.clear();
    EXPECT_TRUE(list.empty());
    for (const int id : kept) {
        EXPECT_EQ(objectRegistry.Find(id), nullptr);
    }
}

}  // namespace
