// The recording of a game (NAME.drovarec): a header, then one line per command in the order
// given, with the saves, loads and checkpoints between them, and the game's state where each
// session of play ended. One writer (the Format functions,
// also used line by line while a game is recorded) and one reader (ReadRecording).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kRecordingExtension = ".drovarec";
// Format 2 gives the end line the game's digest, so that a game of any length is verified.
inline constexpr int kRecordingFormat = 2;
// A checkpoint is written after every this many turns.
inline constexpr int kCheckpointTurns = 50;

// What a game was started from: replayed with the same settings and content it is the same game.
struct RecordingHeader {
    int format = kRecordingFormat;
    std::int64_t seed = 0;
    std::string player;     // the "UserTemplate" setting
    std::int32_t grid = 0;  // the "GridSize" setting
    std::string logLimit;   // the "EventLogLimit" setting as written ("" when not set)
    std::string content;    // ContentDigest of data/cfg
    std::string library;    // the version of the library the game was played with

    bool operator==(const RecordingHeader&) const = default;
};

struct RecordingEntry {
    enum class Kind {
        Command,   // text: what was passed to ProcessTurn
        Save,      // name: the save it wrote; turn and digest: the game saved
        Load,      // name: the save it loaded (one the recording saved before)
        Check,     // turn and digest: a checkpoint
        End,       // the front end closed the recording (turn and digest: the game as it was
                   // then); only a load may follow
        Practice,  // the game loaded just before is a practice game from here on (a line that
                   // recordings of format 2 may hold or lack, so older ones read as they are)
    };
    Kind kind = Kind::Command;
    std::string text;
    std::string name;
    int turn = 0;
    std::string digest;

    bool operator==(const RecordingEntry&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordingEntry> entries;

    bool operator==(const Recording&) const = default;
};

RecordingEntry RecordedCommand(std::string text);
RecordingEntry RecordedSave(std::string name, int turn, std::string digest);
RecordingEntry RecordedLoad(std::string name);
RecordingEntry RecordedCheck(int turn, std::string digest);
RecordingEntry RecordedEnd(int turn, std::string digest);
RecordingEntry RecordedPractice();
// Whether the recording's game was played as practice from some point on.
bool HoldsPractice(const Recording& recording);

// The header's lines and one entry's line, each with its line end.
std::string FormatHeader(const RecordingHeader& header);
std::string FormatEntry(const RecordingEntry& entry);
std::string FormatRecording(const Recording& recording);

// Why a text is not a recording that can be played back, with the line it was found on.
struct RecordingProblem {
    enum class Kind {
        NotARecording,  // the first line is not a recording's
        OtherFormat,    // a recording of a format version this program does not read
        Damaged,        // a line that no writer makes, or entries in an impossible order
        Truncated,      // a last line without its line end, or no end line
    };
    Kind kind = Kind::Damaged;
    int line = 0;
    std::string what;
};

// Whether a header value can be written as a line of its own: no control characters.
bool IsHeaderValue(const std::string& value);

// Reads a whole recording. A recording that lacks only its end line (a game whose front end
// stopped without closing it) is read with problem set to Truncated; every other problem gives
// nothing.
std::optional<Recording> ReadRecording(const std::string& text, RecordingProblem& problem,
                                       bool& complete);
std::string DescribeProblem(const RecordingProblem& problem);
// Reads a recording file as ReadRecording reads its text; when it gives nothing, why says what
// is wrong ("the file cannot be read", or DescribeProblem's words).
std::optional<Recording> ReadRecordingFile(const std::filesystem::path& file,
                                           RecordingProblem& problem, bool& complete,
                                           std::string& why);
