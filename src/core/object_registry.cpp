// The object registry: live game objects by ID.
#include "core/object_registry.h"

#include "core/lifetime.h"

namespace {

// Only the library's own registry counts: a registry made and destroyed elsewhere (in a test)
// must not silence it.
bool IsDestroyedLibraryRegistry(const ObjectRegistry* registry) {
    return objectRegistryDestroyed && registry == &objectRegistry;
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
    return objects.emplace(id, object).second;
}

void ObjectRegistry::Remove(int id, const TObject* object) {
    if (IsDestroyedLibraryRegistry(this)) {
        return;
    }
    const auto entry = objects.find(id);
    if (entry != objects.end() && entry->second == object) {
        objects.erase(entry);
    }
}

TObject* ObjectRegistry::Find(int id) const {
    if (IsDestroyedLibraryRegistry(this)) {
        return nullptr;
    }
    const auto entry = objects.find(id);
    return entry == objects.end() ? nullptr : entry->second;
}

void ObjectRegistry::Clear() {
    if (!IsDestroyedLibraryRegistry(this)) {
        objects.clear();
    }
}
