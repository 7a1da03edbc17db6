// ObjectList: the owned contents of a game object, one pointer wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

class DrovaObj;

// The contained objects of a DrovaObj in the order they were added. Most objects hold none (a
// creature's venom and bm, every item, every bonus-malus object), and a std::vector was 24 bytes
// of each: here an empty list is a null pointer, and a list with objects keeps its count and room
// in front of them in one block. It reads as the vector it replaces.
class ObjectList {
public:
    using value_type = std::unique_ptr<DrovaObj>;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList() { clear(); }

    std::size_t size() const { return block == nullptr ? 0 : block->size; }
    bool empty() const { return size() == 0; }
    std::size_t capacity() const { return block == nullptr ? 0 : block->capacity; }
    const value_type& operator[](std::size_t i) const { return Items()[i]; }
    const value_type& back() const { return Items()[size() - 1]; }
    iterator begin() { return Items(); }
    iterator end() { return Items() + size(); }
    const_iterator begin() const { return Items(); }
    const_iterator end() const { return Items() + size(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(value_type object);
    // Destroys the objects for which remove is true, keeping the order of the others.
    template <typename Remove>
    void EraseIf(Remove remove);
    // Destroys every object, and lets the block go.
    void clear();

private:
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    // The objects stand right behind the block's header, which is as wide as one of them.
    static_assert(sizeof(Block) == sizeof(value_type) && alignof(Block) <= alignof(value_type));
    value_type* Items() const {
        return block == nullptr ? nullptr : reinterpret_cast<value_type*>(block + 1);
    }
    void Grow();

    Block* block = nullptr;
};

template <typename Remove>
void ObjectList::EraseIf(Remove remove) {
    value_type* const items = Items();
    const std::size_t count = size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!remove(items[i])) {
            if (kept != i) {
                items[kept] = std::move(items[i]);
            }
            ++kept;
        }
    }
    for (std::size_t i = kept; i < count; ++i) {
        items[i].~value_type();  // moved-from, or an object to remove
    }
    if (block != nullptr) {
        block->size = static_cast<std::uint32_t>(kept);
    }
}
