// The glyph of each cell: the player, the count of creatures, special places, or nothing.
#include "frontend/terminal/map_view.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr int kMostCountShown = 9;

// The first column or row of a window of shown cells over the area [first, first + size). A
// window as wide as the sight is centred on the player, so that the cells beyond the world are
// blank at the low edges as at the high ones (the library shifts its rectangle at the low edges
// and cuts it at the high ones); a narrower one is centred where it can be within the area.
int WindowStart(int first, int size, int shown, int centre, int sight) {
    const int start = centre - shown / 2;
    if (shown >= sight && size <= sight) {
        return start;
    }
    return std::clamp(start, first, std::max(first, first + size - shown));
}

char CountGlyph(int count) {
    return count > kMostCountShown ? '+' : static_cast<char>('0' + count);
}

MapGlyph SpecialGlyph(const ZoneCell& cell, int playerZ) {
    bool above = false;
    bool below = false;
    for (const SpecialPlace& place : cell.specials) {
        if (place.z == playerZ) {
            return {'*', GlyphKind::SpecialHere};
        }
        (place.z < playerZ ? above : below) = true;
    }
    if (above) {
        return {kGlyphAbove, GlyphKind::SpecialAbove};
    }
    return below ? MapGlyph{kGlyphBelow, GlyphKind::SpecialBelow} : MapGlyph{'.', GlyphKind::Empty};
}

MapGlyph CellGlyph(const Zone& zone, const ZoneCell& cell, const CreatureInfo& player,
                   int selectedId) {
    int count = 0;
    bool onPlayerLevel = false;
    bool selected = false;
    for (int id : cell.creatureIds) {
        selected = selected || id == selectedId;
        if (id == player.id) {
            continue;
        }
        const CreatureInfo* creature = zone.Creature(id);
        ++count;
        onPlayerLevel = onPlayerLevel || (creature != nullptr && creature->z == player.z);
    }
    MapGlyph glyph;
    if (cell.x == player.x && cell.y == player.y) {
        glyph = {'@', count > 0 ? GlyphKind::PlayerInCompany : GlyphKind::Player};
    } else if (count > 0) {
        glyph = {CountGlyph(count),
                 onPlayerLevel ? GlyphKind::CreatureHere : GlyphKind::CreatureElsewhere};
    } else {
        glyph = SpecialGlyph(cell, player.z);
    }
    glyph.selected = selected;
    return glyph;
}

}  // namespace

int SightSpan(const Zone& zone) {
    // No screen has room for more; the bound keeps 2 × vision + 1 from overflowing.
    constexpr int kWidestSight = 10'000;
    return 2 * std::clamp(zone.vision, 0, kWidestSight) + 1;
}

std::vector<std::string> MapView::Text() const {
    std::vector<std::string> text;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            line += At(column, row).glyph;
        }
        text.push_back(line);
    }
    return text;
}

MapView BuildMapView(const Zone& zone, int maxColumns, int maxRows, int selectedId) {
    MapView view;
    const CreatureInfo* player = zone.Player();
    if (!zone.hasGame || player == nullptr || zone.rectW < 0 || zone.rectH < 0) {
        return view;
    }
    const int width = zone.rectW + 1;
    const int height = zone.rectH + 1;
    view.columns = std::min(std::max(width, SightSpan(zone)), std::max(0, maxColumns));
    view.rows = std::min(std::max(height, SightSpan(zone)), std::max(0, maxRows));
    view.firstX = WindowStart(zone.rectX, width, view.columns, player->x, SightSpan(zone));
    // Rows are counted from the top, where Y is largest.
    const int bottomY = WindowStart(zone.rectY, height, view.rows, player->y, SightSpan(zone));
    view.topY = bottomY + view.rows - 1;
    std::map<std::pair<int, int>, const ZoneCell*> cells;
    for (const ZoneCell& cell : zone.cells) {
        cells.emplace(std::make_pair(cell.x, cell.y), &cell);
    }
    view.glyphs.resize(static_cast<std::size_t>(view.columns) * view.rows);
    for (int row = 0; row < view.rows; ++row) {
        for (int column = 0; column < view.columns; ++column) {
            const auto found = cells.find({view.firstX + column, view.topY - row});
            view.glyphs[row * view.columns + column] =
                found != cells.end() ? CellGlyph(zone, *found->second, *player, selectedId)
                                     : MapGlyph{' ', GlyphKind::Beyond};
        }
    }
    return view;
}
