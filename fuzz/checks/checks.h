// The properties the fuzz targets check over the real code, one function per input format.
// Each gives "" when the input kept every property, else what went wrong. The libFuzzer
// targets call them, and so does the regression replay of the normal test builds.
#pragma once

#include <string>
#include <string_view>

// List text: loading it, then the operations its readers use over every element.
std::string CheckListText(std::string_view input);
// A saved game loaded over a running game.
std::string CheckSavedGame(std::string_view input);
// Game content: input[0] picks player.cfg, bots.cfg or Area.cfg, the rest is that file.
std::string CheckGameContent(std::string_view input);
// Player commands, one per line, on a small game; then its zone document and its save.
std::string CheckCommands(std::string_view input);
// A settings write and read back: input[0] picks the exports or a fuzzed section and key,
// input[1..4] is the grid size; then NUL-separated value (and section and key), and the rest
// is the settings file as it was before.
std::string CheckSettings(std::string_view input);

// Each check by the name of its fuzz target and of its folder in fuzz/regressions.
using Check = std::string (*)(std::string_view);
struct NamedCheck {
    const char* name;
    Check check;
};
inline constexpr NamedCheck kChecks[] = {
    {"list_text", CheckListText},       {"saved_game", CheckSavedGame},
    {"game_content", CheckGameContent}, {"commands", CheckCommands},
    {"settings", CheckSettings},
};
