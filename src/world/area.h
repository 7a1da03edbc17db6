// Grid cells: Coordinates, the plain TArea and the SpecialArea with its type.
#pragma once

#include <ostream>
#include <string>

// A cell position; the polymorphic root of the area classes.
class Coordinates {
public:
    virtual void SetCoord(int x, int y, int z);
    virtual ~Coordinates() = default;

    // The whole part of the square root of dx² + dy², plus |dz|; 0 only for the same cell.
    int Distance(const Coordinates& other) const;

    int X = 0;
    int Y = 0;
    int Z = 0;
};

// One cell of the grid.
class TArea : public Coordinates {
public:
    ~TArea() override = default;
    virtual bool IsSpecial() const { return false; }
    // Plain areas are not part of the world record.
    virtual void Save(std::ostream& out) const;
};

// A special place: a cell with a type index into placeTypes.
class SpecialArea : public TArea {
public:
    explicit SpecialArea(int type) : type(type) {}
    ~SpecialArea() override = default;
    bool IsSpecial() const override { return type > 0; }
    // Its line of the world record.
    void Save(std::ostream& out) const override;
    // The type id from placeTypes, or the repairs text for a type that names none.
    std::string TypeName() const;

    const int type;
};
