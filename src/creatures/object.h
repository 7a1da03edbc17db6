// TObject: the root of every game object (ID, description, cell), and the SightBox it is seen in.
#pragma once

#include <string>

#include "utils/shared_text.h"

class Drovanek;
class TArea;

// The box of cells an actor sees: x..x+span, y..y+span, z..z+depth, all bounds inclusive.
struct SightBox {
    int x;
    int y;
    int z;
    int span;
    int depth;
};

class TObject {
public:
    // The id that asks for a fresh ID.
    static constexpr int kFreshId = -1;

    // id -1 asks for a fresh ID; any other id is taken as it is (a restored object keeps its).
    TObject(SharedText description, int id);
    // Leaves the object registry, so no lookup by ID ever finds a destroyed object.
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    virtual void SetLocation(TArea* cell);
    // Whether the object stands in a cell inside box.
    virtual bool IsWithin(const SightBox& box) const;

    std::string GetDescription() const { return description.str(); }
    // Places the object in the cell of world's grid nearest to (x, y, z); on an empty grid the
    // object is left without a cell. The caller hands the world: an object knows no game.
    void MoveTo(const Drovanek& world, int x, int y, int z);
    // Empties the object registry; the ID counter keeps its value.
    static void ClearRegistry();
    // Takes the ID a new object asking for a fresh one would take, for an object that is only
    // counted (see DrovaObj::AddOrRepeat).
    static int TakeFreshId();

    TArea* location = nullptr;  // not owned; null until placed
    SharedText description;     // shared with the template or the other contained objects
    const int id;
};
