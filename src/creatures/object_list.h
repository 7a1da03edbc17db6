// ObjectList: the owned contents of a game object, one pointer wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

class DrovaObj;

// The contained objects of a DrovaObj in the order they were added. Most objects hold none (a
// creature's venom and bm, every item, every bonus-malus object), and a std::vector was 24 bytes
// of each. Here the count stands in the list, as every turn asks for it, and the room in front of
// the objects in their block; the block's address is kept as bytes, so that the list needs only
// the alignment of an int and fills the gap behind the object's ints: 12 bytes. It reads as the
// vector it replaces.
//
// The last object may stand for more objects like it that follow it (Repeats): a creature that
// fails to dodge again and again gathers hundreds of bonus-malus objects that no pass tells
// apart. The count sits in the block's header, in the room the objects' alignment leaves there;
// the container's walks count the last object that many more times (see DrovaObj).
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

    std::size_t size() const { return count; }
    // How many more objects like the last one follow it (0 when the list is empty).
    std::size_t Repeats() const { return Held() == nullptr ? 0 : Held()->repeats; }
    // How often the walks count object i: once, and the last one once more for each repeat.
    std::size_t TimesOf(std::size_t i) const { return i + 1 == count ? 1 + Repeats() : 1; }
    // One more object like the last one; the list holds at least one object.
    void AddRepeat();
    // The repeats let go (the caller made them objects of their own, or they are gone).
    void DropRepeats();
    bool empty() const { return count == 0; }
    std::size_t capacity() const { return Held() == nullptr ? 0 : Held()->capacity; }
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
        std::uint32_t capacity;
        std::uint32_t repeats = 0;  // of the last object
    };
    // The objects stand behind the block's header, at the alignment they need.
    static constexpr std::size_t kHeaderBytes =
        (sizeof(Block) + alignof(value_type) - 1) / alignof(value_type) * alignof(value_type);
    // The bytes of a block's address.
    static constexpr std::size_t kAddressBytes = sizeof(void*);
    Block* Held() const {
        Block* held = nullptr;
        std::memcpy(static_cast<void*>(&held), address, kAddressBytes);
        return held;
    }
    void Hold(Block* held) { std::memcpy(address, static_cast<const void*>(&held), kAddressBytes); }
    static value_type* ItemsOf(Block* held) {
        return reinterpret_cast<value_type*>(reinterpret_cast<unsigned char*>(held) + kHeaderBytes);
    }
    value_type* Items() const {
        Block* const held = Held();
        return held == nullptr ? nullptr : ItemsOf(held);
    }
    void Grow();

    std::uint32_t count = 0;
    unsigned char address[kAddressBytes] = {};  // the block, or null while nothing was held
};

template <typename Remove>
void ObjectList::EraseIf(Remove remove) {
    value_type* const items = Items();
    const std::size_t held = size();
    std::size_t kept = 0;
    bool lastKept = false;
    for (std::size_t i = 0; i < held; ++i) {
        if (!remove(items[i])) {
            if (kept != i) {
                items[kept] = std::move(items[i]);
            }
            ++kept;
            lastKept = i + 1 == held;
        }
    }
    if (!lastKept && held != 0) {
        DropRepeats();  // they are like the last object, which is gone
    }
    for (std::size_t i = kept; i < held; ++i) {
        items[i].~value_type();  // moved-from, or an object to remove
    }
    count = static_cast<std::uint32_t>(kept);
}
