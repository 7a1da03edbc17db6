// The saved game check: LoadGame of the input over a running game. A refused file leaves the
// game as it was, and the one-pass entry reader reads each entry it takes as the reference reader
// does. On a sample of the inputs (and on every input of the replay), a loaded one gives a
// well-formed zone document and a game whose saves keep the fixpoint rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DrovaCore.h"
#include "check_folder.h"
#include "checks.h"
#include "creatures/records.h"
#include "utils/list_inf.h"
#include "utils/scheme.h"

namespace {

// Bigger worlds load the same way, only slower: the fuzzing stays fast up to 8 x 8 x 8 cells, and
// the replay takes the grown games of the bundled content (20 x 20 x 5) as well.
constexpr std::int64_t kMostFuzzedCells = 512;
constexpr std::int64_t kMostReplayedCells = 4096;

constexpr const char* kInputFile = "data/Games/input.sav";

// The cells the Workarea record of the file names, as LoadGame reads them, up to most + 1; 0 when
// none.
std::int64_t NamedCells(const ListInf& file, std::int64_t most) {
    const std::string record = file.FindComb("Workarea");
    std::string_view rest = record;
    std::string sizes(Scheme::Car(rest));
    std::int64_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t size = Scheme::GetInt(sizes, 0);
        if (size < 1) {
            return 0;
        }
        cells = cells * size > most ? most + 1 : cells * size;
    }
    return cells;
}

// "" when the one-pass reader of entries reads every entry of the file that it takes as the
// reference reader does.
std::string RecordReadersProblem(const ListInf& file) {
    std::vector<std::string> entries = {file.FindComb("Player")};
    const std::string bots = file.FindComb("Bots");
    std::string_view rest = bots;
    for (std::string entry(Scheme::Car(rest)); !entry.empty();
         entry = std::string(Scheme::Car(rest))) {
        entries.push_back(std::move(entry));
    }
    for (const std::string& entry : entries) {
        const std::optional<StoredEntry> written = ReadWrittenEntry(entry);
        if (written && *written != ReadStoredEntry(entry)) {
            return "the one-pass entry reader reads an entry otherwise than the reference reader";
        }
    }
    return "";
}

// The folder of the process with the small saved game, and that game's save text, taken once.
struct SavedBase {
    BaseGame game{"saved_game", kCheckSave};
    std::string saved = game.Running() ? RunningSaveText() : "";
};

SavedBase& Base() {
    static SavedBase base;
    return base;
}

}  // namespace

std::string CheckSavedGame(std::string_view input, Depth depth) {
    // The lists of a file that does not balance are not read: LoadGame refuses it.
    ListInf file;
    if (file.LoadText(std::string(input))) {
        const std::int64_t most = depth == Depth::kWhole ? kMostReplayedCells : kMostFuzzedCells;
        if (NamedCells(file, most) > most) {
            return "";
        }
        if (std::string problem = RecordReadersProblem(file); !problem.empty()) {
            return problem;
        }
    }
    SavedBase& base = Base();
    if (base.saved.empty() || !base.game.Running()) {
        return "the base game does not load";
    }
    const CheckFolder& folder = base.game.folder;
    folder.Write(kInputFile, input);
    if (LoadGame(folder.File(kInputFile).c_str()) != 0) {
        return RunningSaveText() == base.saved
                   ? ""
                   : "a save that did not load changed the running game";
    }
    const LoadBaseAtEnd restore{base.game};
    if (!InWholeCheckSample(input, depth)) {
        return "";
    }
    if (std::string problem = ZoneDocumentProblem(folder); !problem.empty()) {
        return problem;
    }
    return FixpointProblem(folder);
}
