// ActorList: the game's actors in turn order, with an index of the cell each of them stands on.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Actor;
class TArea;

// One actor of a cell's group, its list position beside it: the group is kept in list order
// without reading the actors, which lie far apart in memory.
struct CellMember {
    std::uint32_t order;
    Actor* actor;
};

// The actors standing on one cell, each group in actor-list order. Awake actors are all that may
// be alive; resting ones were found dead by a search and stay out of the bots' searches until a
// change of their life points (Actor::NoteLifeChange) brings them back.
struct CellActors {
    std::vector<CellMember> awake;
    std::vector<CellMember> resting;
    // The list positions of the settled actors here whose idle entries are an open run, in order:
    // the turn visits them only while someone awake stands here.
    std::vector<std::uint32_t> idle;
    std::uint32_t dueInPass = 0;  // the deciding pass that already handed out idle's positions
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
    const std::vector<CellMember>& OffGrid() const { return offGrid; }
    // Listed actors of type 2, in list order.
    const std::vector<Actor*>& Players() const { return players; }
    // Whether actor i is settled (Actor::Settled), read without touching the actor: the turn
    // passes step over the settled dead this way.
    bool SettledAt(std::size_t i) const { return settledFlags[i] != 0; }
    void MarkSettled(std::size_t i, bool settled);
    // Whether settled actor i has its idle entries as an open run of its log (the turn then
    // does not visit it), and marking it so.
    bool IdleRunOpenAt(std::size_t i) const { return settledFlags[i] == kIdleRunOpen; }
    // An actor that cannot see its own cell (OwnCellInSight) is never visited for its run.
    void MarkIdleRunOpen(std::size_t i, bool seesOwnCell);
    // Whether anyone awake (anyone who may be alive) stands on the cell of actor i, read without
    // touching the actor; true as well where the index cannot tell (no cell, cells off the grid).
    bool MayMeetInOwnCell(std::size_t i) const {
        const std::uint32_t slot = slotOfOrder[i];
        return slot == 0 || !offGrid.empty() || !pool[slot - 1].awake.empty();
    }
    // Builds the index again when the world grid changed size since it was made.
    void Sync();

    // The order of a turn. The passes visit every actor but the settled ones whose idle entries
    // are an open run (those without a cell in the index are visited as well, and during a turn
    // that StartTurn began while anyone stands off the grid, everyone): NextListed gives the
    // first such position from from on, size() after the last.
    void StartTurn();
    std::size_t NextListed(std::size_t from) const { return NextMarked(from, false); }
    // Calls visit(position) for each listed position below count, in list order: a pass, which
    // changes no one's listing but its visited actor's.
    template <typename Visit>
    void ForEachListed(std::size_t count, Visit visit) const;
    // The deciding pass also visits, at their place in the list, the actors of open idle runs
    // whose cell holds someone awake when the pass reaches them: NextToDecide hands out the
    // positions to visit in list order, false after the last.
    void StartDecidingPass();
    bool NextToDecide(std::size_t& position);
    void FinishDecidingPass();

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
    std::vector<CellMember>* GroupOf(const Actor& actor, const TArea* cell, bool create);
    std::int64_t CellNumber(const TArea& cell) const;
    // An actor's position leaves the idle positions of its cell; the idle positions of a cell join
    // the deciding pass's visits from the one after the position being decided.
    void DropIdle(std::size_t order);
    void ScheduleIdleOf(std::uint32_t slot);
    // One bit per list position.
    using Bits = std::vector<std::uint64_t>;
    static void SetBit(Bits& bits, std::size_t i, bool on);
    // The first position from from on that is listed, or due as well; size() after the last.
    std::size_t NextMarked(std::size_t from, bool withDue) const;
    // Fetches the actor of the next position the deciding pass may visit ahead of its visit.
    void FetchAhead();

    Storage actors;
    Grid grid;
    std::vector<std::uint32_t> slotOfCell;  // 0: no actor ever stood there; else pool index + 1
    std::vector<CellActors> pool;
    std::size_t idleMembers = 0;  // the positions in the idle lists of the pool
    std::vector<CellMember> offGrid;
    std::vector<Actor*> players;
    static constexpr std::uint8_t kSettled = 1;
    static constexpr std::uint8_t kIdleRunOpen = 2;
    std::vector<std::uint8_t> settledFlags;  // by list order
    std::vector<std::uint32_t> slotOfOrder;  // by list order: the cell's pool index + 1, or 0

    // What the passes of a turn visit: kept with the flags, by list order.
    Bits listed;
    // The deciding pass under way.
    Bits due;                    // open idle runs it visits as well
    std::int64_t deciding = -1;  // the position decided now; -1: none yet
    std::size_t fetched = 0;     // the position after the last one fetched ahead
    bool decidingPass = false;
    bool everyone = false;         // this turn visits everyone: someone stands off the grid
    std::uint32_t passNumber = 0;  // counts the deciding passes, for CellActors::dueInPass
};

template <typename Visit>
void ActorList::ForEachListed(std::size_t count, Visit visit) const {
    if (everyone) {
        for (std::size_t i = 0; i < count; ++i) {
            visit(i);
        }
        return;
    }
    const std::size_t words = std::min(listed.size(), (count + 63) / 64);
    for (std::size_t word = 0; word < words; ++word) {
        // The word is read again after each visit, which may list or unlist its own position.
        for (std::uint64_t bits = listed[word]; bits != 0;) {
            const std::size_t bit = static_cast<std::size_t>(std::countr_zero(bits));
            const std::size_t i = word * 64 + bit;
            if (i >= count) {
                return;
            }
            visit(i);
            bits = listed[word] & (~std::uint64_t{1} << bit);
        }
    }
}
