// The zone info document: the rectangle of the player's vision, its cells, actors and places.
#include "zoneview/zone_info.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "platform/files.h"
#include "utils/scheme.h"
#include "utils/xml_text.h"
#include "world/area.h"
#include "world/places.h"
#include "zoneview/info_block.h"
#include "zoneview/zone_text.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
constexpr const char* kEmptyZoneInfo = "<ZoneInfo></ZoneInfo>\n";
constexpr const char* kFightLabel = "\t\t<PlayerAction>\n\t\t\t<Label>Fight</Label>\n";

// What the player sees: its vision, its cell, the rectangle of cells (bounds included; empty
// when x1 < x0 or y1 < y0) and the levels searched for special places.
struct ViewFrame {
    std::int64_t vision = 0;
    std::int64_t x0 = 0, x1 = -1, y0 = 0, y1 = -1, z0 = 0, z1 = -1;
};

// Sizes in 64 bits, so that a vision near the int limit cannot overflow the bounds.
ViewFrame FrameOf(const MainGame& game, const Actor& player) {
    ViewFrame frame;
    frame.vision = std::max(0, player.TotalVision());
    std::int64_t x = 0, y = 0, z = 0;  // a player without a cell looks from the origin
    if (player.location != nullptr) {
        x = player.location->X;
        y = player.location->Y;
        z = player.location->Z;
    }
    const std::int64_t v = frame.vision;
    // Shifted at the low edges, cut at the high ones; the levels are cut at both ends.
    frame.x0 = std::max<std::int64_t>(0, x - v);
    frame.x1 = std::min<std::int64_t>(frame.x0 + 2 * v, game.SizeX() - 1);
    frame.y0 = std::max<std::int64_t>(0, y - v);
    frame.y1 = std::min<std::int64_t>(frame.y0 + 2 * v, game.SizeY() - 1);
    frame.z0 = std::max<std::int64_t>(0, z - v);
    frame.z1 = std::min<std::int64_t>(z + v, game.SizeZ() - 1);
    return frame;
}

// The actors of the sight map that stand in the rectangle, grouped by cell in the order the
// rectangle is written (rows of y, x within a row), in sight-map order within a cell. Built once,
// so writing the cells costs the rectangle's area plus the number of actors.
using CellActors = std::vector<std::pair<std::int64_t, const Actor*>>;

CellActors ActorsByCell(const SightMap& sight, const ViewFrame& frame) {
    const std::int64_t columns = frame.x1 - frame.x0 + 1;
    CellActors byCell;
    for (const auto& [distance, actor] : sight) {
        if (actor->location == nullptr) {
            continue;
        }
        const std::int64_t x = actor->location->X;
        const std::int64_t y = actor->location->Y;
        if (x >= frame.x0 && x <= frame.x1 && y >= frame.y0 && y <= frame.y1) {
            byCell.emplace_back((y - frame.y0) * columns + (x - frame.x0), actor);
        }
    }
    std::stable_sort(byCell.begin(), byCell.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return byCell;
}

// The special places of the column (x, y) in the searched levels, lower first, on one line.
void WriteSpecialPlaces(ZoneText& out, const MainGame& game, const ViewFrame& frame, int x, int y) {
    for (std::int64_t z = frame.z0; z <= frame.z1; ++z) {
        const SpecialArea* place = game.PlaceAt(x, y, static_cast<int>(z));
        if (place == nullptr || !place->IsSpecial()) {
            continue;
        }
        const std::string typeName = place->TypeName();
        out << "<Special>n:" << z << " ";
        out.Escaped(typeName) << "</Special><SpecialDesc>";
        out.Escaped(PlaceDescription(typeName)) << "</SpecialDesc>";
    }
}

void WriteAreas(ZoneText& out, const MainGame& game, const SightMap& sight,
                const ViewFrame& frame) {
    const CellActors byCell = ActorsByCell(sight, frame);
    auto next = byCell.begin();
    std::int64_t cell = 0;
    for (std::int64_t y = frame.y0; y <= frame.y1; ++y) {
        for (std::int64_t x = frame.x0; x <= frame.x1; ++x, ++cell) {
            out << "\t<Area>\n\t\t<x>" << x << "</x>\n\t\t<y>" << y << "</y>\n";
            for (; next != byCell.end() && next->first == cell; ++next) {
                out << "\t\t<id>" << next->second->id << "</id>\n";
            }
            WriteSpecialPlaces(out, game, frame, static_cast<int>(x), static_cast<int>(y));
            out << "\t</Area>\n";
        }
    }
}

void WriteGridRect(ZoneText& out, const ViewFrame& frame) {
    out << "\t<GridRect>\n";
    out << "\t\t<x>" << frame.x0 << "</x>\n";
    out << "\t\t<y>" << frame.y0 << "</y>\n";
    out << "\t\t<w>" << frame.x1 - frame.x0 << "</w>\n";
    out << "\t\t<h>" << frame.y1 - frame.y0 << "</h>\n";
    out << "\t</GridRect>\n";
}

// An actor's log as Actor::EventLogText gives it, appended: made entries as they stand, others
// escaped unless they have the shape of a made entry.
void WriteEventLog(ZoneText& out, const Actor& actor) {
    actor.eventLog.ForEach([&out, &actor](const std::string& entry, bool made) {
        std::string_view trimmed = entry;
        if (made || actor.IsLogEntry(Scheme::strip(trimmed))) {
            out << std::string_view(entry);
        } else {
            out << std::string_view(EscapeXml(entry));
        }
        out << '\n';
    });
}

void WriteActors(ZoneText& out, const SightMap& sight) {
    for (const auto& entry : sight) {
        AppendInfoBlock(out.Buffer(), *entry.second);
    }
    out << "\t<EventLog>\n";
    for (const auto& entry : sight) {
        WriteEventLog(out, *entry.second);
    }
    out << "\t</EventLog>\n";
}

// The player can fight every actor of its own cell, itself included (it comes last).
void WriteActionList(ZoneText& out, const SightMap& sight) {
    out << "\t<ActionList>\n" << kFightLabel;
    const auto [first, last] = sight.equal_range(0);
    for (auto entry = first; entry != last; ++entry) {
        out << "\t\t\t<TargetID>" << entry->second->id << "</TargetID>\n";
    }
    out << "\t\t</PlayerAction>\n\t</ActionList>\n";
}

// About what the document will take, so that its buffer grows once or not at all: a cell's
// lines, an INFO block and an event entry are about 40, 400 and 150 bytes.
std::size_t ExpectedBytes(const SightMap& sight, const ViewFrame& frame) {
    constexpr std::size_t kCellBytes = 48, kInfoBytes = 448, kEntryBytes = 160;
    const auto cells =
        static_cast<std::size_t>((frame.x1 - frame.x0 + 1) * (frame.y1 - frame.y0 + 1));
    std::size_t bytes = 512 + cells * kCellBytes;
    for (const auto& entry : sight) {
        bytes += kInfoBytes + entry.second->eventLog.size() * kEntryBytes;
    }
    return bytes;
}

}  // namespace

std::string ZoneInfoDocument(MainGame& game) {
    if (!game.HasGame()) {
        return std::string(kDeclaration) + kEmptyZoneInfo;
    }
    Actor& player = *game.player;
    SightMap sight;
    player.LookAround(sight, true);
    const ViewFrame frame = FrameOf(game, player);

    std::string document;
    document.reserve(ExpectedBytes(sight, frame));
    ZoneText out(document);
    out << kDeclaration << "<ZoneInfo>\n\t<Vision>" << frame.vision << "</Vision>\n";
    WriteGridRect(out, frame);
    AppendActionPointsLine(document, player);
    WriteAreas(out, game, sight, frame);
    WriteActors(out, sight);
    WriteActionList(out, sight);
    out << "</ZoneInfo>\n";
    return document;
}

bool WriteZoneInfo(MainGame& game) {
    return platform::ReplaceFile(basePath + DROVACORE_ZONE_INFO_FILE, ZoneInfoDocument(game));
}
