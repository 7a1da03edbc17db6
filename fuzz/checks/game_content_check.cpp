// The game content check: the input as one content file, then Setup, the player types it offers,
// and the saves of its new game, which must reach their fixpoint. On a sample of the inputs (and
// on every input of the replay) NewGame and a turn, the zone document, and the whole fixpoint rule.
#include <string>
#include <string_view>
#include <vector>

#include "DrovaCore.h"
#include "check_folder.h"
#include "checks.h"

namespace {

// Each turn adds up to ten bots from the content: one turn adds them, the turns of the fixpoint
// rule play them, and the saves stay small.
constexpr int kTurns = 1;

struct ContentFile {
    const char* name;
    const char* standard;
};

const ContentFile kContentFiles[] = {
    {"data/cfg/player.cfg", kCheckPlayer},
    {"data/cfg/bots.cfg", kCheckBots},
    {"data/cfg/Area.cfg", kCheckArea},
};

CheckFolder& Folder() {
    static CheckFolder folder("game_content");
    return folder;
}

// Every player type name, read until GetPlayerTemplate gives 0: no name is longer than the
// file, nor than the buffer the library documents, which it never writes beyond.
std::string CheckPlayerTemplates(std::size_t longest) {
    constexpr char kGuard = '#';
    std::vector<char> buffer(DROVACORE_PLAYER_TEMPLATE_CAPACITY + 1, kGuard);
    for (int index = 0; index < 1000; ++index) {
        const int length = GetPlayerTemplate(index, buffer.data());
        if (length == 0) {
            return "";
        }
        if (length < 0 || static_cast<std::size_t>(length) > longest) {
            return "GetPlayerTemplate gave a length beyond the file";
        }
        if (length >= DROVACORE_PLAYER_TEMPLATE_CAPACITY || buffer.back() != kGuard) {
            return "GetPlayerTemplate wrote beyond DROVACORE_PLAYER_TEMPLATE_CAPACITY";
        }
    }
    return "";
}

}  // namespace

std::string CheckGameContent(std::string_view input, Depth depth) {
    if (input.empty()) {
        return "";
    }
    CheckFolder& folder = Folder();
    const std::size_t chosen = static_cast<unsigned char>(input[0]) % std::size(kContentFiles);
    for (std::size_t file = 0; file < std::size(kContentFiles); ++file) {
        folder.Write(kContentFiles[file].name,
                     file == chosen ? input.substr(1) : kContentFiles[file].standard);
    }
    folder.Setup();
    const std::string_view players = chosen == 0 ? input.substr(1) : kCheckPlayer;
    if (std::string problem = CheckPlayerTemplates(players.size()); !problem.empty()) {
        return problem;
    }
    if (!InWholeCheckSample(input, depth)) {
        return SaveFixpointProblem(folder);
    }
    NewGame();
    for (int turn = 0; turn < kTurns; ++turn) {
        if (ProcessTurn("") < 0) {
            return "a turn of a running game failed";
        }
    }
    if (std::string problem = ZoneDocumentProblem(folder); !problem.empty()) {
        return problem;
    }
    return FixpointProblem(folder);
}
