// RecordingCore: the library as the front end plays it while its games are recorded. Every
// command, save and load goes into the game's recording NAME.drovarec in the save folder, with a
// checkpoint every kCheckpointTurns turns. A new game and every load start on the library
// loaded anew, with a seed (drawn when none is set), so that a replay from the recording alone
// meets the same object IDs and the same random numbers.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "frontend/core/forwarding_core.h"
#include "frontend/model/zone.h"
#include "frontend/records/recording.h"
#include "frontend/records/scratch_game.h"

// The setting that turns recording off: "Record=0" in section "Settings".
inline constexpr const char* kRecordKey = "Record";

class RecordingCore : public ForwardingCore {
public:
    // first: the library as loaded (nothing called yet); open loads libraryFile anew. home:
    // the game directory whose save folder keeps the recordings and against which save names
    // are given; by default the library's own.
    RecordingCore(std::unique_ptr<CoreApi> first, LibraryOpener open,
                  std::filesystem::path libraryFile, std::filesystem::path home = {});
    // Closes the running recording with its end line.
    ~RecordingCore() override;
    RecordingCore(const RecordingCore&) = delete;
    RecordingCore& operator=(const RecordingCore&) = delete;

    std::int32_t Setup() override;
    std::int32_t NewGame() override;
    std::int32_t LoadGame(const std::string& path) override;
    std::int32_t SaveGame(const std::string& path) override;
    std::int32_t ProcessTurn(const std::string& command) override;
    // The zone document is written once for the game as it stands: the recorder's own look at
    // a turn and the session's view after it take one call of the library.
    std::int32_t GenZoneInfo() override;
    std::int32_t ResetGame() override;
    std::int32_t SetSetting(std::int32_t gridSize, const std::string& userTemplate) override;
    // The game just loaded is practice: its recording says so after the load.
    void MarkPractice() override;
    // Closes the running recording with its end line: the game is over.
    void EndGame() override { Finish(); }
    // The seed of the recorded game (drawn when none was set); else the settings' seed.
    std::optional<std::int64_t> GameSeed() const override;

    bool Enabled() const { return enabled; }
    // Records nothing from now on (before the first game: --no-record).
    void TurnOff() { enabled = false; }
    // The recording the running game goes to ("" while it is not recorded or not yet written).
    std::filesystem::path RecordingFile() const { return file; }
    // Why the running game is not recorded, "" when it is.
    const std::string& Notice() const { return notice; }

private:
    CoreApi& Target() const override { return *core; }

    // Starts a game with Setup on a library loaded anew (or the first one) and the settings.
    // With loadPath, the save is loaded after Setup ("" is the autosave).
    bool StartGame(const GameSettings& settings, bool reload,
                   const std::optional<std::string>& loadPath);
    // The end line of the running recording: the game's digest as it stands now.
    std::optional<RecordingEntry> EndOfSession();
    void Finish();
    std::int32_t UnrecordedNewGame(const std::string& why);
    // Setup on the library loaded anew: a game as the first of a run builds it.
    std::int32_t SetupAfresh();
    void FinishWith(const std::optional<RecordingEntry>& end);
    void Append(const RecordingEntry& entry);
    bool TurnRanNow(std::int32_t result, const std::string& command);
    void ReadView();
    std::filesystem::path SettingsFile() const;
    std::filesystem::path SaveFolder();
    std::string SaveName(const std::string& path) const;
    void Unrecorded(std::string why);

    std::unique_ptr<CoreApi> core;
    LibraryOpener open;
    std::filesystem::path libraryFile;
    std::filesystem::path home;
    bool enabled = true;
    bool fresh = true;                      // the library has had no call yet
    std::optional<RecordingHeader> header;  // the running game is recorded
    std::optional<std::int64_t> seed;       // the recorded game's, kept past its end
    std::filesystem::path file;
    std::ofstream out;
    int turn = 0;
    Zone view;
    std::string notice;
    bool zoneWritten = false;  // the zone document holds the game as it stands
    bool justLoaded = false;   // the last line recorded is a load
};

// A seed for a game that has none, from 1 to kMaxSeed.
std::int64_t DrawSeed();
