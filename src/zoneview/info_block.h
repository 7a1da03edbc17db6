// The dice formulas of the actor info block, the INFO element of the zone document.
#pragma once

#include <functional>
#include <string>

// The formula of one profile total, asked of totalFor for each number of sides: for each die
// of diceTable in ascending order of sides whose count is not 0, the count, " D" and the sides,
// the groups joined by " + "; then " + " and the flat part (totalFor(0)) when it is not 0, even
// with no dice before it. Nothing at all gives "".
std::string DiceFormula(const std::function<int(int)>& totalFor);
