// The player's actions as the model plays them for a front end: the step that would leave the
// world, what a command did told in one line, the fight's action points and resting. The page
// takes these from here; a front end draws the line in the style it is given.
#pragma once

#include <functional>
#include <string>

#include "frontend/model/session.h"

// An attack needs this many action points (it costs 4 on a hit, 2 when dodged).
inline constexpr int kFightActionPoints = 4;
// Resting stops after this many turns at the latest.
inline constexpr int kMostRestTurns = 100;

// A line for the player and how it is to be shown.
struct PlayLine {
    enum class Style { Normal, Good, Warning, Dim };
    std::string text;
    Style style = Style::Normal;
};

// Low on life: a third of the life points or less, which the screen shows in the warning colour.
bool LowOnLife(const CreatureInfo& player);

// Whether the step would end in the player's own cell because the world ends there (the
// library would take the action points all the same); the rectangle tells the high edges where
// it is cut (narrower than twice the vision).
bool StepLeavesWorld(const Zone& zone, const std::string& command);
// The line that refuses such a step.
PlayLine LeavesWorldLine(const std::string& command);

// What the command did, told from the views before and after it; autosave: whether one was due
// and written ("" when none was due), or the reason it failed.
struct AutosaveNote {
    bool due = false;
    bool written = false;
    std::string error;
};
PlayLine OutcomeLine(const GameSession& session, const std::string& command,
                     const CommandOutcome& outcome, const Zone& before,
                     const AutosaveNote& autosave);

// Why the player cannot fight now (nobody here, too few action points), or an empty text.
PlayLine FightRefusal(const Zone& zone);

// Waits turn after turn until the player is whole, is hurt, or a creature not seen before comes
// in sight (kMostRestTurns at most); afterTurn runs after every command (the front end's
// autosave). The line tells how it went; empty when the game ended while resting.
PlayLine Rest(GameSession& session, const std::function<void(const CommandOutcome&)>& afterTurn);
