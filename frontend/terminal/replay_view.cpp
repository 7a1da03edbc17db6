// The replay screen: the game screen of the recorded game (its status line with life, kills and
// places, its log by turn), a turn per step at a chosen speed, with pause, single steps, faster,
// slower and quit; the bottom line shows the checkpoints, practice and how the game ended.
#include "frontend/terminal/replay_view.h"

#include <iostream>

#include "frontend/core/core_library.h"
#include "frontend/core/interruption.h"
#include "frontend/model/game_watch.h"
#include "frontend/records/digest.h"
#include "frontend/records/replayed_game.h"
#include "frontend/terminal/game_view.h"
#include "frontend/terminal/ui.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kSpeeds[] = {1, 2, 4, 8, 16, 32, 64};  // turns per second
constexpr std::size_t kFirstSpeed = 2;

std::unique_ptr<CoreApi> OpenLibrary(const fs::path& file, std::string& error) {
    return CoreLibrary::Open(file, error);
}

class ReplayScreen {
public:
    ReplayScreen(Ui& ui, ReplayedGame& replayed) : ui(ui), replayed(replayed) {}

    int Run() {
        for (;;) {
            const int key = NextKey();
            if (key == 'q' || key == 27 || Interrupted()) {
                return 0;
            }
            if (key == kKeyNone) {
                replayed.NextTurn();
            } else {
                Handle(key);
            }
        }
    }

private:
    void Handle(int key) {
        if (key == ' ' || key == 'p') {
            paused = !paused;
        } else if (key == '.' || key == 's' || key == kKeyRight) {
            paused = true;
            replayed.NextTurn();
        } else if ((key == '+' || key == '>' || key == kKeyUp) && speed + 1 < std::size(kSpeeds)) {
            ++speed;
        } else if ((key == '-' || key == '<' || key == kKeyDown) && speed > 0) {
            --speed;
        }
    }

    // A key, or kKeyNone when the next turn is due first.
    int NextKey() {
        Screen& screen = ui.Terminal();
        for (;;) {
            if (screen.TooSmall()) {
                screen.ShowTooSmall();
            } else {
                screen.Clear();
                Draw();
                screen.Show();
            }
            const bool waiting = paused || replayed.Finished();
            const int key = screen.ReadKeyWithin(waiting ? -1 : 1000 / kSpeeds[speed]);
            if (key == kKeyHangup || Interrupted()) {
                return 'q';
            }
            if (key == kKeyResize || (key == kKeyNone && waiting)) {
                continue;
            }
            return key;
        }
    }

    void Draw() {
        GameViewState state;
        state.turn = replayed.Turn();
        state.seed = replayed.Header().seed;
        state.progress = &replayed.GameProgress();
        state.history = &replayed.History();
        const std::string& problem = replayed.Problem();
        std::string status = "Replay  checkpoints " + std::to_string(replayed.Matched()) +
                             (problem.empty() ? " match" : "") +
                             (replayed.Practice() ? "  practice" : "") + "  ";
        if (!problem.empty()) {
            status += "STOPPED: " + problem + "  q: quit";
        } else if (replayed.Finished()) {
            // The scored game's end first, the practice games after it never count.
            const std::string& scored = replayed.ScoredEnding();
            const std::string last = EndingLine(replayed.GameProgress(), replayed.Turn()) + ".";
            status += "Ended: " + (scored.empty() ? last : scored + ". Then practice: " + last) +
                      "  q: quit";
        } else {
            status += std::to_string(kSpeeds[speed]) + " turns/s" + (paused ? "  paused" : "") +
                      "  space: pause  .: one turn  + -: speed  q: quit";
        }
        state.message = status;
        state.messageStyle = problem.empty() ? Style::Status : Style::Warning;
        DrawGame(ui.Terminal(), replayed.View(), state);
    }

    Ui& ui;
    ReplayedGame& replayed;
    bool paused = true;  // a replay starts on its first turn, for the watcher to start it
    std::size_t speed = kFirstSpeed;
};

}  // namespace

int RunReplay(const fs::path& library, const fs::path& recordingFile, bool verify) {
    std::error_code ignored;
    const fs::path content = fs::absolute(library, ignored).parent_path() / "data/cfg";
    if (verify) {
        const VerifyReport report = VerifyRecording(recordingFile, library, content, OpenLibrary);
        for (const std::string& line : report.lines) {
            std::cout << line << "\n";
        }
        return report.status;
    }
    RecordingProblem problem;
    bool complete = false;
    std::string why;
    std::optional<Recording> recording = ReadRecordingFile(recordingFile, problem, complete, why);
    if (!recording) {
        std::cerr << "drova: " << recordingFile.string() << ": " << why << "\n";
        return kVerifyUnusable;
    }
    if (!Screen::Attached()) {
        std::cerr << "drova: a replay on the screen needs a terminal; use --verify in scripts\n";
        return kExitFailure;
    }
    ScratchGame game("replay");
    std::string error;
    ReplayedGame replayed(std::move(*recording), complete, game, OpenLibrary);
    if (!game.LayOut(library, content, error) || !replayed.Start(error)) {
        std::cerr << "drova: " << error << "\n";
        return kExitFailure;
    }
    const std::unique_ptr<Screen> screen = Screen::Open(error);
    if (!screen) {
        std::cerr << "drova: " << error << "\n";
        return kExitFailure;
    }
    Ui ui(*screen);
    return ReplayScreen(ui, replayed).Run();
}
