// The replay screen: the game screen of the recorded game (its status line with life, kills and
// places, its log by turn), a turn per step at a chosen speed, with pause, single steps, faster,
// slower and quit; the bottom line shows the checkpoints, practice and how the game ended.
#include "frontend/terminal/replay_view.h"

#include <cctype>
#include <iostream>

#include "frontend/core/core_library.h"
#include "frontend/core/interruption.h"
#include "frontend/model/game_watch.h"
#include "frontend/records/digest.h"
#include "frontend/records/replayed_game.h"
#include "frontend/terminal/game_view.h"
#include "frontend/terminal/panels.h"
#include "frontend/terminal/ui.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kSpeeds[] = {1, 2, 4, 8, 16, 32, 64};  // turns per second
constexpr std::size_t kFirstSpeed = 2;

std::unique_ptr<CoreApi> OpenLibrary(const fs::path& file, std::string& error) {
    return CoreLibrary::Open(file, error);
}

// Every key of the replay, as `?` lists them on the bottom line.
constexpr const char* kAllKeys =
    "Keys: space or p play/pause  . s or \u2192 one turn  + > \u2191 faster  - < \u2193 slower  "
    "q Esc quit";
constexpr const char* kAllKeysShort =
    "Keys: space/p play  . s \u2192 step  + > \u2191 faster  - < \u2193 slower  q quit";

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
        // The list of keys stands until the next key.
        keysShown = key == '?';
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
        state.message = StatusBar(ui.Terminal().Width());
        state.messageStyle = replayed.Problem().empty() ? Style::Status : Style::Warning;
        DrawGame(ui.Terminal(), replayed.View(), state);
    }

    // The replay's bottom line within width: the checkpoints, practice, then either the speed and
    // the keys or how the games ended (or, after `?`, every key). Each part has shorter forms:
    // the speed gives way first, then the checkpoints, the keys last; the endings last of all.
    std::string StatusBar(int width) const {
        const std::string& problem = replayed.Problem();
        const std::string matched = std::to_string(replayed.Matched());
        std::vector<std::vector<std::string>> parts;
        parts.push_back({"Replay  checkpoints " + matched + (problem.empty() ? " match" : ""),
                         "Replay  " + matched + (problem.empty() ? " ok" : "")});
        // The endings of a recording with practice games say which is which.
        if (replayed.Practice() && !(replayed.Finished() && problem.empty())) {
            parts.push_back({"practice"});
        }
        if (!problem.empty()) {
            parts.push_back({"STOPPED: " + problem});
            parts.push_back({"q: quit"});
        } else if (replayed.Finished()) {
            parts.push_back(EndingForms());
            parts.push_back({"q: quit", "q"});
            return FirstThatFits(parts, width, {parts.size() - 1, 0, parts.size() - 2});
        } else if (keysShown) {
            return FirstThatFits({{kAllKeys, kAllKeysShort}}, width, {0});
        } else {
            const std::string rate = std::to_string(kSpeeds[speed]);
            parts.push_back({rate + " turns/s" + (paused ? "  paused" : ""),
                             rate + "/s" + (paused ? " paused" : "")});
            const std::string space = paused ? "play" : "pause";
            parts.push_back({"space: " + space + "  .: step  + -: speed  ?: keys  q: quit",
                             "space " + space + "  . step  +- speed  ? keys  q quit",
                             "space " + space + "  ? keys  q quit", "? keys  q quit"});
        }
        // The speed gives way first, then the parts before it; the keys last: paused, they are
        // what the watcher needs next.
        std::vector<std::size_t> order(parts.size());
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            order[i] = parts.size() - 2 - i;
        }
        order.back() = parts.size() - 1;
        return FirstThatFits(parts, width, order);
    }

    // "Ended: Died on turn 80 to Stonejaw (12)."; after practice games, the scored game's end and
    // then the practice games' ends, the last of them what the screen shows. Shorter forms name
    // fewer of the practice games between, leave out who killed, then say the turn as "T70".
    std::vector<std::string> EndingForms() const {
        const std::vector<std::string> endings = replayed.Endings();
        std::vector<std::string> forms;
        // 0: as they are; 1: without who killed; 2: "died T70" for "Died on turn 70 to ...".
        for (const int shortening : {0, 1, 2}) {
            std::vector<std::string> said = endings;
            for (std::string& ending : said) {
                ending = shortening == 0 ? ending : ending.substr(0, ending.find(" to "));
                if (const std::size_t on = ending.find(" on turn ");
                    shortening == 2 && on != std::string::npos) {
                    ending.replace(on, std::string(" on turn ").size(), " T");
                    ending[0] =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(ending[0])));
                }
            }
            if (said.size() <= 1) {
                forms.push_back("Ended: " + (said.empty() ? std::string() : said[0]) + ".");
                continue;
            }
            const std::string scored = "Ended: scored game " + said.front() + "; practice ";
            std::string all = scored;
            for (std::size_t i = 1; i < said.size(); ++i) {
                all += (i == 1 ? "" : ", ") + said[i];
            }
            forms.push_back(all + ".");
            if (said.size() > 2) {
                forms.push_back(scored + std::to_string(said.size() - 2) + " more, last " +
                                said.back() + ".");
            }
        }
        return forms;
    }

    // The parts joined by two blanks, each in its longest form that lets the line fit, the parts
    // shortened in the order given. A line that fits in no form is cut with a mark.
    static std::string FirstThatFits(const std::vector<std::vector<std::string>>& parts, int width,
                                     const std::vector<std::size_t>& order) {
        std::vector<std::size_t> form(parts.size(), 0);
        const auto join = [&] {
            std::string line;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                line += (i == 0 ? "" : "  ") + parts[i][form[i]];
            }
            return line;
        };
        for (const std::size_t part : order) {
            while (TextWidth(join()) > width && form[part] + 1 < parts[part].size()) {
                ++form[part];
            }
        }
        return TextWidth(join()) <= width ? join() : Shorten(join(), width);
    }

    Ui& ui;
    ReplayedGame& replayed;
    bool paused = true;      // a replay starts on its first turn, for the watcher to start it
    bool keysShown = false;  // `?` was the last key: the bar lists every key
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
