// The saved game check: LoadGame of the input over a running game. A refused file leaves the
// game as it was; the one-pass entry reader reads each entry it takes as the reference reader
// does; a loaded one gives a well-formed zone document and a game whose saves load
// to games that keep the fixpoint rule.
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

// Bigger worlds load the same way, only slower: the check stays fast below this.
constexpr std::int64_t kMostCells = 4096;

constexpr const char* kInputFile = "data/Games/input.sav";
constexpr const char* kFirstFile = "data/Games/first.sav";
constexpr const char* kSecondFile = "data/Games/second.sav";

// The cells the Workarea record of text names, as LoadGame reads them; 0 when none.
std::int64_t NamedCells(std::string_view text) {
    ListInf file;
    if (!file.LoadText(std::string(text))) {
        return 0;
    }
    const std::string record = file.FindComb("Workarea");
    std::string_view rest = record;
    std::string sizes(Scheme::Car(rest));
    std::int64_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t size = Scheme::GetInt(sizes, 0);
        if (size < 1) {
            return 0;
        }
        cells = cells * size > kMostCells ? kMostCells + 1 : cells * size;
    }
    return cells;
}

// "" when the one-pass reader of entries reads every entry of the file that it takes as the
// reference reader does.
std::string RecordReadersProblem(std::string_view text) {
    ListInf file;
    if (!file.LoadText(std::string(text))) {
        return "";
    }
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
    std::string saved = game.Running() ? SavedText(game.folder, kFirstFile) : "";
};

SavedBase& Base() {
    static SavedBase base;
    return base;
}

}  // namespace

std::string CheckSavedGame(std::string_view input) {
    if (NamedCells(input) > kMostCells) {
        return "";
    }
    if (std::string problem = RecordReadersProblem(input); !problem.empty()) {
        return problem;
    }
    SavedBase& base = Base();
    if (base.saved.empty() || !base.game.Running()) {
        return "the base game does not load";
    }
    const LoadBaseAtEnd restore{base.game};
    const CheckFolder& folder = base.game.folder;
    folder.Write(kInputFile, input);
    if (LoadGame(folder.File(kInputFile).c_str()) != 0) {
        return SavedText(folder, kSecondFile) == base.saved
                   ? ""
                   : "a save that did not load changed the running game";
    }
    if (std::string problem = ZoneDocumentProblem(folder); !problem.empty()) {
        return problem;
    }
    return FixpointProblem(folder);
}
