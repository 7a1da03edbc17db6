// MapView: the rectangle of the zone document as one glyph per cell, +Y at the top.
#pragma once

#include <string>
#include <vector>

#include "frontend/model/zone.h"

// The marks of a special place on another level: high in the cell for one above, low for one
// below, so that nobody takes them for the stairs '<' and '>' of other games.
inline constexpr char kGlyphAbove = '\'';
inline constexpr char kGlyphBelow = ',';

enum class GlyphKind {
    Empty,              // '.'
    Player,             // '@'
    PlayerInCompany,    // '@' with creatures in the same cell
    CreatureHere,       // their count, some on the player's level
    CreatureElsewhere,  // their count, all on other levels
    SpecialHere,        // '*' a special place on the player's level
    SpecialAbove,       // kGlyphAbove: one on a level above (smaller Z)
    SpecialBelow,       // kGlyphBelow: one on a level below (larger Z)
    Beyond,             // ' ' beyond the edge of the world
};

struct MapGlyph {
    char glyph = ' ';
    GlyphKind kind = GlyphKind::Empty;
    bool selected = false;  // holds the creature chosen in look mode or for a fight
};

struct MapView {
    int columns = 0;
    int rows = 0;
    int firstX = 0;                // grid X of the leftmost column
    int topY = 0;                  // grid Y of the top row (rows go down to smaller Y)
    std::vector<MapGlyph> glyphs;  // row by row from the top

    const MapGlyph& At(int column, int row) const { return glyphs[row * columns + column]; }
    // The glyphs as text, one string per row, for a look at the whole map.
    std::vector<std::string> Text() const;
};

// The cells the player's sight spans in each direction, 2 × vision + 1, however large the
// vision.
int SightSpan(const Zone& zone);

// The map of the zone, at most maxColumns × maxRows cells: a larger rectangle is cut to a
// window around the player. The map spans the player's sight even where the rectangle is cut
// short by the edge of the world, the cells beyond it blank, so it keeps its size at every edge.
// selectedId marks the cell of that creature (0: none).
MapView BuildMapView(const Zone& zone, int maxColumns, int maxRows, int selectedId = 0);
