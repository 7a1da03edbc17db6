// The replay screen: the game screen of the recorded game (its status line with life, kills and
// places, its log by turn), a turn per step at a chosen speed, with pause, single steps, faster,
// slower and quit; the bottom line shows the checkpoints, practice and how the game ended.
#include "frontend/terminal/replay_view.h"

#include <iostream>
#include <map>

#include "frontend/core/core_library.h"
#include "frontend/core/interruption.h"
#include "frontend/model/game_watch.h"
#include "frontend/model/session.h"
#include "frontend/records/digest.h"
#include "frontend/records/replayer.h"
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
    ReplayScreen(Ui& ui, Replayer& replayer)
        : ui(ui), replayer(replayer), session(replayer.Core()) {}

    int Run() {
        session.Refresh();
        watch.Begin(session.View(), FloorOfGrid(replayer.Played().header.grid));
        for (;;) {
            const int key = NextKey();
            if (key == 'q' || key == 27 || Interrupted()) {
                return 0;
            }
            if (key == kKeyNone) {
                PlayTurn();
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
            PlayTurn();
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
            const bool waiting = paused || replayer.AtEnd() || !problem.empty();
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

    // Plays entries until a turn has run, the recording ends or the replay goes wrong.
    void PlayTurn() {
        while (!replayer.AtEnd() && problem.empty()) {
            const RecordingEntry entry = replayer.Upcoming();
            const Zone before = session.View();
            const ReplayStep step = replayer.Step();
            if (entry.kind == RecordingEntry::Kind::Practice) {
                watch.MarkPractice();
                continue;
            }
            if (!step.error.empty()) {
                problem = step.error;
                return;
            }
            if (step.compared) {
                if (!step.matched) {
                    problem = "turn " + std::to_string(step.turn) + " differs: recorded " +
                              step.recorded + ", replayed " + step.replayed;
                }
                ++matched;
                if (entry.kind == RecordingEntry::Kind::Save) {
                    savedTurns[entry.name] = entry.turn;
                }
                continue;
            }
            session.Refresh();
            if (entry.kind == RecordingEntry::Kind::Load) {
                watch.Loaded(session.View(), savedTurns[entry.name]);
                return;
            }
            if (entry.kind == RecordingEntry::Kind::Command) {
                const bool ran =
                    TurnRan(step.result, before, session.View(), RunsATurn(entry.text));
                watch.Played(before, session.View(), ran);
                if (ran) {
                    return;
                }
            }
        }
    }

    void Draw() {
        GameViewState state;
        state.turn = watch.Turn();
        state.seed = replayer.Played().header.seed;
        state.progress = &watch.GameProgress();
        state.history = &watch.History();
        std::string status = "Replay  checkpoints " + std::to_string(matched) +
                             (problem.empty() ? " match" : "") +
                             (watch.Practice() ? "  practice" : "") + "  ";
        if (!problem.empty()) {
            status += "STOPPED: " + problem + "  q: quit";
        } else if (replayer.AtEnd()) {
            status += "Ended: " + EndingLine(watch.GameProgress(), watch.Turn()) + ".  q: quit";
        } else {
            status += std::to_string(kSpeeds[speed]) + " turns/s" + (paused ? "  paused" : "") +
                      "  space: pause  .: one turn  + -: speed  q: quit";
        }
        state.message = status;
        state.messageStyle = problem.empty() ? Style::Status : Style::Warning;
        DrawGame(ui.Terminal(), session.View(), state);
    }

    Ui& ui;
    Replayer& replayer;
    GameSession session;
    bool paused = false;
    std::size_t speed = kFirstSpeed;
    GameWatch watch;
    int matched = 0;
    std::string problem;
    std::map<std::string, int> savedTurns;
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
    std::string text;
    RecordingProblem problem;
    bool complete = false;
    std::optional<Recording> recording;
    if (!ReadWholeFile(recordingFile, text) ||
        !(recording = ReadRecording(text, problem, complete))) {
        std::cerr << "drova: " << recordingFile.string() << ": "
                  << (text.empty() ? "cannot be read" : DescribeProblem(problem)) << "\n";
        return kVerifyUnusable;
    }
    if (!Screen::Attached()) {
        std::cerr << "drova: a replay on the screen needs a terminal; use --verify in scripts\n";
        return kExitFailure;
    }
    ScratchGame game("replay");
    std::string error;
    Replayer replayer(std::move(*recording), game, OpenLibrary);
    if (!game.LayOut(library, content, error) || !replayer.Start(error)) {
        std::cerr << "drova: " << error << "\n";
        return kExitFailure;
    }
    const std::unique_ptr<Screen> screen = Screen::Open(error);
    if (!screen) {
        std::cerr << "drova: " << error << "\n";
        return kExitFailure;
    }
    Ui ui(*screen);
    return ReplayScreen(ui, replayer).Run();
}
