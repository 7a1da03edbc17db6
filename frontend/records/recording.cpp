// The recording format: its writer and its reader.
#include "frontend/records/recording.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>

#include "frontend/records/digest.h"

namespace {

// Turns a recorded game into lines of text and back. The writer puts out a header of fixed lines
// and then one line per entry: commands stand bare, other entries begin with a colon word, and a
// command that could be taken for something else is escaped. ReadRecording gives the text to a
// Reader, which takes it line by line, remembers the names saved so far and stops at the first
// damage it meets. A missing end is the exception: the recording is still returned, with the
// problem filled in beside it. Writer and reader share the constants below, so a change to one
// side of the format needs the other side too.
constexpr std::string_view kMagic = "drova-recording ";
// The colon words below must all begin with this character, because ReadEntry looks at it before
// it tries any of them. The blank that ends most of them parts the word from its fields; the
// practice mark has no fields and is compared as a whole line.
constexpr char kMeta = ':';
constexpr char kEscape = '\\';
constexpr std::string_view kSave = ":save ";
constexpr std::string_view kLoad = ":load ";
constexpr std::string_view kCheck = ":check ";
constexpr std::string_view kEnd = ":end ";
constexpr std::string_view kPractice = ":practice";

// The header's keys, in the order they are written.
constexpr const char* kHeaderKeys[] = {"seed", "player", "grid", "loglimit", "content", "library"};

// An empty command would give an empty line, which ReadEntry refuses; a leading colon or backslash
// would be read as another sort of line; a line end would split the command in two. A backslash
// further in needs no escape, since a line that does not begin with one is read as it stands.
bool NeedsEscape(const std::string& text) {
    return text.empty() || text.front() == kMeta || text.front() == kEscape ||
           text.find_first_of("\r\n") != std::string::npos;
}

// The leading backslash marks the whole line as escaped, so every backslash of the text itself has
// to be doubled. The command ":save" becomes "\:save", and an empty command becomes a lone "\".
std::string Escaped(const std::string& text) {
    std::string line(1, kEscape);
    for (const char c : text) {
        if (c == kEscape) {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

// Undoes Escaped. It starts at index 1 because the first character is only the mark, so a lone "\"
// gives the empty command back. An escape that Escaped never writes gives nothing, which ReadEntry
// reports as damage.
std::optional<std::string> Unescaped(std::string_view line) {
    std::string text;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != kEscape) {
            text += line[i];
            continue;
        }
        // Steps on to the letter after the backslash; a line that stops right there has an escape
        // without its letter.
        if (++i == line.size()) {
            return std::nullopt;
        }
        switch (line[i]) {
            case '\\':
                text += '\\';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return text;
}

// The whole text has to be the number: "12x", " 12", "+12" and an empty text give nothing, and so
// does a value too large for the type. A minus sign is accepted for signed types, so callers check
// the range themselves.
template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
    Number value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Splits off the first blank-separated word of text.
std::string_view TakeWord(std::string_view& text) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // Without a blank the word is all of the text and nothing is left. That case needs its own
    // branch, because npos + 1 wraps round to 0 and would hand back the whole text again.
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    return word;
}

// Serves one Read of one text. It keeps references to the text and the problem, and its current
// line is a view into that text, so both must outlive it.
class Reader {
public:
    Reader(const std::string& text, RecordingProblem& problem) : text(text), problem(problem) {}

    // Sets complete only when it gives a recording; on failure the caller's value stands, which is
    // why ReadRecording clears it first.
    std::optional<Recording> Read(bool& complete) {
        Recording recording;
        if (!ReadHeader(recording.header)) {
            return std::nullopt;
        }
        bool ended = false;
        while (NextLine()) {
            std::optional<RecordingEntry> entry = ReadEntry(line);
            if (!entry) {
                return std::nullopt;
            }
            // Only the entry just before counts here: a load after an end line opens another
            // session, and the entries after that load are free again. The sequence end, load,
            // command, end is therefore accepted, while end, command is not.
            if (ended && entry->kind != RecordingEntry::Kind::Load) {
                return Fail("after the end of a session only a load can follow");
            }
            if (entry->kind == RecordingEntry::Kind::Save) {
                // Noted before the load check and before the entry is moved into the list. Saving
                // the same name twice leaves the set as it was.
                saved.insert(entry->name);
            }
            if (entry->kind == RecordingEntry::Kind::Load && saved.count(entry->name) == 0) {
                return Fail("a load of \"" + entry->name + "\", which the recording never saved");
            }
            // An empty list counts as if an end came before, so a practice mark as the very first
            // entry is refused like one after a command.
            const RecordingEntry::Kind previous = recording.entries.empty()
                                                      ? RecordingEntry::Kind::End
                                                      : recording.entries.back().kind;
            if (entry->kind == RecordingEntry::Kind::Practice &&
                previous != RecordingEntry::Kind::Load) {
                return Fail("a practice mark that does not follow a load");
            }
            ended = entry->kind == RecordingEntry::Kind::End;
            recording.entries.push_back(std::move(*entry));
        }
        // Both conditions are needed: a whole end line followed by a piece of another line is
        // still not complete. An end line that lacks only its own line end counts as cut short as
        // well.
        complete = ended && !cutShort;
        if (!complete) {
            problem = {RecordingProblem::Kind::Truncated, lineNumber,
                       cutShort ? "the last line is cut short" : "the recording has no end line"};
        }
        return recording;
    }

private:
    // The next line without its line end; false at the end of the text. A last line without a
    // line end is a line cut short: it is not read.
    bool NextLine() {
        if (position >= text.size()) {
            return false;
        }
        // A text cut inside the header also ends here, but ReadHeader then reports it as
        // NotARecording or Damaged, not as Truncated.
        const std::size_t end = text.find('\n', position);
        if (end == std::string::npos) {
            cutShort = true;
            position = text.size();
            return false;
        }
        line = std::string_view(text).substr(position, end - position);
        // Lets a text with "\r\n" line ends read the same. No command loses a character by it,
        // since the writer escapes a "\r" that belongs to the command.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        position = end + 1;
        ++lineNumber;
        return true;
    }

    // Returns nullopt so that a method giving any optional can fail in one statement; ReadHeader,
    // which gives a bool, ignores the result. The line number is that of the last whole line
    // taken, or 0 when there was none.
    std::nullopt_t Fail(std::string what,
                        RecordingProblem::Kind kind = RecordingProblem::Kind::Damaged) {
        problem = {kind, lineNumber, std::move(what)};
        return std::nullopt;
    }

    bool ReadHeader(RecordingHeader& header) {
        if (!NextLine() || !line.starts_with(kMagic)) {
            Fail("it does not begin with \"drova-recording\"",
                 RecordingProblem::Kind::NotARecording);
            return false;
        }
        const std::optional<int> format = NumberOf<int>(line.substr(kMagic.size()));
        if (!format) {
            Fail("the format version is not a number");
            return false;
        }
        // Checked before any key is read, so that a version with other header lines is reported as
        // another format and not as damage.
        if (*format != kRecordingFormat) {
            Fail("it is of format version " + std::to_string(*format) + ", this program reads " +
                     std::to_string(kRecordingFormat),
                 RecordingProblem::Kind::OtherFormat);
            return false;
        }
        header.format = *format;
        std::string values[std::size(kHeaderKeys)];
        for (std::size_t i = 0; i < std::size(kHeaderKeys); ++i) {
            // The blank is part of the key, so an empty value is still written with it: "loglimit
            // " reads as an empty setting, while "loglimit" without the blank is refused.
            const std::string key = std::string(kHeaderKeys[i]) + " ";
            if (!NextLine() || !line.starts_with(key)) {
                Fail("the header lacks its \"" + std::string(kHeaderKeys[i]) + "\" line");
                return false;
            }
            values[i] = std::string(line.substr(key.size()));
            if (!IsHeaderValue(values[i])) {
                Fail("the header's \"" + std::string(kHeaderKeys[i]) +
                     "\" line holds a control character");
                return false;
            }
        }
        // The indexes follow the order of kHeaderKeys: 0 is the seed, 2 the grid, 4 the content
        // digest. Reordering the keys means changing them here and in the assignments below.
        const std::optional<std::int64_t> seed = NumberOf<std::int64_t>(values[0]);
        const std::optional<std::int32_t> grid = NumberOf<std::int32_t>(values[2]);
        if (!seed || *seed < 1 || !grid || !IsDigestText(values[4])) {
            Fail("the header's seed, grid or content digest is not valid");
            return false;
        }
        header.seed = *seed;
        header.player = values[1];
        header.grid = *grid;
        header.logLimit = values[3];
        header.content = values[4];
        header.library = values[5];
        return true;
    }

    // The first character decides: a backslash is an escaped command, anything but a colon is a
    // bare command, and only then are the colon words tried.
    std::optional<RecordingEntry> ReadEntry(std::string_view text) {
        if (text.empty()) {
            return Fail("an empty line");
        }
        if (text.front() == kEscape) {
            std::optional<std::string> command = Unescaped(text);
            if (!command) {
                return Fail("a command with a broken escape");
            }
            return RecordedCommand(std::move(*command));
        }
        if (text.front() != kMeta) {
            return RecordedCommand(std::string(text));
        }
        if (text == kPractice) {
            return RecordedPractice();
        }
        // The name is all that follows, blanks included. A load without a name fails this test and
        // ends up as an unknown line.
        if (text.starts_with(kLoad) && text.size() > kLoad.size()) {
            return RecordedLoad(std::string(text.substr(kLoad.size())));
        }
        const bool save = text.starts_with(kSave);
        const bool end = text.starts_with(kEnd);
        if (!save && !end && !text.starts_with(kCheck)) {
            return Fail("an unknown line \"" + std::string(text.substr(0, 40)) + "\"");
        }
        std::string_view rest = text.substr(save  ? kSave.size()
                                            : end ? kEnd.size()
                                                  : kCheck.size());
        const std::optional<int> turn = NumberOf<int>(TakeWord(rest));
        // In a save line the name follows the digest, so the digest is one word and the rest is
        // the name: ":save 12 D my game" gives turn 12, digest D and the name "my game". In the
        // other two the digest must fill the rest, so extra text there makes it invalid.
        const std::string_view digest = save ? TakeWord(rest) : rest;
        if (!turn || *turn < 0 || !IsDigestText(digest) || (save && rest.empty())) {
            return Fail(std::string(save  ? "a save"
                                    : end ? "an end"
                                          : "a checkpoint") +
                        " line that does not read");
        }
        if (save) {
            return RecordedSave(std::string(rest), *turn, std::string(digest));
        }
        return end ? RecordedEnd(*turn, std::string(digest))
                   : RecordedCheck(*turn, std::string(digest));
    }

    const std::string& text;
    RecordingProblem& problem;
    std::size_t position = 0;
    int lineNumber = 0;
    bool cutShort = false;
    // A view into text without its line end, valid until the next call of NextLine replaces it.
    std::string_view line;
    std::set<std::string> saved;
};

}  // namespace

// The kind is left at its default, so this relies on RecordingEntry starting out as Command.
RecordingEntry RecordedCommand(std::string text) {
    RecordingEntry entry;
    entry.text = std::move(text);
    return entry;
}

// Fields that a kind does not use keep their defaults here and in the functions below, so that an
// entry read back compares equal to the one written.
RecordingEntry RecordedSave(std::string name, int turn, std::string digest) {
    RecordingEntry entry;
    entry.kind = RecordingEntry::Kind::Save;
    entry.name = std::move(name);
    entry.turn = turn;
    entry.digest = std::move(digest);
    return entry;
}

RecordingEntry RecordedLoad(std::string name) {
    RecordingEntry entry;
    entry.kind = RecordingEntry::Kind::Load;
    entry.name = std::move(name);
    return entry;
}

RecordingEntry RecordedCheck(int turn, std::string digest) {
    RecordingEntry entry;
    entry.kind = RecordingEntry::Kind::Check;
    entry.turn = turn;
    entry.digest = std::move(digest);
    return entry;
}

RecordingEntry RecordedEnd(int turn, std::string digest) {
    RecordingEntry entry;
    entry.kind = RecordingEntry::Kind::End;
    entry.turn = turn;
    entry.digest = std::move(digest);
    return entry;
}

RecordingEntry RecordedPractice() {
    RecordingEntry entry;
    entry.kind = RecordingEntry::Kind::Practice;
    return entry;
}

bool HoldsPractice(const Recording& recording) {
    return std::any_of(
        recording.entries.begin(), recording.entries.end(),
        [](const RecordingEntry& entry) { return entry.kind == RecordingEntry::Kind::Practice; });
}

bool IsHeaderValue(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Plain char may be signed; without the cast the bytes of non-ASCII text could be negative
        // and would count as below 0x20.
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7f;
    });
}

// The keys are spelled out here and must match kHeaderKeys in spelling and order, or ReadHeader
// refuses the result. Values go in as they are, so they have to pass IsHeaderValue beforehand: a
// line end in one would shift all the lines after it.
std::string FormatHeader(const RecordingHeader& header) {
    return std::string(kMagic) + std::to_string(header.format) + "\n" + "seed " +
           std::to_string(header.seed) + "\n" + "player " + header.player + "\n" + "grid " +
           std::to_string(header.grid) + "\n" + "loglimit " + header.logLimit + "\n" + "content " +
           header.content + "\n" + "library " + header.library + "\n";
}

std::string FormatEntry(const RecordingEntry& entry) {
    switch (entry.kind) {
        case RecordingEntry::Kind::Command:
            return (NeedsEscape(entry.text) ? Escaped(entry.text) : entry.text) + "\n";
        case RecordingEntry::Kind::Save:
            // The name comes last because it may hold blanks, while turn and digest are single
            // words.
            return std::string(kSave) + std::to_string(entry.turn) + " " + entry.digest + " " +
                   entry.name + "\n";
        case RecordingEntry::Kind::Load:
            return std::string(kLoad) + entry.name + "\n";
        case RecordingEntry::Kind::Check:
            return std::string(kCheck) + std::to_string(entry.turn) + " " + entry.digest + "\n";
        case RecordingEntry::Kind::End:
            return std::string(kEnd) + std::to_string(entry.turn) + " " + entry.digest + "\n";
        case RecordingEntry::Kind::Practice:
            return std::string(kPractice) + "\n";
    }
    return "";
}

// Gives the same text as writing FormatHeader once and then FormatEntry for each entry as it
// happens.
std::string FormatRecording(const Recording& recording) {
    std::string text = FormatHeader(recording.header);
    for (const RecordingEntry& entry : recording.entries) {
        text += FormatEntry(entry);
    }
    return text;
}

std::optional<Recording> ReadRecording(const std::string& text, RecordingProblem& problem,
                                       bool& complete) {
    complete = false;
    return Reader(text, problem).Read(complete);
}

// The line number is told only for damage and truncation; the other two kinds concern the first
// line alone.
std::string DescribeProblem(const RecordingProblem& problem) {
    switch (problem.kind) {
        case RecordingProblem::Kind::NotARecording:
            return "not a recording: " + problem.what;
        case RecordingProblem::Kind::OtherFormat:
            return "a recording this program cannot read: " + problem.what;
        case RecordingProblem::Kind::Damaged:
            return "a damaged recording: line " + std::to_string(problem.line) + ": " +
                   problem.what;
        case RecordingProblem::Kind::Truncated:
            return "a truncated recording: " + problem.what + " (after line " +
                   std::to_string(problem.line) + "), so the game may go on beyond it";
    }
    return problem.what;
}

std::optional<Recording> ReadRecordingFile(const std::filesystem::path& file,
                                           RecordingProblem& problem, bool& complete,
                                           std::string& why) {
    std::string text;
    // In this case problem is left untouched, so why is the only explanation the caller gets.
    if (!ReadWholeFile(file, text)) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    std::optional<Recording> recording = ReadRecording(text, problem, complete);
    // A truncated recording is still a result: why stays as it was, and problem and complete tell
    // of the missing end.
    if (!recording) {
        why = DescribeProblem(problem);
    }
    return recording;
}
