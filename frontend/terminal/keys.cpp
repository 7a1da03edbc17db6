// The key table of the game screen.
#include "frontend/terminal/keys.h"

#include <array>

namespace {

// Turns a key code into the step, turn command or front end action it asks for, by two constant
// tables searched in order: steps first, then actions. The digits other than 5 are answered before
// either table, since they are their own command text. A key found nowhere yields a default
// KeyCommand, which asks for nothing. The predicates for lists and pages read no table, so a key
// can have a second meaning there: y steps up and left on the map but answers yes to a question.
constexpr int kControlC = 3;
constexpr int kControlL = 12;
constexpr int kEscape = 27;

// A step key and the keypad digit it stands for.
struct StepKey {
    int key;
    char digit;
};

constexpr std::array kStepKeys = {
    // The arrows and the keypad with NumLock off.
    StepKey{kKeyUp, '8'},
    StepKey{kKeyDown, '2'},
    StepKey{kKeyLeft, '4'},
    StepKey{kKeyRight, '6'},
    StepKey{kKeyUpperLeft, '7'},
    StepKey{kKeyUpperRight, '9'},
    StepKey{kKeyLowerLeft, '1'},
    StepKey{kKeyLowerRight, '3'},
    StepKey{kKeyHome, '7'},
    StepKey{kKeyPageUp, '9'},
    StepKey{kKeyEnd, '1'},
    StepKey{kKeyPageDown, '3'},
    // vi keys.
    StepKey{'k', '8'},
    StepKey{'j', '2'},
    StepKey{'h', '4'},
    StepKey{'l', '6'},
    StepKey{'y', '7'},
    StepKey{'u', '9'},
    StepKey{'b', '1'},
    StepKey{'n', '3'},
};

struct ActionKey {
    int key;
    KeyAction action;
};

// Case matters: L, H and N are actions, while l, h and n are steps in kStepKeys. A key entered in
// both tables would only ever step.
constexpr std::array kActionKeys = {
    ActionKey{'<', KeyAction::LevelUp},    ActionKey{'>', KeyAction::LevelDown},
    ActionKey{'5', KeyAction::Wait},       ActionKey{kKeyCentre, KeyAction::Wait},
    ActionKey{'.', KeyAction::Wait},       ActionKey{'w', KeyAction::Wait},
    ActionKey{'f', KeyAction::Fight},      ActionKey{'S', KeyAction::Save},
    ActionKey{'L', KeyAction::Load},       ActionKey{'N', KeyAction::NewGame},
    ActionKey{'?', KeyAction::Help},       ActionKey{'q', KeyAction::Quit},
    ActionKey{kControlC, KeyAction::Quit}, ActionKey{'x', KeyAction::Look},
    ActionKey{'m', KeyAction::History},    ActionKey{kControlL, KeyAction::Redraw},
    ActionKey{'H', KeyAction::Messages},   ActionKey{'R', KeyAction::Rest},
    ActionKey{'I', KeyAction::ToggleIdle},
};

constexpr std::array kApplicationKeypad = {
    KeypadSequence{"\033Oq", kKeyLowerLeft},  KeypadSequence{"\033Or", kKeyDown},
    KeypadSequence{"\033Os", kKeyLowerRight}, KeypadSequence{"\033Ot", kKeyLeft},
    KeypadSequence{"\033Ou", kKeyCentre},     KeypadSequence{"\033Ov", kKeyRight},
    KeypadSequence{"\033Ow", kKeyUpperLeft},  KeypadSequence{"\033Ox", kKeyUp},
    KeypadSequence{"\033Oy", kKeyUpperRight},
};

// The text of each action that is a command of its own.
std::string CommandOf(KeyAction action) {
    switch (action) {
        case KeyAction::LevelUp:
            return "+5";
        case KeyAction::LevelDown:
            return "-5";
        case KeyAction::Wait:
            return "WAIT";
        default:
            // Fight has no text here either, because its command needs a creature ID that the key
            // cannot give.
            return "";
    }
}

}  // namespace

KeyCommand CommandForKey(int key) {
    // 5 is left out so that it reaches kActionKeys and becomes WAIT; 8 gives a Step with the text
    // "8".
    if (key >= '1' && key <= '9' && key != '5') {
        return {KeyAction::Step, std::string(1, static_cast<char>(key))};
    }
    for (const StepKey& step : kStepKeys) {
        if (step.key == key) {
            return {KeyAction::Step, std::string(1, step.digit)};
        }
    }
    for (const ActionKey& entry : kActionKeys) {
        if (entry.key == key) {
            return {entry.action, CommandOf(entry.action)};
        }
    }
    return {};
}

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const KeypadSequence> ApplicationKeypad() {
    return kApplicationKeypad;
}

bool IsUpKey(int key) {
    return key == kKeyUp || key == 'k' || key == '8';
}

bool IsDownKey(int key) {
    return key == kKeyDown || key == 'j' || key == '2';
}

bool IsEnterKey(int key) {
    // Whether Enter arrives as a line feed or a carriage return depends on the terminal's input
    // mode.
    return key == '\n' || key == '\r' || key == kKeyEnter;
}

bool IsCancelKey(int key) {
    return key == kEscape || key == 'q' || key == kControlC;
}

bool IsYes(int key) {
    // Every other key counts as no, including the negative codes for a hangup or a timeout.
    return key == 'y' || key == 'Y';
}
