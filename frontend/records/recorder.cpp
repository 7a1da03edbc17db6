// RecordingCore: recording as the game is played; new games and loads on a fresh library.
#include "frontend/records/recorder.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "DrovaCore.h"
#include "frontend/model/own_files.h"
#include "frontend/model/save_files.h"
#include "frontend/model/session.h"
#include "frontend/model/settings_file.h"
#include "frontend/records/digest.h"
#include "frontend/records/replayer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckFile = "data/tmp/recording-check.sav";

std::string ReadText(const fs::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

std::string Setting(const std::string& settings, const char* key) {
    return ini::Value(settings, kSettingsSection, key).value_or("");
}

// Makes a new recording file for a game started now, Game-YYYYMMDD-HHMMSS.drovarec, with a number
// added when a game of the same second has one. The file is created exclusively, so two front
// ends starting games at once never share or truncate a recording; nothing when none can be made.
std::optional<fs::path> NewRecordingFile(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTime(now);
    char stamp[32] = "";
    (void)std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    constexpr int kMaxNumber = 10000;
    for (int number = 1; number <= kMaxNumber; ++number) {
        // Built by a stream: GCC 12's -O3 takes the joined texts for an overlapping copy.
        std::ostringstream name;
        name << "Game-" << stamp;
        if (number > 1) {
            name << "-" << number;
        }
        name << kRecordingExtension;
        fs::path file = folder / name.str();
        const Creation made = CreateNewFile(file);
        if (made == Creation::Made) {
            return file;
        }
        if (made == Creation::Failed) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Cuts a last line that lost its end (a front end stopped while writing it), so that what is
// appended starts a line of its own.
void CutPartialLine(const fs::path& file) {
    const std::string text = ReadText(file);
    const std::size_t end = text.find_last_of('\n');
    if (!text.empty() && text.back() != '\n') {
        std::error_code ignored;
        fs::resize_file(file, end == std::string::npos ? 0 : end + 1, ignored);
    }
}

struct FoundRecording {
    fs::path file;
    RecordingHeader header;
    int turn = 0;
};

// The recording that saved this save last: the newest recording of the folder whose last save
// of that name holds the digest of what the file holds now.
std::optional<FoundRecording> RecordingOf(const fs::path& folder, const std::string& name,
                                          const std::string& digest) {
    std::optional<FoundRecording> found;
    fs::file_time_type newest{};
    std::error_code error;
    for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
        if (item.path().extension() != kRecordingExtension || !item.is_regular_file(error)) {
            continue;
        }
        RecordingProblem problem;
        bool complete = false;
        const std::optional<Recording> recording =
            ReadRecording(ReadText(item.path()), problem, complete);
        if (!recording) {
            continue;
        }
        const RecordingEntry* last = nullptr;
        for (const RecordingEntry& entry : recording->entries) {
            if (entry.kind == RecordingEntry::Kind::Save && entry.name == name) {
                last = &entry;
            }
        }
        const fs::file_time_type written = item.last_write_time(error);
        if (last != nullptr && last->digest == digest && (!found || written > newest)) {
            found = FoundRecording{item.path(), recording->header, last->turn};
            newest = written;
        }
    }
    return found;
}

}  // namespace

std::int64_t DrawSeed() {
    std::random_device device;
    std::uniform_int_distribution<std::int64_t> seeds(1, kMaxSeed);
    return seeds(device);
}

RecordingCore::RecordingCore(std::unique_ptr<CoreApi> first, LibraryOpener open,
                             fs::path libraryFile, fs::path home)
    : core(std::move(first)),
      open(std::move(open)),
      libraryFile(std::move(libraryFile)),
      home(std::move(home)) {
    if (this->home.empty()) {
        this->home = core->GameDirectory();
    }
    enabled = Setting(ReadText(SettingsFile()), kRecordKey) != "0";
}

RecordingCore::~RecordingCore() {
    Finish();
}

fs::path RecordingCore::SettingsFile() const {
    return core->GameDirectory() / DROVACORE_SETTINGS_FILE;
}

fs::path RecordingCore::SaveFolder() {
    return SaveFolderOf(*core, home);
}

std::string RecordingCore::SaveName(const std::string& path) const {
    std::error_code error;
    const fs::path directory = fs::weakly_canonical(home, error);
    const fs::path file = fs::weakly_canonical(
        fs::absolute(path.empty() ? AutosaveFile(home) : fs::path(path), error), error);
    const fs::path relative = file.lexically_relative(directory);
    const bool inside = !relative.empty() && *relative.begin() != "..";
    return (inside ? relative : file).generic_string();
}

void RecordingCore::Unrecorded(std::string why) {
    Finish();
    notice = std::move(why);
}

std::optional<RecordingEntry> RecordingCore::EndOfSession() {
    if (!header || !out.is_open()) {
        return std::nullopt;
    }
    const fs::path check = core->GameDirectory() / kCheckFile;
    const std::string digest = GameDigest(*core, check);
    std::error_code ignored;
    fs::remove(check, ignored);
    return RecordedEnd(turn, digest);
}

void RecordingCore::Finish() {
    FinishWith(EndOfSession());
}

void RecordingCore::FinishWith(const std::optional<RecordingEntry>& end) {
    if (end) {
        Append(*end);
    }
    out.close();
    header.reset();
    file.clear();
}

void RecordingCore::Append(const RecordingEntry& entry) {
    if (!header) {
        return;
    }
    if (!out.is_open()) {
        const fs::path folder = SaveFolder();
        std::error_code error;
        fs::create_directories(folder, error);
        const std::optional<fs::path> made = NewRecordingFile(folder);
        if (!made) {
            header.reset();
            notice = "no recording file can be made in " + folder.string() +
                     ", so this game is not recorded";
            return;
        }
        file = *made;
        out.open(file, std::ios::binary | std::ios::app);
        out << FormatHeader(*header);
    }
    // Flushed line by line: what was played is kept also when the front end stops at once.
    out << FormatEntry(entry) << std::flush;
    justLoaded = entry.kind == RecordingEntry::Kind::Load;
}

std::optional<std::int64_t> RecordingCore::GameSeed() const {
    return seed ? seed : ReadSeed(SettingsFile());
}

void RecordingCore::MarkPractice() {
    // The mark belongs to the load it follows; a game that is not recorded gets none.
    if (header && justLoaded) {
        Append(RecordedPractice());
    }
}

bool RecordingCore::StartGame(const GameSettings& settings, bool reload,
                              const std::optional<std::string>& loadPath) {
    const fs::path settingsFile = SettingsFile();
    const std::string kept = ReadText(settingsFile);
    std::string played =
        ini::WithValue(kept, kSettingsSection, kSeedKey, std::to_string(settings.seed));
    played = ini::WithValue(played, kSettingsSection, "UserTemplate", settings.player);
    played = ini::WithValue(played, kSettingsSection, "GridSize", std::to_string(settings.grid));
    played = settings.logLimit.empty()
                 ? ini::WithoutKey(played, kSettingsSection, "EventLogLimit")
                 : ini::WithValue(played, kSettingsSection, "EventLogLimit", settings.logLimit);
    if (!WriteText(settingsFile, played)) {
        WriteText(settingsFile, kept);
        return false;
    }
    if (reload) {
        core.reset();  // unloaded first, so that the next instance starts afresh
        std::string error;
        core = open(libraryFile, error);
        if (!core) {
            WriteText(settingsFile, kept);
            throw std::runtime_error(error);
        }
    }
    core->Setup();
    fresh = false;
    const bool loaded = !loadPath || core->LoadGame(*loadPath) == 0;
    WriteText(settingsFile, kept);
    return loaded;
}

std::int32_t RecordingCore::GenZoneInfo() {
    if (zoneWritten) {
        return 0;
    }
    const std::int32_t written = core->GenZoneInfo();
    zoneWritten = written == 0;
    return written;
}

std::int32_t RecordingCore::ResetGame() {
    zoneWritten = false;
    return core->ResetGame();
}

std::int32_t RecordingCore::SetSetting(std::int32_t gridSize, const std::string& userTemplate) {
    zoneWritten = false;
    return core->SetSetting(gridSize, userTemplate);
}

std::int32_t RecordingCore::Setup() {
    zoneWritten = false;
    if (!enabled || !fresh) {
        fresh = false;
        return core->Setup();
    }
    return NewGame();
}

std::int32_t RecordingCore::UnrecordedNewGame(const std::string& why) {
    notice = why + ", so this game is not recorded";
    if (fresh) {
        fresh = false;
        return core->Setup();
    }
    return core->NewGame();
}

std::int32_t RecordingCore::SetupAfresh() {
    core.reset();  // unloaded first, so that the next instance starts afresh
    std::string error;
    core = open(libraryFile, error);
    if (!core) {
        throw std::runtime_error(error);
    }
    return core->Setup();
}

std::int32_t RecordingCore::NewGame() {
    zoneWritten = false;
    if (!enabled) {
        // A seed builds the same world for every game of the run, as it does for a recorded
        // game: the library's own new game would go on with what the games before it drew.
        return ReadSeed(SettingsFile()) ? SetupAfresh() : core->NewGame();
    }
    Finish();
    notice.clear();
    seed.reset();
    const std::string settings = ReadText(SettingsFile());
    RecordingHeader started;
    started.seed = ReadSeed(SettingsFile()).value_or(DrawSeed());
    started.player = Setting(settings, "UserTemplate");
    started.grid = core->GetSetting(nullptr);
    started.logLimit = Setting(settings, "EventLogLimit");
    started.content = ContentDigest(core->GameDirectory() / "data/cfg");
    started.library = DROVA_VERSION;
    const bool reload = !fresh;
    if (!IsHeaderValue(started.player) || !IsHeaderValue(started.logLimit)) {
        return UnrecordedNewGame("a setting holds a control character");
    }
    if (!StartGame(SettingsOf(started), reload, std::nullopt)) {
        return UnrecordedNewGame("the settings file cannot be written");
    }
    header = started;
    seed = started.seed;
    turn = 0;
    ReadView();
    return 0;
}

std::int32_t RecordingCore::LoadGame(const std::string& path) {
    zoneWritten = false;
    fresh = false;
    // The running recording ends with the game as it is before the load replaces it.
    const std::optional<RecordingEntry> end = EndOfSession();
    // First on the running library: a save that does not load leaves the game as it was.
    const std::int32_t tried = core->LoadGame(path);
    if (tried != 0 || !enabled) {
        return tried;
    }
    FinishWith(end);
    notice.clear();
    seed.reset();
    const std::string name = SaveName(path);
    const std::string saved = ReadText(path.empty() ? AutosaveFile(home) : fs::path(path));
    const std::optional<FoundRecording> found =
        RecordingOf(SaveFolder(), name, SaveTextDigest(saved));
    if (!found) {
        Unrecorded("no recording holds this save, so the game goes on unrecorded");
        return 0;
    }
    if (found->header.content != ContentDigest(core->GameDirectory() / "data/cfg")) {
        Unrecorded(
            "the save's recording was made with other content files, so the game goes "
            "on unrecorded");
        return 0;
    }
    if (!StartGame(SettingsOf(found->header), true, path)) {
        Unrecorded("the save does not load again on a fresh library");
        return 1;
    }
    CutPartialLine(found->file);
    out.open(found->file, std::ios::binary | std::ios::app);
    file = found->file;
    header = found->header;
    seed = header->seed;
    turn = found->turn;
    Append(RecordedLoad(name));
    ReadView();
    return 0;
}

std::int32_t RecordingCore::SaveGame(const std::string& path) {
    zoneWritten = false;  // saving trims the log entries the view shows
    const std::int32_t result = core->SaveGame(path);
    if (result != 0 || !header) {
        return result;
    }
    const std::string saved = ReadText(path.empty() ? AutosaveFile(home) : fs::path(path));
    Append(RecordedSave(SaveName(path), turn, SaveTextDigest(saved)));
    return result;
}

std::int32_t RecordingCore::ProcessTurn(const std::string& command) {
    zoneWritten = false;
    fresh = false;
    const std::int32_t result = core->ProcessTurn(command);
    if (!header || result < 0) {
        return result;
    }
    Append(RecordedCommand(command));
    if (TurnRanNow(result, command) && ++turn % kCheckpointTurns == 0) {
        const fs::path check = core->GameDirectory() / kCheckFile;
        std::string digest;
        if (DigestOfGame(*core, check, digest)) {
            Append(RecordedCheck(turn, digest));
        }
        std::error_code ignored;
        fs::remove(check, ignored);
        zoneWritten = false;  // the checkpoint's save trims the log entries the view shows
    }
    return result;
}

// An answer of 1 is one action point left or a turn survived; the AP line, or with a credit of 1
// the view, tells them apart as the session does.
bool RecordingCore::TurnRanNow(std::int32_t result, const std::string& command) {
    if (result != 1) {
        return result == 0;
    }
    // After a turn the points stand refilled at the credit: unless both are 1, the AP line
    // alone tells, without reading the whole document.
    const auto points = ActionPointsOf(*this);
    if (points && (points->first != 1 || points->second != 1)) {
        return points->first != 1;
    }
    const Zone before = view;
    ReadView();
    return TurnRan(result, before, view, RunsATurn(command));
}

void RecordingCore::ReadView() {
    std::string error;
    if (GenZoneInfo() == 0) {
        if (std::optional<Zone> read =
                LoadZone(core->GameDirectory() / DROVACORE_ZONE_INFO_FILE, error)) {
            view = std::move(*read);
        }
    }
}
