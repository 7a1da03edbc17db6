// The game screen, drawn from the zone document in one pass.
#include "frontend/terminal/game_view.h"

#include <algorithm>
#include <vector>

#include "frontend/model/log_lines.h"
#include "frontend/model/play.h"
#include "frontend/model/status_line.h"
#include "frontend/terminal/map_view.h"
#include "frontend/terminal/panels.h"

namespace {

// Rows that are not map or log: status, frame lines, fight line, log title, message.
constexpr int kFixedRows = 6;
constexpr int kMinLogRows = 5;
// The place of the player's cell takes at most this many rows below the map.
constexpr std::size_t kMostPlaceRows = 2;
constexpr int kMinPanelWidth = 34;
// Fifths of the rows below the status line that the creature list may take when it holds more
// creatures than the map has rows.
constexpr int kListShare = 2;
// A map cell takes two columns (glyph and blank), so cells look about square.
constexpr int kCellWidth = 2;
// The keys in one line of 80 columns; the steps are on the help page.
const char* const kKeyHints =
    "?:help  <>:level  f:fight  w:wait  x:look  m:log  S:save  L:load  N:new  q:quit";

Style GlyphStyle(GlyphKind kind) {
    switch (kind) {
        case GlyphKind::Player:
            return Style::Player;
        case GlyphKind::PlayerInCompany:
            return Style::PlayerInCompany;
        case GlyphKind::CreatureHere:
            return Style::CreatureHere;
        case GlyphKind::CreatureElsewhere:
            return Style::CreatureElsewhere;
        case GlyphKind::SpecialHere:
        case GlyphKind::SpecialAbove:
        case GlyphKind::SpecialBelow:
            return Style::Special;
        default:
            return Style::Dim;
    }
}

std::string MapTitle(const Zone& zone) {
    const CreatureInfo* player = zone.Player();
    return player != nullptr ? "Level " + std::to_string(player->z) : "Map";
}

// The frame's inner width for that many cells: a blank before each glyph and one at the end.
int MapInnerWidth(int columns) {
    return columns * kCellWidth + 1;
}

// The fewest cells across that leave room for the map's title with a blank on each side and
// the frame's corner and line before it.
int ColumnsForTitle(const Zone& zone) {
    const int needed = TextWidth(MapTitle(zone)) + 4;
    return (needed - 1 + kCellWidth - 1) / kCellWidth;
}

void DrawMap(Screen& screen, const Zone& zone, const GameLayout& layout, int selectedId) {
    const MapView map = BuildMapView(zone, layout.mapColumns, layout.mapRows, selectedId);
    const int innerWidth = MapInnerWidth(layout.mapColumns);
    screen.Frame(layout.mapTop, 0, layout.mapRows, innerWidth, MapTitle(zone));
    // The cells shown may be fewer than the room: centre them.
    const int left = 1 + (layout.mapColumns - map.columns) * kCellWidth / 2 + 1;
    const int top = layout.mapTop + 1 + (layout.mapRows - map.rows) / 2;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const MapGlyph& glyph = map.At(column, row);
            screen.PutGlyph(top + row, left + column * kCellWidth, glyph.glyph,
                            GlyphStyle(glyph.kind), glyph.selected);
        }
    }
}

void DrawCreatures(Screen& screen, const Zone& zone, const GameLayout& layout,
                   const Progress* progress) {
    const std::vector<const CreatureInfo*> others = zone.Others();
    const CreatureColumns columns = ColumnsFor(others, layout.panelWidth, progress);
    const std::string title = "Visible creatures (" + std::to_string(others.size()) + ")";
    const std::string legend = std::string("  ") + kGoalMark + " a kill counts, worth";
    const bool withLegend = columns.mark > 0 && TextWidth(title + legend) <= layout.panelWidth;
    screen.Put(layout.mapTop, layout.panelLeft, withLegend ? title + legend : title, Style::Title);
    const int rows = layout.listRows;
    const std::vector<int> targets = zone.Opponents();
    for (int row = 0; row < rows && row < static_cast<int>(others.size()); ++row) {
        const CreatureInfo& creature = *others[static_cast<std::size_t>(row)];
        const bool more = row == rows - 1 && static_cast<int>(others.size()) > rows;
        if (more) {
            screen.Put(layout.mapTop + 1 + row, layout.panelLeft,
                       "... and " + std::to_string(others.size() - row) + " more (x: look)",
                       Style::Dim);
            break;
        }
        const bool here = std::find(targets.begin(), targets.end(), creature.id) != targets.end();
        const Style style = here ? Style::CreatureHere
                            : zone.Player() != nullptr && creature.z == zone.Player()->z
                                ? Style::Normal
                                : Style::CreatureElsewhere;
        screen.Put(layout.mapTop + 1 + row, layout.panelLeft,
                   CreatureRow(creature, columns, progress), style, layout.panelWidth);
    }
    if (others.empty()) {
        screen.Put(layout.mapTop + 1, layout.panelLeft, "Nobody in sight.", Style::Dim);
    }
}

void DrawFightTargets(Screen& screen, const Zone& zone, const GameLayout& layout) {
    const bool company = !zone.Opponents().empty();
    // The place stays named when a creature shares the cell: the company takes the last row.
    if (zone.PlaceHere() != nullptr) {
        const std::vector<std::string> lines =
            HereLines(zone, screen.Width(), company ? 1 : kMostPlaceRows);
        for (int row = 0; row < layout.hereRows && row < static_cast<int>(lines.size()); ++row) {
            screen.Put(layout.hereRow + row, 0, lines[static_cast<std::size_t>(row)],
                       Style::Special);
        }
    } else if (!company) {
        screen.Put(layout.hereRow, 0, "Nobody else is in your cell.", Style::Dim);
    }
    if (company) {
        screen.Put(layout.hereRow + layout.hereRows - 1, 0, FightTargetsText(zone, screen.Width()),
                   Style::CreatureHere);
    }
}

void DrawLog(Screen& screen, const Zone& zone, const GameLayout& layout,
             const GameViewState& state) {
    screen.Put(layout.logTop, 0, NewestEventsTitle(state.showIdle), Style::Title);
    const int width = screen.Width() - 2;
    if (state.history != nullptr) {
        LogChoice choice;
        choice.idle = state.showIdle;
        choice.limit = static_cast<std::size_t>(std::max(0, layout.logRows));
        const std::vector<LogLine> lines = ReadableLog(*state.history, zone, choice);
        for (std::size_t row = 0; row < lines.size() && layout.logRows > 0; ++row) {
            screen.Put(layout.logTop + 1 + static_cast<int>(row), 1,
                       ShortenAtWord(lines[row].text, width), StyleOfAction(lines[row].action),
                       width);
        }
        if (lines.empty()) {
            screen.Put(layout.logTop + 1, 1,
                       state.history->Lines().empty() ? "Nothing has happened in sight yet."
                                                      : "Only idling so far (I shows it).",
                       Style::Dim);
        }
        return;
    }
    const std::vector<LogEntry> events = zone.EventsNewestFirst();
    for (int row = 0; row < layout.logRows && row < static_cast<int>(events.size()); ++row) {
        const LogEntry& entry = events[static_cast<std::size_t>(row)];
        screen.Put(layout.logTop + 1 + row, 1, ShortenAtWord(LogRow(entry, &zone), width),
                   StyleOfAction(entry.action), width);
    }
    if (events.empty()) {
        screen.Put(layout.logTop + 1, 1, "Nothing has happened in sight yet.", Style::Dim);
    }
}

}  // namespace

GameLayout LayOut(const Zone& zone, int width, int height) {
    GameLayout layout;
    const int maxMapRows = std::max(1, height - kFixedRows - kMinLogRows);
    // The box spans the player's sight, also where the world's edge cuts the rectangle short.
    const int span = SightSpan(zone);
    layout.mapRows = std::clamp(std::max(zone.rectH + 1, span), 1, maxMapRows);
    const int maxMapColumns = std::max(1, (width - kMinPanelWidth - 3) / kCellWidth);
    layout.mapColumns =
        std::clamp(std::max({zone.rectW + 1, span, ColumnsForTitle(zone)}), 1, maxMapColumns);
    layout.panelLeft = layout.mapColumns * kCellWidth + 4;
    layout.panelWidth = width - layout.panelLeft;
    // Beside the map the list has the map's rows; more creatures than fit there take up to a
    // share of a taller terminal's rows, and the log has the rest.
    const int beside = layout.mapRows + 1;
    const int most = std::max(beside, (height - kFixedRows) * kListShare / 5);
    layout.listRows = std::clamp(static_cast<int>(zone.Others().size()), beside, most);
    layout.hereRow = layout.mapTop + std::max(layout.mapRows + 2, layout.listRows + 1);
    const bool company = !zone.Opponents().empty();
    if (zone.PlaceHere() == nullptr) {
        layout.hereRows = 1;
    } else {
        layout.hereRows = company ? 2
                                  : std::clamp(static_cast<int>(HereLines(zone, width).size()), 1,
                                               static_cast<int>(kMostPlaceRows));
    }
    layout.logTop = layout.hereRow + layout.hereRows;
    layout.logRows = height - 1 - (layout.logTop + 1);
    return layout;
}

Style StyleOfAction(const std::string& action) {
    switch (KindOfAction(action)) {
        case LogKind::Kill:
            return Style::Kill;
        case LogKind::Attack:
            return Style::Attack;
        case LogKind::Combat:
            return Style::Combat;
        case LogKind::Movement:
        case LogKind::Idle:
            return Style::Dim;
        default:
            return Style::Normal;
    }
}

std::vector<std::string> HereLines(const Zone& zone, int width, std::size_t most) {
    const SpecialPlace* place = zone.PlaceHere();
    if (place == nullptr || most == 0) {
        return {};
    }
    std::vector<std::string> lines =
        Wrap("You are at " + place->name +
                 (place->description.empty() ? "." : ": " + place->description),
             width);
    // What does not fit ends the last line, cut at a word with its mark.
    if (lines.size() > most) {
        std::string rest = lines[most - 1];
        for (std::size_t i = most; i < lines.size(); ++i) {
            rest += " " + lines[i];
        }
        lines[most - 1] = ShortenAtWord(rest, width);
        lines.resize(most);
    }
    return lines;
}

void DrawGame(Screen& screen, const Zone& zone, const GameViewState& state) {
    std::string status = " ";  // appended to: GCC 12 warns wrongly about " " + string at -O3
    status += StatusLine(zone, state.turn, state.seed, state.progress, screen.Width() - 2,
                         state.practice);
    screen.Bar(0, status, Style::Status);
    // Low on life: the life points stand out in the warning colour.
    const CreatureInfo* player = zone.Player();
    const std::size_t lp = status.find("LP ");
    if (player != nullptr && LowOnLife(*player) && lp != std::string::npos) {
        const std::size_t end = status.find(' ', lp + 3);
        screen.Put(0, static_cast<int>(lp), status.substr(lp, end - lp), Style::LowLife);
    }
    const GameLayout layout = LayOut(zone, screen.Width(), screen.Height());
    DrawMap(screen, zone, layout, state.selectedId);
    DrawCreatures(screen, zone, layout, state.progress);
    DrawFightTargets(screen, zone, layout);
    DrawLog(screen, zone, layout, state);
    if (state.message.empty()) {
        screen.Bar(screen.Height() - 1, kKeyHints, Style::Dim);
    } else {
        screen.Bar(screen.Height() - 1, state.message, state.messageStyle);
    }
}
