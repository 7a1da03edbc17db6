// TObject: object IDs and the registry, cells, sight boxes and placement in the world grid.
#include "creatures/object.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/lifetime.h"
#include "world/area.h"
#include "world/drovanek.h"

namespace {

constexpr int kFreshId = TObject::kFreshId;

// The ID an object asked for with requested takes, keeping lastObjectId the highest ID seen.
int AssignId(int requested) {
    int taken = requested;
    if (requested == kFreshId) {
        // A restored object may carry the largest ID there is; the counter then stays there
        // rather than wrapping round to negative IDs.
        if (lastObjectId < std::numeric_limits<int>::max()) {
            ++lastObjectId;
        }
        taken = lastObjectId;
    }
    if (lastObjectId <= requested) {
        lastObjectId = requested;
    }
    return taken;
}

bool Between(int low, std::int64_t extent, int value) {
    return low <= value && value <= std::int64_t{low} + extent;
}

// The nearest index of 0 .. size - 1; size is at least 1.
int ClampIndex(int value, int size) {
    return std::clamp(value, 0, size - 1);
}

}  // namespace

TObject::TObject(SharedText description, int id)
    : description(std::move(description)), id(AssignId(id)) {
    objectRegistry.Insert(this->id, this);
}

int TObject::TakeFreshId() {
    return AssignId(kFreshId);
}

TObject::~TObject() {
    objectRegistry.Remove(id, this);
}

void TObject::SetLocation(TArea* cell) {
    location = cell;
}

bool TObject::IsWithin(const SightBox& box) const {
    if (location == nullptr) {
        return false;
    }
    return Between(box.x, box.span, location->X) && Between(box.y, box.span, location->Y) &&
           Between(box.z, box.depth, location->Z);
}

void TObject::MoveTo(const Drovanek& world, int x, int y, int z) {
    const int sizeX = world.SizeX();
    const int sizeY = world.SizeY();
    const int sizeZ = world.SizeZ();
    if (sizeX < 1 || sizeY < 1 || sizeZ < 1) {
        SetLocation(nullptr);
        return;
    }
    SetLocation(world.AreaAt(ClampIndex(x, sizeX), ClampIndex(y, sizeY), ClampIndex(z, sizeZ)));
}

void TObject::ClearRegistry() {
    objectRegistry.Clear();
}
