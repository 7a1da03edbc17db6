// The keys of the game screen and what each one asks for.
#pragma once

#include <span>
#include <string>

#include "frontend/terminal/key_codes.h"

enum class KeyAction {
    None,
    Step,       // command holds the step: a keypad digit
    LevelUp,    // "+5": one level up, Z - 1
    LevelDown,  // "-5": one level down, Z + 1
    Wait,
    Fight,
    Save,
    Load,
    NewGame,
    Help,
    Quit,
    Look,
    History,   // the player's own log
    Messages,  // everything seen, by turn
    Rest,
    Redraw,
    ToggleIdle,  // the log shows or hides the creatures' idle entries
};

struct KeyCommand {
    KeyAction action = KeyAction::None;
    std::string command;  // the text for ProcessTurn, for the actions that have one
};

// Every key set at once: digits, arrows, the keypad with NumLock on or off, vi keys.
// The screen shows +Y upwards, so "8" (+Y), the up arrow and k step up the screen.
KeyCommand CommandForKey(int key);

// The escape sequences of a keypad in application mode ("\033Ox" for 8, ...) that not every
// terminal description names, with the key each stands for; the screen registers them.
struct KeypadSequence {
    const char* sequence;
    int key;
};
std::span<const KeypadSequence> ApplicationKeypad();

// Keys of the lists and pages (menus, look mode, history).
bool IsUpKey(int key);
bool IsDownKey(int key);
bool IsEnterKey(int key);
bool IsCancelKey(int key);
bool IsYes(int key);
