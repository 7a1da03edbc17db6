// Drovanek: the world, a three-dimensional grid of areas, with its configuration and record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/profile.h"
#include "utils/list_inf.h"
#include "utils/random.h"
#include "world/area.h"

// The grid: X slices of Y columns of Z areas, held as one flat array of areas in creation order
// (X, then Y, then Z ascending), so the area at (x, y, z) is found by arithmetic. The special
// places stand beside it in a list of their own, in the same order.
class Drovanek : public ListInf {
public:
    // The most cells a grid may have. An area costs 12 bytes, and loading a save takes a few
    // times what the grid holds at its peak, which a 32-bit process can hold. A save naming more
    // builds no grid; a grid size setting asking for more is lowered to kMaxGridSize.
    static constexpr std::int64_t kMaxGridCells = 8'000'000;
    // The largest grid size setting whose 20(G+1) x 20(G+1) x 5(G+1) cells fit kMaxGridCells.
    static constexpr int kMaxGridSize = 14;
    // Whether a grid of these sizes can be built: every size 1 or more and at most
    // kMaxGridCells cells.
    static bool GridFits(std::int64_t sizeX, std::int64_t sizeY, std::int64_t sizeZ);
    // The key of the world record, the first of a save file.
    static constexpr const char* kRecordKey = "Workarea";

    Drovanek();
    ~Drovanek() override;

    // Empties the dice table and the grid.
    virtual void Reset();
    // Seeds the random state, fills the dice table, reads the area configuration.
    virtual void Configure();
    // Configure with the settings file as read once by the caller.
    void ConfigureFrom(const platform::ProfileSnapshot& settings);
    // Generates a new grid from the grid size setting; the world must be empty.
    virtual void Build();
    // Build with the grid size setting as read by the caller.
    void BuildGrid(int gridSizeSetting);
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
    // The special place at grid index (x, y, z), or nullptr where the cell is plain.
    const SpecialArea* PlaceAt(int x, int y, int z) const;

    // Exchanges the grids, areas and configurations of two worlds (not the library-lifetime
    // tables they fill).
    void SwapWorld(Drovanek& other) noexcept;

    // Every area in creation order.
    const std::vector<TArea>& Areas() const { return areas; }
    // Every special place in creation order.
    const std::vector<SpecialArea>& Places() const { return places; }

protected:
    // Makes room for a grid of sizeX x sizeY x sizeZ areas; the world must be empty.
    void ReserveGrid(int sizeX, int sizeY, int sizeZ);
    // Appends the next area in creation order, at (x, y, z), plain or as a special place of
    // the type given.
    void PlaceArea(int x, int y, int z);
    void PlaceSpecialArea(int type, int x, int y, int z);

    ListInf areaCfg;
    RanDiscrete placeTypeDist;

private:
    // The index of (x, y, z) in areas; the cell must lie in the grid.
    std::size_t CellIndex(int x, int y, int z) const;

    // mutable: AreaAt hands out the cells that actors stand in from a const world.
    mutable std::vector<TArea> areas;
    std::vector<SpecialArea> places;
    int sizeX = 0;
    int sizeY = 0;
    int sizeZ = 0;
};
