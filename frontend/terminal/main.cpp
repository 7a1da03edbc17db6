// drova: the terminal front end. Loads the game library, then plays in the terminal or runs
// commands from standard input (--batch).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "DrovaCore.h"
#include "frontend/core/core_library.h"
#include "frontend/core/interruption.h"
#include "frontend/model/content_check.h"
#include "frontend/model/settings_file.h"
#include "frontend/records/recorder.h"
#include "frontend/records/scratch_game.h"
#include "frontend/terminal/batch.h"
#include "frontend/terminal/client.h"
#include "frontend/terminal/options.h"
#include "frontend/terminal/replay_view.h"
#include "frontend/terminal/user_game_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A batch run whose output was closed under it (its reader went away).
constexpr int kBatchOutputClosed = -1;

int Fail(const std::string& message) {
    std::cerr << "drova: " << message << "\n";
    return kExitFailure;
}

// What a grid size setting G makes (the library takes it within 0 to 14): a world 20 (G + 1)
// areas wide and long, 5 (G + 1) levels deep.
std::string WorldSizeText(std::int32_t gridSize) {
    constexpr std::int32_t kLargestGrid = 14;
    const std::int32_t size = std::clamp(gridSize, 0, kLargestGrid) + 1;
    const std::string wide = std::to_string(20 * size);
    return "the world is " + wide + " x " + wide + " areas on " + std::to_string(5 * size) +
           " levels";
}

void PrintInfo(CoreApi& core) {
    std::string userTemplate;
    const std::int32_t gridSize = core.GetSetting(&userTemplate);
    std::cout << "Library folder: " << core.GameDirectory().string() << "\n"
              << "Grid size: " << gridSize << " (" << WorldSizeText(gridSize) << ")\n"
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

int Play(GameSession& session) {
    if (!Screen::Attached()) {
        return Fail("playing needs a terminal; for commands from a script use --batch");
    }
    if (PlayerTypes(session.Core()).empty()) {
        return Fail("the game data lists no player types (" +
                    (session.Home() / "data/cfg/player.cfg").string() + ")");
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
        Client client(session, ui);
        status = client.Run();
        farewell = client.Farewell();
    }
    screen.reset();  // the terminal is given back before the last word
    if (!farewell.empty()) {
        std::cerr << "drova: " << farewell << "\n";
    }
    return status;
}

// drova plays on copies of the library, data/cfg and the settings in a scratch game directory of
// its own, so that what it sets up to start a game (a drawn seed, a recording's settings) and a
// batch run's :player, :seed and --seed never reach the player's settings file, any number of
// drova share one game directory, and an interrupted one leaves the settings as they were. Its
// autosave, recordings, scores and saves are the player's, in the game directory it was started
// for (home); the interactive client copies the settings home when the player changes one,
// all but the seed, which stays as the player's file has it.
class PrivateGame {
public:
    PrivateGame(const fs::path& libraryFile, const fs::path& home, const std::string& purpose)
        : scratch(purpose), home(home) {
        std::string error;
        if (!scratch.LayOut(libraryFile, home / "data/cfg", error)) {
            failure = error;
            return;
        }
        std::error_code copied;
        const fs::path settings = home / DROVACORE_SETTINGS_FILE;
        if (fs::exists(settings, copied)) {
            fs::copy_file(settings, SettingsFile(), fs::copy_options::overwrite_existing, copied);
        }
        if (copied) {
            failure = "cannot copy " + settings.string() + ": " + copied.message();
        }
    }

    const std::string& Failure() const { return failure; }
    fs::path Library() const { return scratch.Library(); }
    fs::path SettingsFile() const { return scratch.Directory() / DROVACORE_SETTINGS_FILE; }
    const fs::path& Home() const { return home; }

private:
    ScratchGame scratch;
    fs::path home;
    std::string failure;
};

LibraryOpener OpenAnew() {
    return [](const fs::path& file, std::string& reason) -> std::unique_ptr<CoreApi> {
        return CoreLibrary::Open(file, reason);
    };
}

bool ApplySeed(const Options& options, const fs::path& settingsFile, std::string& error) {
    return !options.seed ||
           WriteSeed(settingsFile,
                     *options.seed == 0 ? std::nullopt : std::optional<std::int64_t>(*options.seed),
                     error);
}

// The library of the private game, loaded; nothing (with the reason said) when it cannot be.
std::unique_ptr<CoreLibrary> OpenPrivate(const PrivateGame& game) {
    if (!game.Failure().empty()) {
        Fail(game.Failure());
        return nullptr;
    }
    std::string error;
    std::unique_ptr<CoreLibrary> core = CoreLibrary::Open(game.Library(), error);
    if (!core) {
        Fail(error);
    }
    return core;
}

int RunBatchGame(const Options& options, const fs::path& libraryFile, const fs::path& home) {
    CatchInterruptions();
    std::string error;
    PrivateGame game(libraryFile, home, "batch");
    if (game.Failure().empty() && !ApplySeed(options, game.SettingsFile(), error)) {
        return Fail(error);
    }
    std::unique_ptr<CoreLibrary> core = OpenPrivate(game);
    if (!core) {
        return kExitFailure;
    }
    RecordingCore recorded(std::move(core), OpenAnew(), game.Library(), home);
    if (!options.record) {
        recorded.TurnOff();
    }
    GameSession session(recorded, home);
    if (!session.Start()) {
        return Fail(session.Error());
    }
    WarnWithoutPlayerType(recorded);
    InterruptibleInput input;
    std::istream in(&input);
    const int status = RunBatch(session, game.SettingsFile(), in, std::cout);
    return std::cout ? status : kBatchOutputClosed;
}

int RunInteractiveGame(const Options& options, const fs::path& libraryFile, const fs::path& home) {
    std::string error;
    // --seed holds for this run only, as in batch mode: a world is played again on purpose.
    PrivateGame game(libraryFile, home, "play");
    if (game.Failure().empty() && !ApplySeed(options, game.SettingsFile(), error)) {
        return Fail(error);
    }
    std::unique_ptr<CoreLibrary> core = OpenPrivate(game);
    if (!core) {
        return kExitFailure;
    }
    // Every game is recorded through the library (unless the settings say "Record=0").
    RecordingCore recorded(std::move(core), OpenAnew(), game.Library(), home);
    if (!options.record) {
        recorded.TurnOff();
    }
    GameSession session(recorded, home);
    if (!session.Start()) {
        return Fail(session.Error());
    }
    return Play(session);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options =
        ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // One line, not the whole help above the shell prompt.
        std::cerr << "drova: " << error << "; drova --help lists them\n";
        return kExitUsage;
    }
    if (options->help) {
        std::cout << Usage(argv[0]);
        return 0;
    }
    if (options->version) {
        std::cout << "drova " << DROVA_VERSION << "\n";
        return 0;
    }

    const fs::path libraryFile = options->library.empty() ? GameLibrary(error) : options->library;
    if (libraryFile.empty()) {
        return Fail(error);
    }
    if (!options->replay.empty()) {
        // A replay ended by a signal removes its scratch folder first, then ends as the signal.
        CatchInterruptions();
        const int status = RunReplay(libraryFile, options->replay, options->verify);
        EndAsInterrupted();
        return status;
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
    const fs::path home = core->GameDirectory();
    for (const std::string& warning : CheckContent(ContentFolder(home))) {
        if (options->batch) {
            std::cerr << "drova: warning: " << warning << "\n";
        }
    }
    core.reset();
    const int status = options->batch ? RunBatchGame(*options, libraryFile, home)
                                      : RunInteractiveGame(*options, libraryFile, home);
    // Everything of the run is cleaned up by now: end as the signal or closed pipe would.
    EndAsInterrupted();
    if (status == kBatchOutputClosed) {
        EndAsBrokenPipe();
    }
    return status;
}
