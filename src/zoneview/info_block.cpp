// Actor::InfoBlock and Actor::ActionPointsLine: the INFO element of one actor in the zone
// document, and the document's line of the player's action points, appended to the document's
// buffer as it is written.
#include "zoneview/info_block.h"

#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "world/area.h"
#include "world/die.h"
#include "zoneview/zone_text.h"

namespace {

// Turns one actor into text at the end of a buffer the caller owns. AppendInfoBlock writes the
// INFO element line by line; for a dice line it passes a lambda giving the actor's total for a
// number of sides, and AppendDiceFormula asks it for the dice of diceTable and then for the flat
// part. DiceFormula and the two Actor methods run the same appenders on an empty string, so a
// piece made alone reads as it does inside the document.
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
    // Checked before the coordinates are read; the empty braces take the zeros of the member
    // defaults.
    if (actor.location == nullptr) {
        return {};
    }
    return {actor.location->X, actor.location->Y, actor.location->Z};
}

// The formula DiceFormula describes, appended.
template <typename TotalFor>
void AppendDiceFormula(ZoneText& out, const TotalFor& totalFor) {
    // Becomes true only once a group is written, so dice skipped at the start leave no separator
    // in front of the first group.
    bool groupWritten = false;
    for (const auto& [sides, die] : diceTable) {
        const int count = totalFor(sides);
        // Only 0 is skipped; a count of -1 for a die of 6 sides is written as "-1 D6".
        if (count == 0) {
            continue;
        }
        if (groupWritten) {
            out << kDiceSeparator;
        }
        out << count << " D" << die->sides;
        groupWritten = true;
    }
    // Asking for 0 sides gives the flat part. Its separator does not depend on groupWritten: 2
    // dice of 6 sides and a flat 3 give "2 D6 + 3", a flat 3 alone gives " + 3", and a flat -1
    // alone " + -1".
    const int flat = totalFor(0);
    if (flat != 0) {
        out << kDiceSeparator << flat;
    }
}

// The head and tail of one "\t\t<tag>value</tag>" line.
struct Line {
    // Both are views, so the text behind them must outlive the call; the callers pass string
    // literals.
    std::string_view head;
    std::string_view tail;
};

template <typename Value>
void WriteLine(ZoneText& out, const Line& line, const Value& value) {
    out << line.head << value << line.tail;
}

// Appends straight to the buffer behind out, without the separate string DiceFormula would build
// for each line.
template <typename TotalFor>
void WriteFormulaLine(ZoneText& out, const Line& line, const TotalFor& totalFor) {
    out << line.head;
    AppendDiceFormula(out, totalFor);
    out << line.tail;
}

}  // namespace

std::string DiceFormula(const std::function<int(int)>& totalFor) {
    std::string formula;
    // out holds a reference to formula, so formula has the whole text when it is returned.
    ZoneText out(formula);
    AppendDiceFormula(out, totalFor);
    return formula;
}

void AppendInfoBlock(std::string& buffer, const Actor& actor) {
    const CellPosition cell = PositionOf(actor);
    ZoneText out(buffer);
    out << "\t<INFO>\n";
    WriteLine(out, {"\t\t<ID>", "</ID>\n"}, actor.id);
    // The level stands before the name: an actor at Z 2 starts with "n:2 ", one without a cell
    // with "n:0 ".
    out << "\t\t<Name>n:" << cell.z << " ";
    out.Escaped(actor.GetIDStr()) << "</Name>\n";
    WriteLine(out, {"\t\t<Type>", "</Type>\n"}, actor.GetType());
    WriteLine(out, {"\t\t<X>", "</X>\n"}, cell.x);
    WriteLine(out, {"\t\t<Y>", "</Y>\n"}, cell.y);
    WriteLine(out, {"\t\t<Z>", "</Z>\n"}, cell.z);
    out << "\t\t<Description>";
    out.Escaped(actor.GetDescription()) << "</Description>\n";
    WriteLine(out, {"\t\t<Vision>", "</Vision>\n"}, actor.TotalVision());
    // The lambda gets a number of sides, or 0 for the flat part. It is called only within this
    // statement, so capturing actor by reference is enough.
    WriteFormulaLine(out, {"\t\t<Attack>", "</Attack>\n"},
                     [&actor](int die) { return actor.AttackFor(die); });
    WriteFormulaLine(out, {"\t\t<Damage>", "</Damage>\n"},
                     [&actor](int die) { return actor.DamageFor(die); });
    WriteFormulaLine(out, {"\t\t<Dodging>", "</Dodging>\n"},
                     [&actor](int die) { return actor.DodgeFor(die); });
    WriteFormulaLine(out, {"\t\t<Regenate>", "</Regenate>\n"},
                     [&actor](int die) { return actor.RegenFor(die); });
    WriteFormulaLine(out, {"\t\t<Armor>", "</Armor>\n"},
                     [&actor](int die) { return actor.ArmorFor(die); });
    WriteLine(out, {"\t\t<LifePoints>", "</LifePoints>\n"}, actor.LifePoints());
    WriteLine(out, {"\t\t<CurLifePoints>", "</CurLifePoints>\n"}, actor.CurLifePoints());
    WriteLine(out, {"\t\t<Level>", "</Level>\n"}, actor.Level());
    WriteLine(out, {"\t\t<pxp>", "</pxp>\n"}, actor.pxp);
    WriteLine(out, {"\t\t<xp>", "</xp>\n"}, actor.xp);
    WriteLine(out, {"\t\t<ip>", "</ip>\n"}, actor.ip);
    WriteLine(out, {"\t\t<NrKill>", "</NrKill>\n"}, actor.nrKill);
    out << "\t</INFO>\n";
}

void AppendActionPointsLine(std::string& buffer, const Actor& actor) {
    // With actionPoints 4 and ActionCredit 6 the element holds "4 / 6 Action Points". The
    // temporary ZoneText lasts to the end of the statement; the text stays in buffer.
    ZoneText(buffer) << kPointsHead << actor.actionPoints << kPointsBetween << actor.ActionCredit
                     << kPointsTail;
}

std::string Actor::InfoBlock() const {
    std::string block;
    AppendInfoBlock(block, *this);
    return block;
}

std::string Actor::ActionPointsLine() const {
    std::string line;
    AppendActionPointsLine(line, *this);
    return line;
}
