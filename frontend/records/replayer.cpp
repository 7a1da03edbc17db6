// Replayer: the entries played in order, loads on a library opened anew; the verification.
#include "frontend/records/replayer.h"

#include <optional>
#include <utility>

#include "DrovaCore.h"
#include "frontend/core/interruption.h"
#include "frontend/model/words.h"
#include "frontend/records/digest.h"

namespace fs = std::filesystem;

namespace {

// Plays a recording through the game library in a scratch directory and compares the digests it
// makes with the recorded ones. Start notes the last load of each save name and opens the library;
// each Step then consumes one entry, and a Load entry replaces the library instance. Save entries
// leave files that later Load entries read, so saveFiles and lastLoads together decide how long a
// file is kept. VerifyRecording drives this loop from the recording file to a report and stops at
// the first difference.
constexpr const char* kCheckpointFile = "data/tmp/checkpoint.sav";

}  // namespace

// The initializer is positional: its order has to follow the fields of GameSettings.
GameSettings SettingsOf(const RecordingHeader& header) {
    return {header.seed, header.player, header.grid, header.logLimit};
}

// The scratch game is held by reference, so it has to outlive the replayer.
Replayer::Replayer(Recording recording, const ScratchGame& game, LibraryOpener open)
    : recording(std::move(recording)), game(game), open(std::move(open)) {}

// After a false return core is empty, and Step and Target dereference it, so no further entry may
// be played.
bool Replayer::Open(std::string& error) {
    core.reset();  // unloaded first, so that the next instance starts afresh
    core = game.Open(open, SettingsOf(recording.header), error);
    if (!core) {
        return false;
    }
    core->Setup();
    return true;
}

bool Replayer::Start(std::string& error) {
    next = 0;
    checked = 0;
    saveFiles.clear();
    lastLoads.clear();
    for (std::size_t i = 0; i < recording.entries.size(); ++i) {
        if (recording.entries[i].kind == RecordingEntry::Kind::Load) {
            // A later load overwrites an earlier one, which leaves the index of the last load of
            // each name.
            lastLoads[recording.entries[i].name] = i;
        }
    }
    return Open(error);
}

// With saves of one name at entries 0 and 2 and loads at 1 and 3, the last load is 3: the file is
// kept after entries 0, 1 and 2, and removed after 3, because 3 > 3 is false.
void Replayer::ForgetUnlessLoadedAfter(const std::string& saveName, std::size_t index) {
    const auto load = lastLoads.find(saveName);
    if (load != lastLoads.end() && load->second > index) {
        return;
    }
    const auto found = saveFiles.find(saveName);
    if (found != saveFiles.end()) {
        std::error_code ignored;
        fs::remove(found->second, ignored);
        saveFiles.erase(found);
    }
}

int Replayer::NextLine() const {
    constexpr int kHeaderLines = 7;
    return kHeaderLines + 1 + static_cast<int>(next);
}

// A name keeps its path until ForgetUnlessLoadedAfter drops it, which is how a load finds what the
// save wrote. A name seen again after that gets a new number.
fs::path Replayer::FileFor(const std::string& saveName) {
    const auto found = saveFiles.find(saveName);
    if (found != saveFiles.end()) {
        return found->second;
    }
    // Recorded names are never used as paths: each gets a file of the scratch game.
    fs::path file = game.Directory() / "data/Games" / ("replay-" + std::to_string(++made) + ".sav");
    fs::create_directories(file.parent_path());
    saveFiles.emplace(saveName, file);
    return file;
}

ReplayStep Replayer::Compare(const RecordingEntry& entry, const fs::path& file) {
    ReplayStep step;
    step.kind = entry.kind;
    step.turn = entry.turn;
    step.recorded = entry.digest;
    step.compared = true;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    step.replayed = GameDigest(*core, file);
    step.matched = step.replayed == step.recorded;
    // Counts mismatches as well; VerifyRecording can still call the count matches because it
    // returns at the first mismatch.
    ++checked;
    return step;
}

ReplayStep Replayer::Step() {
    // The entry counts as consumed before it is played, so a failed step is not repeated by the
    // next call.
    const std::size_t index = next++;
    const RecordingEntry& entry = recording.entries[index];
    switch (entry.kind) {
        case RecordingEntry::Kind::Command: {
            // The step keeps its default kind, Command, and compared stays false: the result is
            // handed on, not checked against the recording.
            ReplayStep step;
            step.result = core->ProcessTurn(entry.text);
            return step;
        }
        case RecordingEntry::Kind::Save: {
            // A save no later load reads is compared and let go: a replay keeps one file per
            // name that a load still needs, however many saves the recording holds.
            ReplayStep step = Compare(entry, FileFor(entry.name));
            ForgetUnlessLoadedAfter(entry.name, index);
            return step;
        }
        case RecordingEntry::Kind::Check:
            // Checks and the end share one file. No Load entry reads it, since loads take their
            // paths from FileFor.
            return Compare(entry, game.Directory() / kCheckpointFile);
        case RecordingEntry::Kind::Load: {
            ReplayStep step;
            step.kind = entry.kind;
            const fs::path file = FileFor(entry.name);
            // Every load starts on a library loaded anew, as the recording front end does.
            if (!Open(step.error)) {
                return step;
            }
            if (core->LoadGame(file.string()) != 0) {
                step.error = "the save \"" + entry.name + "\" does not load in the replay";
            }
            ForgetUnlessLoadedAfter(entry.name, index);
            return step;
        }
        case RecordingEntry::Kind::End:
            return Compare(entry, game.Directory() / kCheckpointFile);
        case RecordingEntry::Kind::Practice:
            break;  // a mark for who watches: nothing to play
    }
    ReplayStep step;
    step.kind = entry.kind;
    return step;
}

namespace {

// Gives the likely cause of a difference: equal digests rule out the content files, unequal ones
// point to them.
std::string ContentVerdict(const std::string& recorded, const std::string& now) {
    if (recorded == now) {
        return "the content files are the recording's (" + now +
               "): the same content made a different game";
    }
    return "the content files changed since the recording (recorded " + recorded + ", now " + now +
           ")";
}

}  // namespace

// A difference found while playing gives kVerifyDiffers even if the recording is incomplete;
// completeness and the content digest are judged only after all entries have been played.
VerifyReport VerifyRecording(const fs::path& recordingFile, const fs::path& library,
                             const fs::path& cfgFolder, const LibraryOpener& open) {
    VerifyReport report;
    const std::string name = recordingFile.string();
    const auto unusable = [&](const std::string& why) {
        report.status = kVerifyUnusable;
        report.lines.insert(report.lines.begin(), name + ": " + why);
        return report;
    };
    RecordingProblem problem;
    bool complete = false;
    std::string why;
    // A recording can come back with complete still false; what was read is then played all the
    // same, and problem is reported at the end.
    std::optional<Recording> recording = ReadRecordingFile(recordingFile, problem, complete, why);
    if (!recording) {
        return unusable(why);
    }
    const std::string contentNow = ContentDigest(cfgFolder);
    // Copied here because the recording is moved into the replayer below, while the verdicts still
    // need the header.
    const RecordingHeader header = recording->header;

    // Declared before the replayer so that it is destroyed after it: the library instance is
    // released before its folder is removed.
    ScratchGame game("replay");
    std::string error;
    if (!game.LayOut(library, cfgFolder, error)) {
        return unusable(error);
    }
    Replayer replayer(std::move(*recording), game, open);
    if (!replayer.Start(error)) {
        return unusable(error);
    }
    int lastTurn = 0;
    std::optional<int> practice;  // the line of the first practice mark
    while (!replayer.AtEnd()) {
        // Looked at between entries, so a command under way is finished first.
        if (Interrupted()) {
            return unusable("the verification was interrupted");
        }
        const int line = replayer.NextLine();
        const ReplayStep step = replayer.Step();
        if (step.kind == RecordingEntry::Kind::Practice && !practice) {
            practice = line;
        }
        if (!step.error.empty()) {
            report.status = kVerifyDiffers;
            report.lines = {name + ": line " + std::to_string(line) + ": " + step.error,
                            "  " + ContentVerdict(header.content, contentNow)};
            return report;
        }
        if (!step.compared) {
            continue;
        }
        if (!step.matched) {
            report.status = kVerifyDiffers;
            report.lines = {name + ": turn " + std::to_string(step.turn) + " differs (line " +
                                std::to_string(line) + "): recorded " + step.recorded +
                                ", replayed " + step.replayed,
                            "  " + ContentVerdict(header.content, contentNow)};
            return report;
        }
        // Stays 0 when the recording has no save, check or end entry to compare.
        lastTurn = step.turn;
    }
    const std::string matched =
        Counted(replayer.Checked(), "checkpoint or save matches", "checkpoints and saves match") +
        ", the last at turn " + std::to_string(lastTurn);
    if (!complete) {
        return unusable(DescribeProblem(problem) + "; the " + matched);
    }
    // Matching digests are not enough: changed content still gives kVerifyDiffers, even though no
    // checkpoint showed it.
    if (header.content != contentNow) {
        report.status = kVerifyDiffers;
        report.lines = {name + ": " + matched + ", but " +
                        ContentVerdict(header.content, contentNow)};
        return report;
    }
    report.lines = {name + ": every checkpoint matches (" + matched + ")"};
    if (practice) {
        report.lines.push_back("  a practice game from line " + std::to_string(*practice) +
                               " on, kept out of the high scores");
    }
    return report;
}
