// The object registry: first ID wins, removal only by the registered object.
#include "core/object_registry.h"

#include <gtest/gtest.h>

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

}  // namespace
