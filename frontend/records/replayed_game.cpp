// ReplayedGame: the replayer's entries grouped into turns, followed as the front end follows a
// game it plays.
#include "frontend/records/replayed_game.h"

#include <system_error>
#include <utility>

#include "DrovaCore.h"
#include "frontend/model/death_report.h"
#include "frontend/model/session.h"

namespace fs = std::filesystem;

// Plays a recording back in steps of one turn and keeps the view and progress a screen needs at
// each stop. Start comes first, then NextTurn until Finished; the Replayer makes the calls,
// Refresh fetches the zone the library then shows, and the GameWatch follows the game from it. A
// problem, once set, counts as finished and stops the replay. Loads divide the recording into
// games, and their marks decide which endings Ending and Endings tell.
ReplayedGame::ReplayedGame(Recording recording, bool complete, const ScratchGame& game,
                           LibraryOpener open)
    : replayer(std::move(recording), game, std::move(open)), game(game), complete(complete) {}

bool ReplayedGame::Start(std::string& error) {
    if (!replayer.Start(error)) {
        return false;
    }
    if (!Refresh()) {
        error = problem;
        return false;
    }
    watch.Begin(zone, FloorOfGrid(replayer.Played().header.grid));
    return true;
}

// Has the library write its zone document and reads that back. The old zone is replaced only after
// a good read, so a failure leaves the last view in place and sets problem, which ends the replay.
bool ReplayedGame::Refresh() {
    CoreApi& core = replayer.Core();
    if (core.GenZoneInfo() != 0) {
        problem = "the library could not write the zone document";
        return false;
    }
    std::optional<Zone> read = LoadZone(core.GameDirectory() / DROVACORE_ZONE_INFO_FILE, problem);
    if (!read) {
        return false;
    }
    zone = std::move(*read);
    return true;
}

fs::path ReplayedGame::NoteFor(const std::string& saveName) {
    const auto found = notes.find(saveName);
    if (found != notes.end()) {
        return found->second;
    }
    // Recorded names are never used as paths: each gets a note of the scratch game's own.
    const fs::path file = game.Directory() / "data/tmp/replay-notes" /
                          ("save-" + std::to_string(notes.size() + 1) + ".sav");
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    return notes.emplace(saveName, file).first->second;
}

namespace {

// How the scored game stood when a load replaced it: its end, or the turn it was left on.
std::string ScoredGameLine(const Progress& progress, int turn) {
    return progress.End() == Ending::None ? "Left on turn " + std::to_string(turn)
                                          : EndingLine(progress, turn);
}

}  // namespace

bool ReplayedGame::TakePracticeMark() {
    // Finished is tested first, since at the end there is no upcoming entry to look at.
    if (Finished() || replayer.Upcoming().kind != RecordingEntry::Kind::Practice) {
        return false;
    }
    replayer.Step();
    // Has to come before MarkPractice. leftScoredGame was taken before the load replaced the game,
    // so it still tells of the scored game although the watch already follows the loaded one.
    if (!watch.Practice()) {
        scoredEnding = leftScoredGame;
    }
    watch.MarkPractice();
    return true;
}

void ReplayedGame::NextTurn() {
    while (!Finished()) {
        // Copied before the step, because afterwards Upcoming tells of the entry that follows.
        const RecordingEntry entry = replayer.Upcoming();
        const ReplayStep step = replayer.Step();
        if (entry.kind == RecordingEntry::Kind::Practice) {
            watch.MarkPractice();  // a mark that follows no load of this replay
            continue;
        }
        if (!step.error.empty()) {
            problem = step.error;
            return;
        }
        // Entries that are compared with the recording run no turn, so the loop goes on after a
        // match; a difference stops the replay for good.
        if (step.compared) {
            if (!step.matched) {
                problem = "turn " + std::to_string(step.turn) + " differs: recorded " +
                          step.recorded + ", replayed " + step.replayed;
                return;
            }
            ++matched;
            if (entry.kind == RecordingEntry::Kind::Save) {
                savedTurns[entry.name] = entry.turn;
                watch.Saved(NoteFor(entry.name));
            }
            continue;
        }
        if (entry.kind == RecordingEntry::Kind::Load) {
            // This and the line below must be read before watch.Loaded, which puts the loaded game
            // in place of the one they describe.
            const bool wasPractice = watch.Practice();
            const std::string left = ScoredGameLine(watch.GameProgress(), watch.Turn());
            if (!wasPractice) {
                leftScoredGame = left;
            }
            // When this fails, problem is set, so TakePracticeMark finds the replay finished and
            // takes nothing.
            if (Refresh()) {
                const fs::path note = NoteFor(entry.name);
                watch.Loaded(zone, savedTurns[entry.name], &note);
            }
            // A load marked practice begins another practice game; one without the mark goes
            // on with the game it continues.
            if (TakePracticeMark() && wasPractice) {
                practiceEndings.push_back(left);
            }
            return;
        }
        // The view before the command is needed beside the new one, both to tell whether a turn
        // ran and for the watch to follow what changed.
        const Zone before = zone;
        if (!Refresh()) {
            return;
        }
        // The recording holds every call the front end made, the wait that ends a climb's turn
        // among them, so the library's own answers tell the turns.
        const bool turnRan = TurnRan(step.result, before, zone, RunsATurn(entry.text));
        const bool wasOver = watch.GameProgress().End() != Ending::None;
        zone = watch.Played(before, std::move(zone), turnRan);
        // Also stops when a command ended the game without running a turn. Once the game is over,
        // further commands that run no turn are passed over within the same call.
        if (turnRan || (!wasOver && watch.GameProgress().End() != Ending::None)) {
            return;
        }
    }
}

std::vector<std::string> ReplayedGame::Endings() const {
    if (!Finished()) {
        return {};
    }
    // A scored game followed by two practice games gives three lines: its own, that of the first
    // practice game, which a later load replaced, and that of the game the watch holds now.
    std::vector<std::string> endings;
    if (!scoredEnding.empty()) {
        endings.push_back(scoredEnding);
        endings.insert(endings.end(), practiceEndings.begin(), practiceEndings.end());
    }
    endings.push_back(EndingLine(watch.GameProgress(), watch.Turn()));
    return endings;
}

std::vector<std::string> ReplayedGame::Ending() const {
    const Progress& progress = watch.GameProgress();
    const int turn = watch.Turn();
    if (!Finished()) {
        return {};
    }
    std::vector<std::string> lines;
    if (!scoredEnding.empty()) {
        lines.push_back("The scored game: " + scoredEnding + ".");
        lines.push_back("Practice games followed (never scored); the last one:");
    }
    if (!problem.empty()) {
        lines.push_back("The replay stopped at turn " + std::to_string(turn) + ": " + problem +
                        ".");
    } else if (progress.End() == Ending::None) {
        lines.push_back(complete ? "The recording ends at turn " + std::to_string(turn) +
                                       " with the game still going on: it was left, not ended."
                                 : "The recording stops at turn " + std::to_string(turn) +
                                       " without its end line: its game was still being played.");
    }
    // Not an else of the above: a replay that stopped on a problem after the game had ended gives
    // both the reason and the report.
    if (progress.End() != Ending::None) {
        std::vector<std::string> report = DeathReport(zone, turn, &progress);
        lines.insert(lines.end(), report.begin(), report.end());
    }
    return lines;
}
