// The object registry: every live game object by its ID, for lookups by ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TObject;

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    // Objects may outlive the registry at library unload (the game object is destroyed after
    // it); from then on removals are ignored.
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Registers object under id; an id already registered keeps its first object (false).
    bool Insert(int id, TObject* object);
    // Removes id when it is registered for this very object.
    void Remove(int id, const TObject* object);
    // The object registered under id, or nullptr.
    TObject* Find(int id) const;
    void Clear();
    // Exchanges the entries of two registries.
    void Swap(ObjectRegistry& other) noexcept;
    // Room for count entries without growing.
    void Reserve(std::size_t count);
    std::size_t Size() const { return count; }

private:
    // Looked up by ID only, never walked in order: a hash table keeps each step of loading and
    // of a turn constant in the number of objects. Every object of the game has an entry, so
    // the entries lie in one array (open addressing, linear probing), without a heap node each.
    struct Slot {
        int id = 0;
        TObject* object = nullptr;  // nullptr: the slot is free
    };
    // The slot of id, or the free slot where the probe for it ends.
    std::size_t SlotOf(int id) const;
    void Grow(std::size_t room);
    // Fills the gap a removal left at slot from the slots after it, so that every probe still
    // finds its entry without marks of removed ones.
    void CloseGap(std::size_t slot);

    std::vector<Slot> slots;  // a power of two in size, or empty
    std::size_t count = 0;
};
