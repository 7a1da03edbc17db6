// SightOffsets: the cells a vision box can hold relative to its looker, nearest first, the table
// the bots' sight search walks.
#pragma once

#include <array>
#include <vector>

// One cell relative to the looker and its distance from it.
struct CellOffset {
    int dx, dy, dz, distance;
};

class SightOffsets {
public:
    // Up to this vision the search walks a table; beyond, it looks at every actor.
    static constexpr int kLargestVision = 12;

    // Every offset a box of vision v (0 to kLargestVision) can hold, whatever the shift at the
    // low edges (X from -v to 2v, likewise Y, Z from -1 to v - 1), nearest first, equal
    // distances in the order of Z, Y, X; distances as the world measures them. Made at the
    // first call for v.
    const std::vector<CellOffset>& For(int v);
    // Forgets the tables made.
    void Clear();

private:
    std::array<std::vector<CellOffset>, kLargestVision + 1> tables;
};
