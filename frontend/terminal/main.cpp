// drova: the terminal front end. Loads the game library, then plays in the terminal or runs
// commands from standard input (--batch).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "DrovaCore.h"
#include "frontend/core/core_library.h"
#include "frontend/model/content_check.h"
#include "frontend/model/settings_file.h"
#include "frontend/records/recorder.h"
#include "frontend/terminal/batch.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/options.h"
#include "frontend/terminal/replay_view.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Fail(const std::string& message) {
    std::cerr << "drova: " << message << "\n";
    return kExitFailure;
}

void PrintInfo(CoreApi& core) {
    std::string userTemplate;
    const std::int32_t gridSize = core.GetSetting(&userTemplate);
    std::cout << "Library folder: " << core.GameDirectory().string() << "\n"
              << "Grid size: " << gridSize << "\n"
              << "Player template: \"" << userTemplate << "\"\n"
              << "Save game folder: " << core.SaveGamePath() << "\n"
              << "Data folder: " << core.DataPath() << "\n"
              << "Player types:";
    const std::vector<std::string> types = PlayerTypes(core);
    for (const std::string& type : types) {
        std::cout << " " << type;
    }
    std::cout << (types.empty() ? " none\n" : "\n");
}

bool HasGameData(const fs::path& gameDirectory) {
    std::error_code error;
    return fs::is_directory(gameDirectory / "data/cfg", error);
}

// A batch game from an unset or unknown player type has a player without life points.
void WarnWithoutPlayerType(CoreApi& core) {
    std::string current;
    core.GetSetting(&current);
    const std::vector<std::string> types = PlayerTypes(core);
    if (std::find(types.begin(), types.end(), current) == types.end()) {
        std::cerr << "drova: the player type setting \"" << current
                  << "\" names no player type; choose one with \":player TYPE\" and start "
                     "with \":new\"\n";
    }
}

int Play(GameSession& session, const fs::path& settingsFile) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        return Fail("playing needs a terminal; for commands from a script use --batch");
    }
    if (PlayerTypes(session.Core()).empty()) {
        return Fail("the game data lists no player types (" +
                    (session.Core().GameDirectory() / "data/cfg/player.cfg").string() + ")");
    }
    std::string error;
    std::unique_ptr<Screen> screen = Screen::Open(error);
    if (!screen) {
        return Fail(error);
    }
    std::string farewell;
    int status = 0;
    {
        Ui ui(*screen);
        Client client(session, ui, settingsFile);
        status = client.Run();
        farewell = client.Farewell();
    }
    screen.reset();  // the terminal is given back before the last word
    if (!farewell.empty()) {
        std::cerr << "drova: " << farewell << "\n";
    }
    return status;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A batch run leaves the settings file as it found it: its :player and --seed are for the run.
int RunBatchKeepingSettings(GameSession& session, const fs::path& settingsFile,
                            const std::optional<std::string>& settingsBefore) {
    const int status = RunBatch(session, settingsFile, std::cin, std::cout);
    if (settingsBefore && ReadWholeFile(settingsFile) != settingsBefore) {
        std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
        out << *settingsBefore;
        if (!out.flush()) {
            std::cerr << "drova: could not put back " << settingsFile.string() << "\n";
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options =
        ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options || options->help) {
        if (!options) {
            std::cerr << "drova: " << error << "\n";
        }
        (options ? std::cout : std::cerr) << Usage(argv[0]);
        return options ? 0 : kExitUsage;
    }

    const fs::path libraryFile =
        options->library.empty() ? CoreLibrary::DefaultFile() : options->library;
    if (!options->replay.empty()) {
        return RunReplay(libraryFile, options->replay, options->verify);
    }
    std::unique_ptr<CoreLibrary> core = CoreLibrary::Open(libraryFile, error);
    if (!core) {
        return Fail(error + "\n  (build it with scripts/play, or name it with --lib PATH)");
    }
    if (options->info) {
        core->Setup();
        PrintInfo(*core);
        return 0;
    }
    if (!HasGameData(core->GameDirectory())) {
        return Fail("no game data beside the library: " +
                    (core->GameDirectory() / "data/cfg").string() + " is missing");
    }
    const fs::path settingsFile = core->GameDirectory() / DROVACORE_SETTINGS_FILE;
    const std::optional<std::string> settingsBefore = ReadWholeFile(settingsFile);
    for (const std::string& warning : CheckContent(ContentFolder(core->GameDirectory()))) {
        if (options->batch) {
            std::cerr << "drova: warning: " << warning << "\n";
        }
    }
    if (options->seed &&
        !WriteSeed(settingsFile,
                   *options->seed == 0 ? std::nullopt : std::optional<std::int64_t>(*options->seed),
                   error)) {
        return Fail(error);
    }

    // Every game is recorded through the library (unless the settings say "Record=0").
    RecordingCore recorded(
        std::move(core),
        [](const fs::path& file, std::string& reason) -> std::unique_ptr<CoreApi> {
            return CoreLibrary::Open(file, reason);
        },
        libraryFile);
    if (!options->record) {
        recorded.TurnOff();
    }
    GameSession session(recorded);
    if (!session.Start()) {
        return Fail(session.Error());
    }
    if (options->batch) {
        WarnWithoutPlayerType(recorded);
        return RunBatchKeepingSettings(session, settingsFile, settingsBefore);
    }
    return Play(session, settingsFile);
}
