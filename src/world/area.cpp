// Grid cells: distances between cells, and the special place's line of the world record.
#include "world/area.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/lifetime.h"

namespace {

// The TypeName of a special place whose type names no entry of placeTypes.
constexpr const char* kUnavailablePlace =
    "Due to some repairs, the Special Place is momentarily unavailable... Sorry!";

}  // namespace

void Coordinates::SetCoord(int x, int y, int z) {
    X = x;
    Y = y;
    Z = z;
}

int Coordinates::Distance(const Coordinates& other) const {
    // 64-bit differences and a double sum: coordinates read from a save may be anything, and
    // neither the differences nor their squares may overflow.
    const double dx = static_cast<double>(std::int64_t{X} - other.X);
    const double dy = static_cast<double>(std::int64_t{Y} - other.Y);
    const std::int64_t dz = std::llabs(std::int64_t{Z} - other.Z);
    const auto planar = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
    const std::int64_t distance = planar + dz;
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(distance < kMax ? distance : kMax);
}

void TArea::Save(std::ostream& /*out*/) const {}

void SpecialArea::Save(std::ostream& out) const {
    out << "\t((Coord " << X << ' ' << Y << ' ' << Z << ")(Type " << type << "))" << std::endl;
}

std::string SpecialArea::TypeName() const {
    if (type >= 1 && static_cast<std::size_t>(type) < placeTypes.size()) {
        return placeTypes[type];
    }
    return kUnavailablePlace;
}
