// The INFO element of an actor in the zone document, its dice formulas, and the line of the
// player's action points.
#pragma once

#include <functional>
#include <string>

class Actor;

// The formula of one profile total, asked of totalFor for each number of sides: for each die
// of diceTable in ascending order of sides whose count is not 0, the count, " D" and the sides,
// the groups joined by " + "; then " + " and the flat part (totalFor(0)) when it is not 0, even
// with no dice before it. Nothing at all gives "".
std::string DiceFormula(const std::function<int(int)>& totalFor);

// Actor::InfoBlock and Actor::ActionPointsLine, appended to the end of buffer.
void AppendInfoBlock(std::string& buffer, const Actor& actor);
void AppendActionPointsLine(std::string& buffer, const Actor& actor);
