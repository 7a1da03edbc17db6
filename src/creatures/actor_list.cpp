// ActorList: ownership of the actors in turn order, and the cell index kept in step with it.
#include "creatures/actor_list.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "world/area.h"
#include "world/drovanek.h"

namespace {

// Gives the order that every group in the index is sorted by. The binary searches below rely on
// it, so an actor's list position must not change while it is in a group.
bool EarlierInList(const Actor* a, const Actor* b) {
    return a->ListOrder() < b->ListOrder();
}

void InsertInOrder(std::vector<Actor*>& group, Actor* actor) {
    group.insert(std::upper_bound(group.begin(), group.end(), actor, EarlierInList), actor);
}

// Finds the actor by its list position and removes it only if that very actor stands there. An
// actor that is not in the group leaves it unchanged.
void EraseFrom(std::vector<Actor*>& group, const Actor* actor) {
    const auto at = std::lower_bound(group.begin(), group.end(), actor, EarlierInList);
    if (at != group.end() && *at == actor) {
        group.erase(at);
    }
}

// How many visits ahead the deciding pass fetches the actor it will visit: most of the settled
// lie far apart in memory, and a visit reads its actor first.
constexpr int kFetchAhead = 8;

bool MemberBefore(const CellMember& member, std::uint32_t order) {
    return member.order < order;
}

// Stores the position beside the pointer, so a search through a cell's group compares numbers
// without reading the actors themselves.
void InsertInOrder(std::vector<CellMember>& group, Actor* actor) {
    const auto order = static_cast<std::uint32_t>(actor->ListOrder());
    const auto at = std::upper_bound(
        group.begin(), group.end(), order,
        [](std::uint32_t position, const CellMember& member) { return position < member.order; });
    group.insert(at, {order, actor});
}

void EraseFrom(std::vector<CellMember>& group, const Actor* actor) {
    const auto order = static_cast<std::uint32_t>(actor->ListOrder());
    const auto at = std::lower_bound(group.begin(), group.end(), order, MemberBefore);
    if (at != group.end() && at->actor == actor) {
        group.erase(at);
    }
}

}  // namespace

ActorList::ActorList(const Drovanek& world, LogBook* book) : world(world), book(book) {}

ActorList::~ActorList() {
    clear();
}

ActorList::Grid ActorList::WorldGrid() const {
    return {world.SizeX(), world.SizeY(), world.SizeZ()};
}

void ActorList::push_back(std::unique_ptr<Actor> actor) {
    Actor& added = *actor;
    // Runs before the actor joins the vector: a rebuild after that would enter it once by itself,
    // and the Enter below would then link it a second time.
    Sync();
    actors.push_back(std::move(actor));
    Enter(added, actors.size() - 1);
}

ActorList::const_iterator ActorList::insert(const_iterator at, std::unique_ptr<Actor> actor) {
    if (at == actors.end()) {
        push_back(std::move(actor));
        return actors.end() - 1;
    }
    const auto inserted = actors.insert(at, std::move(actor));
    // Everyone behind the inserted actor moves up one position, and flags, bits and groups all go
    // by position, so the whole index is made anew.
    Rebuild();
    return inserted;
}

void ActorList::pop_back() {
    // Must come before Forget, whose Unlink zeroes the slot that DropIdle needs to find the cell's
    // idle list.
    if (IdleRunOpenAt(actors.size() - 1)) {
        DropIdle(actors.size() - 1);
    }
    Forget(*actors.back());
    SetBit(listed, actors.size() - 1, false);
    actors.pop_back();
    settledFlags.pop_back();
    slotOfOrder.pop_back();
}

void ActorList::clear() {
    for (const auto& actor : actors) {
        actor->list = nullptr;
    }
    actors.clear();
    settledFlags.clear();
    slotOfOrder.clear();
    slotOfCell.clear();
    pool.clear();
    idleMembers = 0;
    offGrid.clear();
    players.clear();
    // Reset together with slotOfCell: a grid that kept its sizes would still equal WorldGrid(), so
    // Sync would not rebuild and cell numbers would index an empty vector.
    grid = {};
    listed.clear();
    due.clear();
}

void ActorList::shrink_to_fit() {
    actors.shrink_to_fit();
}

void ActorList::swap(ActorList& other) noexcept {
    actors.swap(other.actors);
    std::swap(grid, other.grid);
    slotOfCell.swap(other.slotOfCell);
    pool.swap(other.pool);
    std::swap(idleMembers, other.idleMembers);
    offGrid.swap(other.offGrid);
    players.swap(other.players);
    settledFlags.swap(other.settledFlags);
    slotOfOrder.swap(other.slotOfOrder);
    listed.swap(other.listed);
    // The book is not swapped but stays with its list, so every actor is pointed at its new list
    // and its log at that list's book.
    for (ActorList* list : {this, &other}) {
        for (const auto& actor : list->actors) {
            actor->list = list;
            actor->eventLog.UseBook(list->book);
        }
    }
}

void ActorList::reserve(std::size_t count) {
    actors.reserve(count);
    settledFlags.reserve(count);
    slotOfOrder.reserve(count);
}

void ActorList::Sync() {
    // The cell numbers depend on the world's sizes, so an index built for other sizes is useless
    // and is made again.
    if (!(grid == WorldGrid())) {
        Rebuild();
    }
}

void ActorList::Rebuild() {
    slotOfCell.clear();
    pool.clear();
    idleMembers = 0;
    offGrid.clear();
    players.clear();
    settledFlags.clear();
    slotOfOrder.clear();
    listed.clear();
    grid = WorldGrid();
    // One entry per cell, where 0 means the cell has no groups yet and n stands for pool[n - 1].
    // Groups are created only when an actor first comes to a cell.
    slotOfCell.assign(static_cast<std::size_t>(grid.sizeX) * static_cast<std::size_t>(grid.sizeY) *
                          static_cast<std::size_t>(grid.sizeZ),
                      0);
    for (std::size_t i = 0; i < actors.size(); ++i) {
        Enter(*actors[i], i);
    }
}

// Gives the actor its position and puts it into the index as awake and listed, whatever it was
// before. It must be called in ascending order of position, because Link then appends without
// searching.
void ActorList::Enter(Actor& actor, std::size_t order) {
    // The trainings counted by its old position are made before it takes the new one.
    actor.CatchUpTraining();
    actor.trainingAt = static_cast<std::uint32_t>(order);
    actor.list = this;
    actor.listOrder = static_cast<std::uint32_t>(order);
    actor.resting = false;
    // An open idle run knows its actor's list position: a new place in the list ends it.
    actor.eventLog.CloseIdleRun();
    actor.eventLog.UseBook(book);
    settledFlags.resize(std::max(settledFlags.size(), order + 1));
    settledFlags[order] = actor.settled ? kSettled : 0;
    // One word holds 64 positions: position 63 needs one word, position 64 needs two.
    listed.resize(std::max(listed.size(), order / 64 + 1));
    SetBit(listed, order, true);
    slotOfOrder.resize(std::max(slotOfOrder.size(), order + 1));
    slotOfOrder[order] = 0;
    if (actor.GetType() == kPlayerType) {
        InsertInOrder(players, &actor);
    }
    Link(actor, true);  // actors enter in list order: each after all entered before it
}

// Needs the location, resting flag and list position the actor was linked with, since these lead
// to its groups. The entries kept by position are left for the caller to remove.
void ActorList::Forget(Actor& actor) {
    Unlink(actor, actor.location);
    if (actor.GetType() == kPlayerType) {
        EraseFrom(players, &actor);
    }
    actor.list = nullptr;
}

// Numbers the cells with Z running fastest, or gives -1 outside the grid. In a grid of 10 x 20 x
// 3, cell (2, 5, 1) is (2 * 20 + 5) * 3 + 1 = 136. At repeats this formula, so the two must change
// together.
std::int64_t ActorList::CellNumber(const TArea& cell) const {
    if (cell.X < 0 || cell.X >= grid.sizeX || cell.Y < 0 || cell.Y >= grid.sizeY || cell.Z < 0 ||
        cell.Z >= grid.sizeZ) {
        return -1;
    }
    return (std::int64_t{cell.X} * grid.sizeY + cell.Y) * grid.sizeZ + cell.Z;
}

// Picks the group by the actor's current resting flag, so a caller that changes the flag must
// unlink before and link after. Off the grid there is one shared group, whether resting or not.
std::vector<CellMember>* ActorList::GroupOf(const Actor& actor, const TArea* cell, bool create) {
    if (cell == nullptr) {
        return nullptr;
    }
    const std::int64_t number = CellNumber(*cell);
    if (number < 0) {
        return &offGrid;
    }
    std::uint32_t& slot = slotOfCell[static_cast<std::size_t>(number)];
    if (slot == 0) {
        if (!create) {
            return nullptr;
        }
        pool.emplace_back();
        // Taken after the pool has grown: the first cell used gets slot 1 and lies at pool[0],
        // which keeps 0 free to mean none.
        slot = static_cast<std::uint32_t>(pool.size());
    }
    CellActors& actors = pool[slot - 1];
    return actor.resting ? &actors.resting : &actors.awake;
}

void ActorList::Link(Actor& actor, bool last) {
    if (std::vector<CellMember>* group = GroupOf(actor, actor.location, true)) {
        if (last) {
            // no search that reads the group's members
            group->push_back({static_cast<std::uint32_t>(actor.ListOrder()), &actor});
        } else {
            InsertInOrder(*group, &actor);
        }
    }
    const std::int64_t number = actor.location != nullptr ? CellNumber(*actor.location) : -1;
    const std::uint32_t slot = number < 0 ? 0 : slotOfCell[static_cast<std::size_t>(number)];
    slotOfOrder[actor.listOrder] = slot;
    // Someone awake comes to stand here while the bots decide: the settled here who decide after
    // it may now see a target in their own cell.
    if (decidingPass && idleMembers != 0 && slot != 0 && !actor.resting) {
        ScheduleIdleOf(slot);
    }
}

// Takes the cell as a parameter because after a move the actor's location is already the new one.
// It creates no group for a cell that has none.
void ActorList::Unlink(Actor& actor, const TArea* cell) {
    if (std::vector<CellMember>* group = GroupOf(actor, cell, false)) {
        EraseFrom(*group, &actor);
    }
    slotOfOrder[actor.listOrder] = 0;
}

void ActorList::Moved(Actor& actor, const TArea* from) {
    Unlink(actor, from);
    Link(actor);
}

void ActorList::Rest(Actor& actor) {
    if (actor.resting || actor.location == nullptr || CellNumber(*actor.location) < 0) {
        return;  // actors off the grid are always looked at
    }
    // Unlinked while the flag is still false, so that the awake group is searched. Set first, the
    // flag would lead to the resting group and leave a stale member behind.
    Unlink(actor, actor.location);
    actor.resting = true;
    Link(actor);
}

void ActorList::Wake(Actor& actor) {
    if (!actor.resting) {
        return;
    }
    // The turn steps over an open idle run only where its creature rests: the run ends here, and
    // the creature's next decision opens another.
    if (IdleRunOpenAt(actor.listOrder)) {
        actor.eventLog.CloseIdleRun();
        // Takes the position out of the cell's idle list and lists it again. This has to precede
        // Unlink, which clears the slot used to find that list.
        MarkSettled(actor.listOrder, true);
    }
    Unlink(actor, actor.location);
    actor.resting = false;
    Link(actor);
}

// Gives nullptr outside the grid and for a cell nobody has been linked to since the last rebuild.
// A cell that everyone has left still has its groups, which are then empty.
const CellActors* ActorList::At(int x, int y, int z) const {
    if (x < 0 || x >= grid.sizeX || y < 0 || y >= grid.sizeY || z < 0 || z >= grid.sizeZ) {
        return nullptr;
    }
    const std::uint32_t slot =
        slotOfCell[static_cast<std::size_t>((std::int64_t{x} * grid.sizeY + y) * grid.sizeZ + z)];
    return slot == 0 ? nullptr : &pool[slot - 1];
}

void ActorList::MarkSettled(std::size_t i, bool settled) {
    if (settledFlags[i] == kIdleRunOpen) {
        DropIdle(i);
    }
    settledFlags[i] = settled ? kSettled : 0;
    // Listed even when settled: the actor is passed over only once MarkIdleRunOpen has taken its
    // bit away.
    SetBit(listed, i, true);
}

// Takes the actor off the list of those visited. If it looks at its own cell, its position is kept
// there so that an arrival can schedule it. The position must not be in the idle list yet, or it
// would be entered and counted twice.
void ActorList::MarkIdleRunOpen(std::size_t i, bool seesOwnCell) {
    settledFlags[i] = kIdleRunOpen;
    // Without a cell in the index it is visited every turn.
    SetBit(listed, i, slotOfOrder[i] == 0);
    if (const std::uint32_t slot = slotOfOrder[i]; slot != 0 && seesOwnCell) {
        std::vector<std::uint32_t>& idle = pool[slot - 1].idle;
        const auto order = static_cast<std::uint32_t>(i);
        idle.insert(std::upper_bound(idle.begin(), idle.end(), order), order);
        ++idleMembers;
    }
}

void ActorList::DropIdle(std::size_t order) {
    const auto position = static_cast<std::uint32_t>(order);
    if (const std::uint32_t slot = slotOfOrder[order]; slot != 0) {
        std::vector<std::uint32_t>& idle = pool[slot - 1].idle;
        const auto at = std::lower_bound(idle.begin(), idle.end(), position);
        // The position is missing when the actor does not look at its own cell, so the count goes
        // down only for one really removed.
        if (at != idle.end() && *at == position) {
            idle.erase(at);
            --idleMembers;
        }
    }
}

void ActorList::ScheduleIdleOf(std::uint32_t slot) {
    CellActors& cell = pool[slot - 1];
    // Handed out once a pass: a later call would only add positions already handed out.
    if (cell.dueInPass == passNumber) {
        return;
    }
    cell.dueInPass = passNumber;
    for (const std::uint32_t position : cell.idle) {
        // Only those whose decision is still to come are marked. With deciding at 5 and idle
        // positions 2, 5 and 9, only 9 is; before the first decision deciding is -1 and all three
        // are.
        if (std::int64_t{position} > deciding) {
            SetBit(due, position, true);
        }
    }
}

// Position 70 is bit 6 of word 1. A position beyond the last word is ignored, so callers must size
// the bits first.
void ActorList::SetBit(Bits& bits, std::size_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (i / 64 < bits.size()) {
        bits[i / 64] = on ? bits[i / 64] | bit : bits[i / 64] & ~bit;
    }
}

// Gives the first position at or after from that needs a visit, or the list's size if there is
// none. With withDue, due must have as many words as listed, which StartDecidingPass sees to.
std::size_t ActorList::NextMarked(std::size_t from, bool withDue) const {
    const std::size_t size = actors.size();
    if (everyone || from >= size) {
        return std::min(from, size);
    }
    std::size_t word = from / 64;
    const auto marked = [&](std::size_t w) { return listed[w] | (withDue ? due[w] : 0); };
    // Drops the positions before from in its first word: from 70 clears bits 0 to 5 of word 1. If
    // bit 9 is then the lowest left, the result is 64 + 9 = 73.
    std::uint64_t bits = marked(word) & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word >= listed.size()) {
            return size;
        }
        bits = marked(word);
    }
    return std::min(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)), size);
}

// While everyone is set, NextMarked steps through all positions and passes over nobody.
void ActorList::StartTurn() {
    // Off the grid the index cannot tell who meets whom.
    everyone = !offGrid.empty();
}

void ActorList::StartDecidingPass() {
    if (++passNumber == 0) {  // the count went round: no cell may look handed out already
        for (CellActors& cell : pool) {
            cell.dueInPass = 0;
        }
        passNumber = 1;
    }
    due.assign(listed.size(), 0);
    // Set before the loop below, so that idle actors at every position, 0 included, can be
    // scheduled.
    deciding = -1;
    fetched = 0;
    decidingPass = true;
    // Every one awake is listed: the settled rest.
    for (std::size_t i = NextListed(0); i < actors.size() && idleMembers != 0;
         i = NextListed(i + 1)) {
        const std::uint32_t slot = slotOfOrder[i];
        if (slot != 0 && !pool[slot - 1].awake.empty()) {
            ScheduleIdleOf(slot);
        }
    }
    // Starts the fetches once the due bits are set, since they decide who is visited. Each
    // NextToDecide then fetches one more, which keeps the lead.
    for (int i = 0; i < kFetchAhead; ++i) {
        FetchAhead();
    }
}

void ActorList::FetchAhead() {
    // Never starts behind the next decision, even if the visits have caught up. An actor scheduled
    // after the fetches went past it is still visited, only without having been fetched.
    fetched =
        NextMarked(std::max<std::size_t>(fetched, static_cast<std::size_t>(deciding + 1)), true);
    if (fetched < actors.size()) {
        const Actor* ahead = actors[fetched].get();
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->eventLog);
        ++fetched;
    }
}

// Searches anew from behind the last decision on each call, so actors scheduled by a move during
// the pass are still reached in it. At the end it returns false and leaves position as it was.
bool ActorList::NextToDecide(std::size_t& position) {
    const std::size_t next = NextMarked(static_cast<std::size_t>(deciding + 1), true);
    if (next >= actors.size()) {
        return false;
    }
    deciding = static_cast<std::int64_t>(next);
    position = next;
    FetchAhead();
    return true;
}

void ActorList::FinishDecidingPass() {
    // From here on Link no longer schedules idle actors when someone arrives in their cell.
    decidingPass = false;
    deciding = -1;
}
