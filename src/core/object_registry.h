// The object registry: every live game object by its ID, for lookups by ID.
#pragma once

#include <cstddef>
#include <unordered_map>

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
    void Swap(ObjectRegistry& other) noexcept { objects.swap(other.objects); }
    // Room for count entries without growing.
    void Reserve(std::size_t count) { objects.reserve(count); }
    std::size_t Size() const { return objects.size(); }

private:
    // Looked up by ID only, never walked in order: a hash map keeps each step of loading and
    // of a turn constant in the number of objects.
    std::unordered_map<int, TObject*> objects;
};
