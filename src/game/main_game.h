// MainGame: the one game object, the world and the creature templates in one, with the
// creatures of the running game.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/actor_list.h"
#include "creatures/log_book.h"
#include "creatures/records.h"
#include "game/parameters.h"
#include "game/stored_type.h"
#include "platform/profile.h"
#include "world/die.h"
#include "world/drovanek.h"
#include "world/sight_offsets.h"

class Actor;
class Player;

class MainGame : public Drovanek, public Parameters {
public:
    // Reads no file: the game object exists before the library knows its own folder.
    MainGame();
    ~MainGame() override;

    // Deletes the actors and the position dice, empties the registry and the world.
    void Reset() override;
    // The world's configuration, and the event log limit of the settings.
    void Configure() override;
    // A new game: world, templates, the player and the first bots.
    void Build() override;
    // Configure and Build with one read of the settings file, as Setup and NewGame start a game.
    void ConfigureAndBuild();
    // The whole save file.
    void Save(std::ostream& out) override;
    // The text Save writes, made in one buffer.
    std::string SaveText();
    // The same text made in the game's save buffer, which the next saves of the game reuse, so
    // that a save touches no fresh pages (a reset or a load lets it go). Valid until the next
    // save, reset or load.
    std::string_view SaveTextInBuffer();
    // The size the next save text is expected to have (that of the last save or load), so its
    // buffer is taken at once instead of growing through copies.
    std::size_t saveSizeHint = 0;
    // Replaces the running game by the one of a parsed save file; the bots' entries are taken
    // out of the file as their creatures are made.
    void Restore(ListInf& file) override;
    // Exchanges the games of two game objects: world, creatures, the dates and labels their logs
    // name, position dice and what the configuration gave. The templates, the log clock and the
    // test switches stay with each object.
    void SwapGame(MainGame& other) noexcept;

    // Adds one bot of a drawn type at a random place; returns it (owned by actors). Without the
    // position dice (no game running) it adds nothing and returns nullptr.
    Actor* SpawnBot();
    // One turn over all actors, then 1 to 10 new bots; true while the player lives. False, with
    // nothing changed, when no game is running.
    bool RunTurn();
    // Whether a game is running (Setup, NewGame or LoadGame since the last reset).
    bool HasGame() const { return player != nullptr; }

    std::unique_ptr<Die> dieX;
    std::unique_ptr<Die> dieY;
    std::unique_ptr<Die> dieZ;
    Die spawnDie{10};
    // The dates (one read a turn) and labels of the event log entries, and the entries kept per
    // actor; before the actors, whose logs name it.
    LogBook logBook;
    ActorList actors{*this, &logBook};  // turn order: the player first, then the bots
    Player* player = nullptr;           // also in actors

    // What the turn's searches reuse, so that they do not allocate each time;
    // Reset empties it.
    struct Scratch {
        SightOffsets sightOffsets;  // the cell offsets of the bots' vision boxes
        std::vector<Actor*> dead;   // the dead a search met, put to rest after it

        void Clear();
    };
    Scratch scratch;

private:
    // The deciding pass of turn at a settled actor: the idle entries of its turns are one open
    // run of its log from then on, and the actor is looked at only when a target may stand in
    // its own cell (the idle decision then logs nothing).
    void PassSettled(std::size_t order, std::uint32_t turn);
    // Drops the entries that the open idle runs of the turn's settled actors hide for good: a
    // dead creature's log shrinks to its open run once that fills the log limit.
    void DropHiddenOfSettled(std::uint32_t turn);
    // When (by turn) the open idle run of which actor (by list order) may hide its whole log.
    struct HiddenLog {
        std::uint32_t turn;
        std::uint32_t order;
        bool operator>(const HiddenLog& other) const { return turn > other.turn; }
    };
    // The drop of the entries that the open run of actor order hides, for the turn its run hides
    // them all.
    void ScheduleHiddenDrop(std::size_t order);
    std::vector<HiddenLog> hiddenLogs;  // a heap, the soonest first

    // The save text appended to out.
    void AppendSaveText(std::string& out);
    std::string saveBuffer;

    // The three position dice sized from the grid (each at least one side).
    void MakePositionDice();
    // The world's configuration and the event log limit of these settings.
    void ConfigureWith(const platform::ProfileSnapshot& settings);
    // Build with these settings: the grid size, the seed and the user template.
    void BuildWith(const platform::ProfileSnapshot& settings);
    // Makes the player of a new game, of the type the setting names, and puts it at a random
    // cell of the top level.
    void PlaceNewPlayer(const std::string& userTemplate);
    // Makes made (a Player) the player and the first of actors.
    void AddPlayer(std::unique_ptr<Actor> made);
    // What the creatures of one kind in a load share: what the templates of that type give the
    // names met so far, and the entry last read, whose room the next one reuses.
    struct Restoring {
        std::map<std::string, TypeLook> looks;
        StoredEntry stored;
    };
    // Makes the creature of one entry of a save file (type 2 the player, 1 a bot) and lets it
    // read the entry.
    std::unique_ptr<Actor> RestoreActor(int type, std::string_view entry, Restoring& restoring);
};
