// The properties the fuzz targets check over the real code, one function per input format.
// Each gives "" when the input kept every property, else what went wrong. The libFuzzer
// targets call them, and so does the regression replay of the normal test builds.
#pragma once

#include <string>
#include <string_view>

// How much of its check an input runs. A game check tests one property per input at its
// cheapest, and the whole check (the zone document and the whole fixpoint rule) on a sample
// of the inputs, picked by their bytes so that a finding replays the same (InWholeCheckSample);
// the regression replay runs the whole check on every input. The other checks are one property.
enum class Depth { kSampled, kWhole };

// List text: loading it, then the operations its readers use over every element.
std::string CheckListText(std::string_view input, Depth depth);
// A saved game loaded over a running game: a refused load leaves it as it was.
std::string CheckSavedGame(std::string_view input, Depth depth);
// Game content: input[0] picks player.cfg, bots.cfg or Area.cfg, the rest is that file; the
// new game's saves reach their fixpoint.
std::string CheckGameContent(std::string_view input, Depth depth);
// The folder of its content files. The check lets the game and the templates go at the end of an
// input; a Setup there builds them again from the files the last input left.
class CheckFolder;
CheckFolder& GameContentFolder();
// Player commands, one per line, on a small game: every one is taken.
std::string CheckCommands(std::string_view input, Depth depth);
// A settings write and read back: input[0] picks the exports or a fuzzed section and key,
// input[1..4] is the grid size; then NUL-separated value (and section and key), and the rest
// is the settings file as it was before.
std::string CheckSettings(std::string_view input, Depth depth);

// Each check by the name of its fuzz target and of its folder in fuzz/regressions.
using Check = std::string (*)(std::string_view, Depth);
struct NamedCheck {
    const char* name;
    Check check;
};
inline constexpr NamedCheck kChecks[] = {
    {"list_text", CheckListText},       {"saved_game", CheckSavedGame},
    {"game_content", CheckGameContent}, {"commands", CheckCommands},
    {"settings", CheckSettings},
};
