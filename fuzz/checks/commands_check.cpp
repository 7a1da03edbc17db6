// The command check: ProcessTurn of each line of the input on a small game takes every command.
// On a sample of the inputs (and on every input of the replay) the zone document of the game
// after them must be well-formed and its saves must keep the fixpoint rule.
#include <string>
#include <string_view>

#include "DrovaCore.h"
#include "check_folder.h"
#include "checks.h"

namespace {

// Each turn adds up to ten bots: a few turns cover every command and keep the game small.
constexpr int kMostCommands = 4;

BaseGame& Base() {
    static BaseGame base("commands", kCheckSave);
    return base;
}

std::string RunCommands(std::string_view input) {
    for (int count = 0; count < kMostCommands && !input.empty(); ++count) {
        const std::size_t end = input.find('\n');
        const std::string command(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // A command with a NUL is the text before it, as a C caller would pass it.
        if (ProcessTurn(command.c_str()) < 0) {
            return "ProcessTurn failed on a running game: " + command;
        }
    }
    return "";
}

}  // namespace

std::string CheckCommands(std::string_view input, Depth depth) {
    BaseGame& base = Base();
    if (!base.Running()) {
        return "the base game does not load";
    }
    const LoadBaseAtEnd restore{base};
    if (std::string problem = RunCommands(input); !problem.empty()) {
        return problem;
    }
    if (!InWholeCheckSample(input, depth)) {
        return "";
    }
    if (std::string problem = ZoneDocumentProblem(base.folder); !problem.empty()) {
        return problem;
    }
    return FixpointProblem(base.folder);
}
