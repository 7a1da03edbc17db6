// The object registry: first ID wins, removal only by the registered object.
#include "core/object_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "core/lifetime.h"

namespace {

// Stand-ins for game objects: the registry only keeps and compares their addresses.
struct Objects {
    alignas(8) char a = 0;
    alignas(8) char b = 0;
    TObject* A() { return reinterpret_cast<TObject*>(&a); }
    TObject* B() { return reinterpret_cast<TObject*>(&b); }
};

TEST(ObjectRegistry, AnIdKeepsItsFirstObject) {
    Objects objects;
    ObjectRegistry registry;
    EXPECT_TRUE(registry.Insert(5, objects.A()));
    EXPECT_FALSE(registry.Insert(5, objects.B()));
    EXPECT_EQ(registry.Find(5), objects.A());
    EXPECT_EQ(registry.Find(6), nullptr);
    EXPECT_FALSE(registry.Insert(7, nullptr));
    EXPECT_EQ(registry.Size(), 1u);
}

TEST(ObjectRegistry, RemovesAnIdOnlyForItsOwnObject) {
    Objects objects;
    ObjectRegistry registry;
    registry.Insert(5, objects.A());
    registry.Insert(6, objects.B());

    registry.Remove(5, objects.B());  // a second object that once asked for the same ID
    EXPECT_EQ(registry.Find(5), objects.A());
    registry.Remove(5, objects.A());
    EXPECT_EQ(registry.Find(5), nullptr);
    registry.Remove(99, objects.A());
    EXPECT_EQ(registry.Size(), 1u);

    registry.Clear();
    EXPECT_EQ(registry.Find(6), nullptr);
}

TEST(ObjectRegistry, AnotherRegistryGoingAwayLeavesTheLibrarysRegistryWorking) {
    Objects objects;
    { ObjectRegistry shortLived; }
    EXPECT_TRUE(objectRegistry.Insert(-4711, objects.A()));
    EXPECT_EQ(objectRegistry.Find(-4711), objects.A());
    objectRegistry.Remove(-4711, objects.A());
    EXPECT_EQ(objectRegistry.Find(-4711), nullptr);
}

// Inserts, removals (also by the wrong object and of absent IDs) and lookups at random, over few
// IDs so that probes collide and removals close gaps inside runs, held against an ordered map
// after every step; rising IDs in bulk as a game hands them out, and a clear that keeps the room.
TEST(ObjectRegistry, KeepsTheEntriesOfAPlainMapThroughRandomChanges) {
    std::vector<char> storage(64 * 8);
    auto object = [&storage](std::size_t i) { return reinterpret_cast<TObject*>(&storage[i * 8]); };
    std::mt19937 draws(5);
    ObjectRegistry registry;
    std::map<int, TObject*> reference;
    for (int step = 0; step < 20000; ++step) {
        const int id = static_cast<int>(draws() % 300) - 100;
        TObject* const which = object(draws() % 64);
        if (draws() % 3 != 0) {
            ASSERT_EQ(registry.Insert(id, which), reference.emplace(id, which).second) << step;
        } else {
            registry.Remove(id, which);
            if (const auto found = reference.find(id);
                found != reference.end() && found->second == which) {
                reference.erase(found);
            }
        }
        ASSERT_EQ(registry.Size(), reference.size()) << step;
        for (int probe = -100; probe < 200; probe += 7) {
            const auto found = reference.find(probe);
            ASSERT_EQ(registry.Find(probe), found == reference.end() ? nullptr : found->second)
                << step << ", ID " << probe;
        }
    }
    registry.Clear();
    for (int id = 1; id <= 100000; ++id) {
        ASSERT_TRUE(registry.Insert(id, object(static_cast<std::size_t>(id) % 64)));
    }
    EXPECT_EQ(registry.Find(77777), object(77777 % 64));
    EXPECT_EQ(registry.Find(100001), nullptr);
    EXPECT_EQ(registry.Size(), 100000u);
}

}  // namespace
