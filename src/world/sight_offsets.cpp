// SightOffsets: the offset tables of the vision boxes, made once per vision.
#include "world/sight_offsets.h"

#include <algorithm>
#include <cstddef>

#include "world/area.h"

namespace {

// Lists the cells around a looker once per vision and keeps the sorted list for later calls. For
// fills an empty slot through MakeOffsets and returns a reference into it, whose contents last
// until Clear. Even vision 0 yields one cell (0, 0, -1), so an empty slot means not made yet.
std::vector<CellOffset> MakeOffsets(int v) {
    std::vector<CellOffset> offsets;
    Coordinates origin;
    Coordinates cell;
    for (int dz = -1; dz <= v - 1; ++dz) {
        for (int dy = -v; dy <= 2 * v; ++dy) {
            for (int dx = -v; dx <= 2 * v; ++dx) {
                cell.SetCoord(dx, dy, dz);
                offsets.push_back({dx, dy, dz, origin.Distance(cell)});
            }
        }
    }
    // Must be stable: equal distances keep the order of the loops above.
    std::stable_sort(offsets.begin(), offsets.end(), [](const CellOffset& a, const CellOffset& b) {
        return a.distance < b.distance;
    });
    return offsets;
}

}  // namespace

const std::vector<CellOffset>& SightOffsets::For(int v) {
    std::vector<CellOffset>& table = tables[static_cast<std::size_t>(v)];
    if (table.empty()) {
        table = MakeOffsets(v);
    }
    return table;
}

void SightOffsets::Clear() {
    for (std::vector<CellOffset>& table : tables) {
        // The swap releases the memory, which clear() would keep.
        std::vector<CellOffset>().swap(table);
    }
}
