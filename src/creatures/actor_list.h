// ActorList: the game's actors in turn order, with an index of the cell each of them stands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Actor;
class TArea;

// The actors standing on one cell, each group in actor-list order. Awake actors are all that may
// be alive; resting ones were found dead by a search and stay out of the bots' searches until a
// change of their life points (Actor::NoteLifeChange) brings them back.
struct CellActors {
    std::vector<Actor*> awake;
    std::vector<Actor*> resting;
};

class Drovanek;
struct LogBook;

class ActorList {
public:
    using Storage = std::vector<std::unique_ptr<Actor>>;
    using const_iterator = Storage::const_iterator;

    // The list of the actors of world, whose grid its cell index follows; their event logs keep
    // to book.
    explicit ActorList(const Drovanek& world, LogBook* book = nullptr);
    ~ActorList();
    ActorList(const ActorList&) = delete;
    ActorList& operator=(const ActorList&) = delete;

    // The list as a vector of owned actors; every change keeps the index in step.
    void push_back(std::unique_ptr<Actor> actor);
    // Inserting before the end renumbers the actors after it and rebuilds the index.
    const_iterator insert(const_iterator at, std::unique_ptr<Actor> actor);
    void pop_back();
    void clear();
    void shrink_to_fit();
    void reserve(std::size_t count);
    // Exchanges the actors and indexes of two lists; each actor then names the list it is in.
    void swap(ActorList& other) noexcept;
    std::size_t size() const { return actors.size(); }
    bool empty() const { return actors.empty(); }
    const std::unique_ptr<Actor>& operator[](std::size_t i) const { return actors[i]; }
    const std::unique_ptr<Actor>& front() const { return actors.front(); }
    const std::unique_ptr<Actor>& back() const { return actors.back(); }
    const_iterator begin() const { return actors.begin(); }
    const_iterator end() const { return actors.end(); }

    // The actors on cell (x, y, z) of the grid the index was made for, or nullptr when none ever
    // stood there. Outside the grid: nullptr.
    const CellActors* At(int x, int y, int z) const;
    // Listed actors whose cell lies outside the world grid (a cell not made by the world); every
    // search looks at them as well. Empty in a game.
    const std::vector<Actor*>& OffGrid() const { return offGrid; }
    // Listed actors of type 2, in list order.
    const std::vector<Actor*>& Players() const { return players; }
    // Whether actor i is settled (Actor::Settled), read without touching the actor: the turn
    // passes step over the settled dead this way.
    bool SettledAt(std::size_t i) const { return settledFlags[i] != 0; }
    void MarkSettled(std::size_t i, bool settled) { settledFlags[i] = settled ? kSettled : 0; }
    // Whether settled actor i has its idle entries as an open run of its log (the turn then
    // does not visit it), and marking it so.
    bool IdleRunOpenAt(std::size_t i) const { return settledFlags[i] == kIdleRunOpen; }
    void MarkIdleRunOpen(std::size_t i) { settledFlags[i] = kIdleRunOpen; }
    // Whether anyone awake (anyone who may be alive) stands on the cell of actor i, read without
    // touching the actor; true as well where the index cannot tell (no cell, cells off the grid).
    bool MayMeetInOwnCell(std::size_t i) const {
        const std::uint32_t slot = slotOfOrder[i];
        return slot == 0 || !offGrid.empty() || !pool[slot - 1].awake.empty();
    }
    // Builds the index again when the world grid changed size since it was made.
    void Sync();

    // Keeping the index in step with one actor (called by the actor itself).
    void Moved(Actor& actor, const TArea* from);
    void Rest(Actor& actor);
    void Wake(Actor& actor);

private:
    struct Grid {
        int sizeX = 0;
        int sizeY = 0;
        int sizeZ = 0;
        bool operator==(const Grid&) const = default;
    };

    const Drovanek& world;
    LogBook* book;
    Grid WorldGrid() const;
    void Enter(Actor& actor, std::size_t order);
    void Unlink(Actor& actor, const TArea* cell);
    // last: the actor comes after every actor in the index.
    void Link(Actor& actor, bool last = false);
    void Forget(Actor& actor);
    void Rebuild();
    // The group of the cell actor stands on in the index (created when create is set), or
    // nullptr for a cell off the grid.
    std::vector<Actor*>* GroupOf(const Actor& actor, const TArea* cell, bool create);
    std::int64_t CellNumber(const TArea& cell) const;

    Storage actors;
    Grid grid;
    std::vector<std::uint32_t> slotOfCell;  // 0: no actor ever stood there; else pool index + 1
    std::vector<CellActors> pool;
    std::vector<Actor*> offGrid;
    std::vector<Actor*> players;
    static constexpr std::uint8_t kSettled = 1;
    static constexpr std::uint8_t kIdleRunOpen = 2;
    std::vector<std::uint8_t> settledFlags;  // by list order
    std::vector<std::uint32_t> slotOfOrder;  // by list order: the cell's pool index + 1, or 0
};
