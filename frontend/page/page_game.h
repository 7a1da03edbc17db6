// PageGame: the game as the page plays it, on the model and the records: every game recorded,
// the autosave written after every command (once the screen is drawn) and when the page is
// left, the end of a game kept, and the commands kept as a script of the batch mode's language,
// so that drova --batch can play the page's game again. The page's JavaScript only draws what
// this hands it and passes keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/game_end.h"
#include "frontend/model/play.h"
#include "frontend/model/save_files.h"
#include "frontend/model/session.h"
#include "frontend/records/recorder.h"
#include "frontend/records/replayed_game.h"
#include "frontend/records/replayer.h"

// A player type and the player a game of it starts with (nothing when none could be made).
struct PlayerTypeValues {
    std::string name;
    std::optional<CreatureInfo> player;
};

class PageGame {
public:
    // The game directory holds data/cfg; libraryFile is the core's file in it (a stand-in the
    // page writes, which replays copy), open makes a fresh core.
    PageGame(std::filesystem::path libraryFile, LibraryOpener open);

    // The first core and its game; false with the reason in error.
    bool Start(std::string& error);
    // The content check's warnings of the game directory.
    std::vector<std::string> ContentWarnings() const;

    // The "Seed" setting from the page's address: digits from 1 set it, "0" removes it, other
    // text leaves it. The seed in effect.
    std::optional<std::int64_t> SetSeed(const std::string& value);
    std::optional<std::int64_t> Seed() const;
    std::vector<std::string> PlayerTypes();
    std::string PlayerType();
    bool SetPlayerType(const std::string& type);
    // Every player type with its values as the library makes them: a game of each type, looked
    // at in a scratch game directory of its own (made once, then kept).
    const std::vector<PlayerTypeValues>& TypeValues();

    PlayLine NewGame();
    // name "" is the autosave; false (the running game goes on) when it does not load.
    bool Load(const std::string& name, PlayLine& line);
    PlayLine Save(const std::string& name);
    bool SaveExists(const std::string& name) const;
    // A step, a wait or "FIGHT id". The game is then autosaved by Autosave, which the page calls
    // once the screen is drawn, or else by the next call of the game before anything else.
    PlayLine Command(const std::string& command);
    // Writes the autosave that the last command made due; the line says when it failed.
    PlayLine Autosave();
    // Rests, autosaving after every turn.
    PlayLine Rest();
    // Whether the log shows the bots' idle entries (hidden at first); the key that turns it over
    // answers with the choice now in effect.
    bool ShowIdle() const { return showIdle; }
    PlayLine ToggleIdle();
    // The page goes away (closed, reloaded, left): the running game is saved as it stands.
    void Leaving();

    // Once the game is over: its report written, the autosave retired, its score recorded.
    const GameEnd& End();
    bool Ended() const { return ended.has_value(); }

    const GameSession& Session() const { return *session; }
    // The autosave's turn, or nothing when there is no autosave.
    std::optional<int> AutosaveTurn() const;
    // Whether the autosave holds a practice game (kept out of the high scores).
    bool AutosaveIsPractice() const;
    std::vector<SaveEntry> Saves() const;
    std::vector<ScoreEntry> Scores() const;
    // The recordings of the save folder, newest first.
    std::vector<std::filesystem::path> Recordings() const;
    std::filesystem::path RecordingFile() const { return core ? core->RecordingFile() : ""; }
    // Plays a recording file through fresh cores and says whether it came out as recorded.
    VerifyReport Verify(const std::filesystem::path& recording) const;
    // A recording file played back turn by turn on fresh cores in a scratch game directory,
    // beside the running game; false with the reason in error when it cannot be.
    bool OpenReplay(const std::filesystem::path& recording, std::string& error);
    ReplayedGame* Replay() { return replay.get(); }
    void CloseReplay();
    // The games, saves and commands of this visit in the batch mode's language.
    const std::vector<std::string>& Played() const { return played; }

private:
    std::string SavePath(const std::string& name) const;
    // The save's path relative to the game directory, as the batch script names it.
    std::string PlayedPath(const std::string& name) const;
    std::filesystem::path SettingsFile() const;
    void Began();

    std::filesystem::path libraryFile;
    std::filesystem::path gameDirectory;
    LibraryOpener open;
    std::unique_ptr<RecordingCore> core;
    std::unique_ptr<GameSession> session;
    std::optional<GameEnd> ended;
    std::vector<std::string> played;
    bool autosavePending = false;  // the last command is not yet autosaved
    bool climbWarned = false;      // the last command was a climb warned of: the next one climbs
    bool showIdle = false;
    std::vector<PlayerTypeValues> typeValues;
    std::unique_ptr<ScratchGame> replayFolder;  // outlives the replay that plays in it
    std::unique_ptr<ReplayedGame> replay;
};
