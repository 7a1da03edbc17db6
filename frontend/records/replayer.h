// Replayer: plays a recording back through the twelve exports in a scratch game directory, one
// entry at a time, comparing every save and checkpoint with the recorded digest; and the
// headless verification of a recording file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/forwarding_core.h"
#include "frontend/records/recording.h"
#include "frontend/records/scratch_game.h"

// What playing one entry did.
struct ReplayStep {
    RecordingEntry::Kind kind = RecordingEntry::Kind::Command;
    int result = 0;         // ProcessTurn's answer, for a command
    bool compared = false;  // a save or checkpoint: the game's digest was compared
    bool matched = true;    // ...and it was the recorded one
    int turn = 0;           // the turn the recording gives a compared entry
    std::string recorded;   // the recorded digest of a compared entry
    std::string replayed;   // the digest the replay made
    std::string error;      // the replay cannot go on (a library that does not load...)
};

// The settings a recording's games start from.
GameSettings SettingsOf(const RecordingHeader& header);

class Replayer : private ForwardingCore {
public:
    // The scratch game holds the library and content to replay with (LayOut has run).
    Replayer(Recording recording, const ScratchGame& game, LibraryOpener open);

    // Opens the library with the recording's settings and sets up its game.
    bool Start(std::string& error);
    bool AtEnd() const { return next >= recording.entries.size(); }
    // Plays the next entry (Start has run, AtEnd is false).
    ReplayStep Step();
    // The entry Step plays next (AtEnd is false).
    const RecordingEntry& Upcoming() const { return recording.entries[next]; }
    // The line of the recording file the next entry stands on.
    int NextLine() const;

    // The library in use, as one object over the libraries each load opens anew.
    CoreApi& Core() { return *this; }
    const Recording& Played() const { return recording; }
    int Checked() const { return checked; }

private:
    CoreApi& Target() const override { return *core; }
    bool Open(std::string& error);
    std::filesystem::path FileFor(const std::string& saveName);
    ReplayStep Compare(const RecordingEntry& entry, const std::filesystem::path& file);

    Recording recording;
    const ScratchGame& game;
    LibraryOpener open;
    std::unique_ptr<CoreApi> core;
    std::size_t next = 0;
    int checked = 0;
    std::map<std::string, std::filesystem::path> saveFiles;
};

// The outcome of a headless verification, as the exit status of drova --replay --verify.
inline constexpr int kVerifyMatches = 0;
inline constexpr int kVerifyDiffers = 1;
inline constexpr int kVerifyUnusable = 3;

struct VerifyReport {
    int status = kVerifyMatches;
    std::vector<std::string> lines;  // what to tell, the first line the verdict
};

// Plays the recording file with the library and content files given, and says whether every
// save and checkpoint came out as recorded.
VerifyReport VerifyRecording(const std::filesystem::path& recordingFile,
                             const std::filesystem::path& library,
                             const std::filesystem::path& cfgFolder, const LibraryOpener& open);
