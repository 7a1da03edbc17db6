// ObjectList: growing the block of contained objects and letting it go.
#include "creatures/object_list.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "creatures/drova_obj.h"

void ObjectList::push_back(value_type object) {
    // Repeats belong to whichever object is last, so they must be settled before another kind is
    // appended, or they would count for the new one.
    if (size() == capacity()) {
        Grow();
    }
    // The room past count is raw memory, so the pointer is constructed there, not assigned.
    new (Items() + count) value_type(std::move(object));
    ++count;
}

void ObjectList::AddRepeat() {
    Block* const held = Held();
    // Checked first, as wrapping to 0 would silently lose every repeat.
    if (held->repeats == std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many contained objects");
    }
    ++held->repeats;
}

void ObjectList::DropRepeats() {
    if (Block* const held = Held(); held != nullptr) {
        held->repeats = 0;
    }
}

void ObjectList::Grow() {
    const std::size_t old = capacity();
    // Room goes 1, 2, 4, 8, so a list with a single object takes no spare slots.
    const std::size_t room = old == 0 ? 1 : 2 * old;
    if (room > std::numeric_limits<std::uint32_t>::max() / sizeof(value_type)) {
        throw std::length_error("too many contained objects");
    }
    // Allocated before anything is moved: if this throws, the list is unchanged.
    void* memory = ::operator new(kHeaderBytes + room * sizeof(value_type));
    auto* grown = new (memory) Block{static_cast<std::uint32_t>(room)};
    // Read while the old block is still held; after Hold it would come from the new one.
    grown->repeats = Repeats();
    value_type* const items = ItemsOf(grown);
    value_type* const from = Items();
    for (std::size_t i = 0; i < count; ++i) {
        new (items + i) value_type(std::move(from[i]));
        // The moved-from pointer is null, so this destroys no object.
        from[i].~value_type();
    }
    if (Block* const previous = Held(); previous != nullptr) {
        previous->~Block();
        ::operator delete(previous);
    }
    Hold(grown);
}

void ObjectList::clear() {
    Block* const gone = Held();
    if (gone == nullptr) {
        return;
    }
    // Taken out first: an object's destruction never sees a list that still names it.
    value_type* const items = Items();
    // Items and count are copied because the list reads as empty from here on, while the loop
    // still needs both.
    const std::size_t held = count;
    Hold(nullptr);
    count = 0;
    for (std::size_t i = 0; i < held; ++i) {
        items[i].~value_type();
    }
    gone->~Block();
    ::operator delete(gone);
}
