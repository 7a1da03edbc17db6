// The key table: every key set steps the same way, and the other keys' actions.
#include "frontend/terminal/keys.h"

#include <gtest/gtest.h>

namespace {

// Key codes are looked up one at a time with CommandForKey, and the action and command text that
// come back are compared with tables of expected pairs. The lookups share no state, so the order
// of the rows doesn't matter. The last test goes the other way, from the list of keypad sequences
// through the same lookup, and there the order does count.
TEST(Keys, EveryKeySetStepsAsTheKeypadDigits) {
    struct Case {
        int key;
        const char* step;
    };
    const Case cases[] = {
        // Digits (NumLock on).
        {'1', "1"},
        {'2', "2"},
        {'3', "3"},
        {'4', "4"},
        {'6', "6"},
        {'7', "7"},
        {'8', "8"},
        {'9', "9"},
        // Arrows and the keypad with NumLock off.
        {kKeyUp, "8"},
        {kKeyDown, "2"},
        {kKeyLeft, "4"},
        {kKeyRight, "6"},
        {kKeyUpperLeft, "7"},
        {kKeyUpperRight, "9"},
        {kKeyLowerLeft, "1"},
        {kKeyLowerRight, "3"},
        {kKeyHome, "7"},
        {kKeyPageUp, "9"},
        {kKeyEnd, "1"},
        {kKeyPageDown, "3"},
        // vi keys.
        {'k', "8"},
        {'j', "2"},
        {'h', "4"},
        {'l', "6"},
        {'y', "7"},
        {'u', "9"},
        {'b', "1"},
        {'n', "3"},
    };
    for (const Case& c : cases) {
        const KeyCommand command = CommandForKey(c.key);
        EXPECT_EQ(command.action, KeyAction::Step) << c.key;
        EXPECT_EQ(command.command, c.step) << c.key;
    }
}

TEST(Keys, LevelsWaitAndTheGameKeys) {
    struct Case {
        int key;
        KeyAction action;
        const char* command;
    };
    // Upper and lower case are different keys: L loads and N starts a new game, while l and n are
    // steps. Only the level and wait keys here carry a command text; the others give an action
    // with an empty one. The digit 0 gives no action, though it is a digit.
    const Case cases[] = {
        {'<', KeyAction::LevelUp, "+5"}, {'>', KeyAction::LevelDown, "-5"},
        {'5', KeyAction::Wait, "WAIT"},  {kKeyCentre, KeyAction::Wait, "WAIT"},
        {'.', KeyAction::Wait, "WAIT"},  {'w', KeyAction::Wait, "WAIT"},
        {'f', KeyAction::Fight, ""},     {'S', KeyAction::Save, ""},
        {'L', KeyAction::Load, ""},      {'N', KeyAction::NewGame, ""},
        {'?', KeyAction::Help, ""},      {'q', KeyAction::Quit, ""},
        {3, KeyAction::Quit, ""},        {'x', KeyAction::Look, ""},
        {'m', KeyAction::History, ""},   {12, KeyAction::Redraw, ""},
        {'Z', KeyAction::None, ""},      {'0', KeyAction::None, ""},
    };
    for (const Case& c : cases) {
        const KeyCommand command = CommandForKey(c.key);
        EXPECT_EQ(command.action, c.action) << c.key;
        EXPECT_EQ(command.command, c.command) << c.key;
    }
}

TEST(Keys, TheApplicationKeypadStandsForTheNineKeypadKeys) {
    std::string steps;
    for (const KeypadSequence& entry : ApplicationKeypad()) {
        const KeyCommand command = CommandForKey(entry.key);
        // The middle key waits, so its command is WAIT and not a digit; 5 is put in its place. One
        // comparison of the joined text then finds a missing, doubled or misplaced entry, as a
        // list without its fourth key would give 12356789.
        steps += command.action == KeyAction::Wait ? "5" : command.command;
    }
    // "\033Oq" is keypad 1 up to "\033Oy", keypad 9.
    EXPECT_EQ(steps, "123456789");
}

}  // namespace
