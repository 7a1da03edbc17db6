// Actor::InfoBlock and Actor::ActionPointsLine: the INFO element of one actor in the zone
// document, and the document's line of the player's action points.
#include "zoneview/info_block.h"

#include <sstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "utils/xml_text.h"
#include "world/area.h"
#include "world/die.h"

namespace {

constexpr const char* kDiceSeparator = " + ";

// The line of the zone document that shows the player's credit.
constexpr const char* kPointsHead = "\t<AP>";
constexpr const char* kPointsBetween = " / ";
constexpr const char* kPointsTail = " Action Points</AP>\n";

// The cell coordinates written for an actor; an actor without a cell is written at 0, 0, 0.
struct CellPosition {
    int x = 0;
    int y = 0;
    int z = 0;
};

CellPosition PositionOf(const Actor& actor) {
    if (actor.location == nullptr) {
        return {};
    }
    return {actor.location->X, actor.location->Y, actor.location->Z};
}

// One "\t\t<tag>value</tag>" line.
template <typename Value>
void WriteLine(std::ostream& out, const char* tag, const Value& value) {
    out << "\t\t<" << tag << ">" << value << "</" << tag << ">\n";
}

}  // namespace

std::string DiceFormula(const std::function<int(int)>& totalFor) {
    std::ostringstream formula;
    bool groupWritten = false;
    for (const auto& [sides, die] : diceTable) {
        const int count = totalFor(sides);
        if (count == 0) {
            continue;
        }
        if (groupWritten) {
            formula << kDiceSeparator;
        }
        formula << count << " D" << die->sides;
        groupWritten = true;
    }
    const int flat = totalFor(0);
    if (flat != 0) {
        formula << kDiceSeparator << flat;
    }
    return formula.str();
}

std::string Actor::InfoBlock() const {
    const CellPosition cell = PositionOf(*this);
    std::ostringstream out;
    out << "\t<INFO>\n";
    WriteLine(out, "ID", id);
    out << "\t\t<Name>n:" << cell.z << " " << EscapeXml(GetIDStr()) << "</Name>\n";
    WriteLine(out, "Type", GetType());
    WriteLine(out, "X", cell.x);
    WriteLine(out, "Y", cell.y);
    WriteLine(out, "Z", cell.z);
    WriteLine(out, "Description", EscapeXml(GetDescription()));
    WriteLine(out, "Vision", TotalVision());
    WriteLine(out, "Attack", DiceFormula([this](int die) { return AttackFor(die); }));
    WriteLine(out, "Damage", DiceFormula([this](int die) { return DamageFor(die); }));
    WriteLine(out, "Dodging", DiceFormula([this](int die) { return DodgeFor(die); }));
    WriteLine(out, "Regenate", DiceFormula([this](int die) { return RegenFor(die); }));
    WriteLine(out, "Armor", DiceFormula([this](int die) { return ArmorFor(die); }));
    WriteLine(out, "LifePoints", LifePoints());
    WriteLine(out, "CurLifePoints", CurLifePoints());
    WriteLine(out, "Level", Level());
    WriteLine(out, "pxp", pxp);
    WriteLine(out, "xp", xp);
    WriteLine(out, "ip", ip);
    WriteLine(out, "NrKill", nrKill);
    out << "\t</INFO>\n";
    return out.str();
}

std::string Actor::ActionPointsLine() const {
    return kPointsHead + std::to_string(actionPoints) + kPointsBetween +
           std::to_string(ActionCredit) + kPointsTail;
}
