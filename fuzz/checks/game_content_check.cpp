// The game content check: the input as one content file, then Setup and the new game it builds,
// the player types it offers and the save text of that game. On a sample of the inputs (and on
// every input of the replay) NewGame and a turn, the zone document, and the whole fixpoint rule.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "DrovaCore.h"
#include "check_folder.h"
#include "checks.h"
#include "core/lifetime.h"
#include "game/main_game.h"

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

// The check's folder, and which content file holds the last input (the others hold the small
// content), so that an input writes only the files that change.
struct ContentFolder {
    CheckFolder folder{"game_content"};
    std::size_t inputFile = std::size(kContentFiles);  // none

    // Puts text into the content file chosen, and the small content back where the last input was.
    void Write(std::size_t chosen, std::string_view text) {
        if (inputFile != chosen && inputFile < std::size(kContentFiles)) {
            folder.Write(kContentFiles[inputFile].name, kContentFiles[inputFile].standard);
        }
        folder.Write(kContentFiles[chosen].name, text);
        inputFile = chosen;
    }
};

ContentFolder& Content() {
    static ContentFolder content;
    return content;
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

// Lets the game and everything the content made go when it goes out of scope, as before the
// first Setup of the library: the next input's Setup then allocates all it frees, and libFuzzer,
// which runs an input again when it allocated more than it freed (to look for a leak), runs
// every input once. The dice table goes with the reset; the special-place tables keep their
// first buffer.
struct ContentGoesWithInput {
    ~ContentGoesWithInput() {
        ResetGame();
        Drovanek world;
        theGame.SwapWorld(world);
        static_cast<Parameters&>(theGame) = Parameters();
        placeCards.clear();
        placeTypes.clear();
    }
};

}  // namespace

CheckFolder& GameContentFolder() {
    return Content().folder;
}

std::string CheckGameContent(std::string_view input, Depth depth) {
    if (input.empty()) {
        return "";
    }
    ContentFolder& content = Content();
    const std::size_t chosen = static_cast<unsigned char>(input[0]) % std::size(kContentFiles);
    content.Write(chosen, input.substr(1));
    CheckFolder& folder = GameContentFolder();
    const ContentGoesWithInput release;
    folder.Setup();
    const std::string_view players = chosen == 0 ? input.substr(1) : kCheckPlayer;
    if (std::string problem = CheckPlayerTemplates(players.size()); !problem.empty()) {
        return problem;
    }
    if (!InWholeCheckSample(input, depth)) {
        // The writer over the new game of this content, without the file: the loads and their
        // fixpoint, which cost as much as Setup each, run on the sample.
        return RunningSaveText().empty() ? "the new game of the content has no save text" : "";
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
