// The player's actions as the model plays them for a front end: what a command did told in one
// line, the fight's action points and resting (the session refuses the steps the world would
// clamp). The page
// takes these from here; a front end draws the line in the style it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/model/session.h"

// A line for the player and how it is to be shown.
struct PlayLine {
    enum class Style { Normal, Good, Warning, Dim };
    std::string text;
    Style style = Style::Normal;
};

// Low on life: a third of the life points or less, which the screen shows in the warning colour.
bool LowOnLife(const CreatureInfo& player);

// What the command did, told from the views before and after it; autosave: whether one was due
// and written ("" when none was due), or the reason it failed.
struct AutosaveNote {
    bool due = false;
    bool written = false;
    std::string error;
};
// With a width, the line fits in it without losing its numbers (see TurnSummary).
PlayLine OutcomeLine(const GameSession& session, const std::string& command,
                     const CommandOutcome& outcome, const Zone& before,
                     const AutosaveNote& autosave, std::size_t width = 0);

// Why the player cannot fight now (nobody here, nobody here on its feet, too few action
// points), or an empty text.
PlayLine FightRefusal(const Zone& zone);
// The opponents in the order the fight chooser offers them: those whose kill would still count
// first, then those already killed once (a healer that got up again), each group by ID, so that
// the order holds from turn to turn whatever order the view lists the cell in.
std::vector<int> FightOrder(const Zone& zone, const Progress& progress);
// Where the fight chooser's cursor starts in that order: on the creature the player last
// attacked while it is still offered, else on the first.
std::size_t FirstFightChoice(const std::vector<int>& order, const GameSession& session);

// The warning a climb gets before it is made while creatures that fight back share the cell: the
// climb first plays out the turn where the player stands, and they strike first ("Climbing with
// Rootwyrm (121) at your heels: it strikes first"). Empty for any other command, or when nobody
// in the cell would strike; a front end asks for the climb again before it makes it.
std::string ClimbWarning(const GameSession& session, const std::string& command);

// The answer to the key that shows or hides the bots' idle entries in the log, with the choice
// now in effect; and the title of the newest events, which names the key and what it does next.
PlayLine IdleChoiceLine(bool idleShown);
std::string NewestEventsTitle(bool idleShown);

// Waits turn after turn until the player is whole, is hurt (the line names who struck), or a
// creature not seen before comes in sight (kMaxRestTurns at most); refused before it costs while
// a creature that fights back shares the player's cell. afterTurn runs after every command (the
// front end's autosave). The line tells how it went; empty when the game ended while resting.
PlayLine Rest(GameSession& session, const std::function<void(const CommandOutcome&)>& afterTurn);
