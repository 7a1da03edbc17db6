// Grid cells: Coordinates, the plain TArea and the SpecialArea with its type. They are values:
// the world holds its areas in one flat array and its special places in a list beside it.
#pragma once

#include <ostream>
#include <string>

// A cell position; the root of the area classes.
class Coordinates {
public:
    void SetCoord(int x, int y, int z);

    // The whole part of the square root of dx² + dy², plus |dz|; 0 only for the same cell.
    int Distance(const Coordinates& other) const;

    int X = 0;
    int Y = 0;
    int Z = 0;
};

// One cell of the grid: 12 bytes. Whether a cell is a special place the world tells
// (Drovanek::PlaceAt); the area itself is plain.
class TArea : public Coordinates {
public:
    bool IsSpecial() const { return false; }
    // Plain areas are not part of the world record.
    void Save(std::ostream& out) const;
};

// A special place: a cell with a type index into placeTypes.
class SpecialArea : public TArea {
public:
    explicit SpecialArea(int type) : type(type) {}
    bool IsSpecial() const { return type > 0; }
    // Its line of the world record.
    void Save(std::ostream& out) const;
    // The type id from placeTypes, or the repairs text for a type that names none.
    std::string TypeName() const;

    const int type;
};
