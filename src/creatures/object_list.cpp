// ObjectList: growing the block of contained objects and letting it go.
#include "creatures/object_list.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "creatures/drova_obj.h"

void ObjectList::push_back(value_type object) {
    if (size() == capacity()) {
        Grow();
    }
    new (Items() + block->size) value_type(std::move(object));
    ++block->size;
}

void ObjectList::Grow() {
    const std::size_t old = capacity();
    const std::size_t room = old == 0 ? 1 : 2 * old;
    if (room > std::numeric_limits<std::uint32_t>::max() / sizeof(value_type)) {
        throw std::length_error("too many contained objects");
    }
    void* memory = ::operator new(sizeof(Block) + room * sizeof(value_type));
    auto* grown =
        new (memory) Block{static_cast<std::uint32_t>(size()), static_cast<std::uint32_t>(room)};
    auto* items = reinterpret_cast<value_type*>(grown + 1);
    value_type* const from = Items();
    for (std::size_t i = 0; i < size(); ++i) {
        new (items + i) value_type(std::move(from[i]));
        from[i].~value_type();
    }
    if (block != nullptr) {
        block->~Block();
        ::operator delete(block);
    }
    block = grown;
}

void ObjectList::clear() {
    if (block == nullptr) {
        return;
    }
    // Taken out first: an object's destruction never sees a list that still names it.
    Block* const gone = block;
    value_type* const items = Items();
    block = nullptr;
    for (std::size_t i = 0; i < gone->size; ++i) {
        items[i].~value_type();
    }
    gone->~Block();
    ::operator delete(gone);
}
