// The object registry: live game objects by ID.
#include "core/object_registry.h"

#include <utility>

#include "core/lifetime.h"

namespace {

// Only the library's own registry counts: a registry made and destroyed elsewhere (in a test)
// must not silence it.
bool IsDestroyedLibraryRegistry(const ObjectRegistry* registry) {
    return objectRegistryDestroyed && registry == &objectRegistry;
}

// The table is kept at most three quarters full, so that probes stay short.
constexpr std::size_t kFullPerFour = 3;
constexpr std::size_t kFewestSlots = 16;

// Rising IDs are what the table mostly holds. Each run of kRunIds consecutive IDs keeps
// consecutive slots, so that a load or a reset, which make and free objects in ID order, walk
// the table in order instead of missing the cache at every object; a multiplicative mix spreads
// the runs, and with them IDs far apart.
constexpr std::uint32_t kRunIds = 16;
std::size_t Home(int id, std::size_t mask) {
    const auto bits = static_cast<std::uint32_t>(id);
    const std::uint64_t mixed = std::uint64_t{bits / kRunIds} * 0x9E3779B97F4A7C15ULL;
    return (static_cast<std::size_t>(mixed >> 32) + bits % kRunIds) & mask;
}

}  // namespace

ObjectRegistry::~ObjectRegistry() {
    if (this == &objectRegistry) {
        objectRegistryDestroyed = true;
    }
}

bool ObjectRegistry::Insert(int id, TObject* object) {
    if (object == nullptr || IsDestroyedLibraryRegistry(this)) {
        return false;
    }
    if ((count + 1) * 4 > slots.size() * kFullPerFour) {
        Grow(count + 1);
    }
    Slot& slot = slots[SlotOf(id)];
    if (slot.object != nullptr) {
        return false;  // the first object of an ID stays
    }
    slot = {id, object};
    ++count;
    return true;
}

void ObjectRegistry::Remove(int id, const TObject* object) {
    if (IsDestroyedLibraryRegistry(this) || count == 0) {
        return;
    }
    const std::size_t slot = SlotOf(id);
    if (slots[slot].object != nullptr && slots[slot].object == object) {
        CloseGap(slot);
        --count;
    }
}

TObject* ObjectRegistry::Find(int id) const {
    if (IsDestroyedLibraryRegistry(this) || count == 0) {
        return nullptr;
    }
    return slots[SlotOf(id)].object;
}

void ObjectRegistry::Clear() {
    if (!IsDestroyedLibraryRegistry(this)) {
        slots.assign(slots.size(), Slot{});  // the room stays
        count = 0;
    }
}

void ObjectRegistry::Swap(ObjectRegistry& other) noexcept {
    slots.swap(other.slots);
    std::swap(count, other.count);
}

void ObjectRegistry::Reserve(std::size_t room) {
    if (room * 4 > slots.size() * kFullPerFour) {
        Grow(room);
    }
}

std::size_t ObjectRegistry::SlotOf(int id) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = Home(id, mask);
    while (slots[slot].object != nullptr && slots[slot].id != id) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void ObjectRegistry::Grow(std::size_t room) {
    std::size_t size = slots.empty() ? kFewestSlots : slots.size();
    while (room * 4 > size * kFullPerFour) {
        size *= 2;
    }
    std::vector<Slot> old(size);
    old.swap(slots);
    for (const Slot& entry : old) {
        if (entry.object != nullptr) {
            slots[SlotOf(entry.id)] = entry;
        }
    }
}

void ObjectRegistry::CloseGap(std::size_t gap) {
    const std::size_t mask = slots.size() - 1;
    slots[gap] = {};
    for (std::size_t next = (gap + 1) & mask; slots[next].object != nullptr;
         next = (next + 1) & mask) {
        // An entry may move back into the gap unless its home lies after the gap, up to it.
        const std::size_t home = Home(slots[next].id, mask);
        const bool homeAfterGap = ((next - home) & mask) < ((next - gap) & mask);
        if (!homeAfterGap) {
            slots[gap] = slots[next];
            slots[next] = {};
            gap = next;
        }
    }
}
