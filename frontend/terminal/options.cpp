// Options: parsing the command line of drova.
#include "frontend/terminal/options.h"

#include "frontend/model/settings_file.h"

namespace {

// The value of an option that takes one, or nothing when it is the last word.
std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    // The next word is taken whatever it looks like: "--lib --batch" makes "--batch" the library
    // path and does not turn batch mode on.
    if (i + 1 >= arguments.size()) {
        return std::nullopt;
    }
    // Moving the caller's index keeps its loop from reading the value as an option: for "--seed 7
    // --batch", i goes from 0 to 1 here and the loop goes on at 2.
    return arguments[++i];
}

// Stores the seed only when the text is acceptable; on failure options.seed keeps what it had and
// error holds the message for the user.
bool ReadSeedOption(const std::string& text, Options& options, std::string& error) {
    // Zero is stored as a value, not as an empty optional, because ApplySeed in main.cpp tells the
    // two apart: an empty one leaves the copied settings alone, while 0 passes WriteSeed no seed,
    // which removes it.
    if (text == "0") {
        options.seed = 0;
        return true;
    }
    const std::optional<std::int64_t> seed = SeedOf(text);
    // Printing the number back and comparing admits just the plain decimal spelling: "007" cannot
    // pass, since 7 prints as "7". Signs, blanks and trailing characters fail the same way.
    if (!seed || std::to_string(*seed) != text) {
        error = "--seed takes a whole number from 1 to " + std::to_string(kMaxSeed) +
                " (0 removes the seed), not \"" + text + "\"";
        return false;
    }
    options.seed = seed;
    return true;
}

}  // namespace

// Reads the words, without the program name, from left to right and gives up at the first bad one,
// returning nothing with error set. Even --help is refused when an unknown option follows it, as
// main acts on the result only after the whole line has been parsed. When an option with a value
// is repeated, the last value wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound before ValueOf moves i, so word still names the option, not its value, in the
        // message and the comparisons that follow.
        const std::string& word = arguments[i];
        if (word == "--batch") {
            options.batch = true;
        } else if (word == "--info") {
            options.info = true;
        } else if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--verify") {
            options.verify = true;
        } else if (word == "--no-record") {
            options.record = false;
        } else if (word == "--lib" || word == "--seed" || word == "--replay") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            if (!value) {
                error = word + " needs a value";
                return std::nullopt;
            }
            if (word == "--lib") {
                options.library = *value;
            } else if (word == "--replay") {
                options.replay = *value;
            } else if (!ReadSeedOption(*value, options, error)) {
                return std::nullopt;
            }
        } else {
            error = "unknown option " + word;
            return std::nullopt;
        }
    }
    // The combinations are checked after the loop so that the order of the words does not matter:
    // "--verify --replay FILE" is as good as the reverse.
    if (options.batch && options.info) {
        error = "--batch and --info exclude each other";
        return std::nullopt;
    }
    if (options.verify && options.replay.empty()) {
        error = "--verify goes with --replay FILE";
        return std::nullopt;
    }
    return options;
}

// The text is written by hand and not derived from ParseOptions or the batch commands, so a change
// to either needs its line changed here too. The program name is printed as the caller gives it;
// main passes argv[0].
std::string Usage(const std::string& program) {
    // The seven blanks that open the second line are as wide as "usage: ", so both program names
    // start in the same column.
    return "usage: " + program +
           " [--lib PATH] [--seed N] [--no-record] [--batch | --info | --replay FILE [--verify]]\n"
           "       " +
           program +
           " --version\n"
           "  (no option)  play in this terminal\n"
           "  --batch      read commands from standard input, one summary line each\n"
           "  --info       show what the game library answers, then end\n"
           "  --lib PATH   the game library to load (default: libDrovaCore.so beside drova, or\n"
           "               that of your own game folder when drova is installed)\n"
           "  --seed N     this run's games come from seed N: the same seed and commands give\n"
           "               the same game (0: none; Seed= in setup.cfg holds for every run)\n"
           "  --no-record  record none of the games of this run (for scripted runs)\n"
           "  --replay FILE  play a recorded game (NAME.drovarec) back on the screen\n"
           "  --verify     with --replay: replay it without a screen and check every\n"
           "               checkpoint (exit 0: all match, 1: one differs, 3: unusable)\n"
           "  --version    show the version of drova, then end\n"
           "\n"
           "In batch mode every line is a command (blank lines and lines starting with # are\n"
           "skipped), answered by one summary line that ends in | dead or | home at the end.\n"
           "The answer after -> is what the game said:\n"
           "  N            the action points left (the turn goes on; 1 can also be a turn)\n"
           "  1, 0         a turn ran (points spent, or WAIT): 1 you live, 0 you died\n"
           "  -1           no game is running\n"
           "  ok           a meta command did its work\n"
           "  refused: WHY the rules refuse the command (no such command, nobody of that ID\n"
           "               in your cell, too few points, a game that is over...): it cost\n"
           "               nothing, and the run goes on\n"
           "  failed: WHY  a meta command failed: the run ends with exit status 1\n"
           "The game's commands:\n"
           "  1-9          a step as on the keypad: 8 up the screen (+Y), 2 down, 4 left (-X),\n"
           "               6 right, 7 9 1 3 the diagonals; 5 stays\n"
           "  +D, -D       the step D one level up (Z - 1) or down (Z + 1): +5 climbs, -5 goes\n"
           "               down; a climb is made at the start of a turn with no hunter in\n"
           "               your cell: otherwise this turn is played out first (they strike)\n"
           "  FIGHT ID     attack creature ID of your cell (4 action points); after a fight no\n"
           "               step leaves the cell before the turn is over\n"
           "  WAIT         end your part of the turn\n"
           "Meta commands:\n"
           "  :new             start a new game\n"
           "  :save [PATH]     save the game (no PATH: the autosave); refused once it is over\n"
           "  :load [PATH]     go on with the autosave, or load PATH as a practice game; after\n"
           "                   a death any load is a practice game\n"
           "  :zone            print the zone document\n"
           "  :seed N          the seed of the next :new or :load (0 removes it)\n"
           "  :player TYPE     the player type of the next :new\n"
           "  :finish          finish a game that is over: its report, its score\n";
}
