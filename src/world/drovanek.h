// Drovanek: the world, a three-dimensional grid of areas, with its configuration and record.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "utils/list_inf.h"
#include "utils/random.h"
#include "world/area.h"

// X slices of Y columns of areas indexed by Z; the areas are owned by Drovanek::areas.
using AreaGrid = std::vector<std::vector<std::vector<TArea*>>>;

class Drovanek : public ListInf, public AreaGrid {
public:
    // The most cells a grid may have. An area costs about 50 bytes (on 64 bits) and loading a
    // save takes a few times what the grid holds at its peak: at most about 1 GiB, which a
    // 32-bit process can still hold. A save naming more builds no grid; a grid size setting
    // asking for more is lowered to kMaxGridSize.
    static constexpr std::int64_t kMaxGridCells = 8'000'000;
    // The largest grid size setting whose 20(G+1) x 20(G+1) x 5(G+1) cells fit kMaxGridCells.
    static constexpr int kMaxGridSize = 14;
    // Whether a grid of these sizes can be built: every size 1 or more and at most
    // kMaxGridCells cells.
    static bool GridFits(std::int64_t sizeX, std::int64_t sizeY, std::int64_t sizeZ);

    Drovanek();
    ~Drovanek() override;

    // Empties the dice table and the grid.
    virtual void Reset();
    // Seeds the random state, fills the dice table, reads the area configuration.
    virtual void Configure();
    // Generates a new grid from the grid size setting; the world must be empty.
    virtual void Build();
    // Writes the Workarea record.
    virtual void Save(std::ostream& out);
    // Rebuilds the grid from the Workarea record of a parsed save; the world must be empty.
    // Sizes below 1, or more than kMaxGridCells cells, leave the world empty.
    virtual void Restore(ListInf& file);

    // Sizes as the grid defines them; 0 for an empty world.
    int SizeX() const;
    int SizeY() const;
    int SizeZ() const;
    // The area at grid index (x, y, z), or nullptr outside the grid.
    TArea* AreaAt(int x, int y, int z) const;

    // Exchanges the grids, areas and configurations of two worlds (not the library-lifetime
    // tables they fill).
    void SwapWorld(Drovanek& other) noexcept;

    // Every area in creation order.
    const std::vector<std::unique_ptr<TArea>>& Areas() const { return areas; }

protected:
    // Appends an empty sizeX x sizeY grid of columns ready for sizeZ areas each.
    void ReserveGrid(int sizeX, int sizeY, int sizeZ);
    // Appends area to areas and to the grid at (x, y, z); slices and columns exist already.
    void PlaceArea(std::unique_ptr<TArea> area, int x, int y, int z);

    ListInf areaCfg;
    RanDiscrete placeTypeDist;
    std::vector<std::unique_ptr<TArea>> areas;
};
