// Tests of the actor list's cell index: every change of the list or of a cell keeps, for every
// cell, the actors standing on it in list order.
#include "creatures/actor_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "utils/list_inf.h"
#include "world/area.h"

namespace {

class ActorListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListInf grid;
        ASSERT_TRUE(grid.LoadText("(Workarea (6 6 3))"));
        theGame.Drovanek::Restore(grid);
    }
    void TearDown() override {
        list.clear();
        theGame.Reset();
    }

    Actor& Add(int x, int y, int z) {
        auto bot = std::make_unique<Bot>("Orc", "(LifePoints 5)", -1);
        bot->MoveTo(theGame, x, y, z);
        Actor& added = *bot;
        list.push_back(std::move(bot));
        return added;
    }

    static std::vector<Actor*> ActorsOf(const std::vector<CellMember>& group) {
        std::vector<Actor*> actors;
        for (const CellMember& member : group) {
            EXPECT_EQ(member.order, member.actor->ListOrder());
            actors.push_back(member.actor);
        }
        return actors;
    }

    // The awake actors of a cell, or none.
    std::vector<Actor*> Awake(int x, int y, int z) const {
        const CellActors* cell = list.At(x, y, z);
        return cell != nullptr ? ActorsOf(cell->awake) : std::vector<Actor*>{};
    }

    // Every listed actor stands in the group of its cell, and every group is in list order.
    void ExpectInStep() const {
        std::size_t indexed = 0;
        for (int x = 0; x < theGame.SizeX(); ++x) {
            for (int y = 0; y < theGame.SizeY(); ++y) {
                for (int z = 0; z < theGame.SizeZ(); ++z) {
                    const CellActors* cell = list.At(x, y, z);
                    if (cell == nullptr) {
                        continue;
                    }
                    for (const auto* members : {&cell->awake, &cell->resting}) {
                        const std::vector<Actor*> group = ActorsOf(*members);
                        for (std::size_t i = 0; i < group.size(); ++i) {
                            const Actor* actor = group[i];
                            EXPECT_EQ(list[actor->ListOrder()].get(), actor);
                            EXPECT_EQ(actor->location->X, x);
                            EXPECT_EQ(actor->location->Y, y);
                            EXPECT_EQ(actor->location->Z, z);
                            if (i > 0) {
                                EXPECT_LT(group[i - 1]->ListOrder(), actor->ListOrder());
                            }
                        }
                        indexed += group.size();
                    }
                }
            }
        }
        EXPECT_EQ(indexed + list.OffGrid().size(), list.size());
    }

    // A dead actor at (x, y, z) whose idle entries are an open run, as the turn leaves it.
    Actor& AddSleeper(int x, int y, int z, bool seesOwnCell = true) {
        Actor& dead = Add(x, y, z);
        dead.CurLP = 0;
        dead.TreeChanged();
        list.Rest(dead);
        list.MarkSettled(dead.ListOrder(), true);
        list.MarkIdleRunOpen(dead.ListOrder(), seesOwnCell);
        return dead;
    }

    // The positions the deciding pass hands out; arrive is called at each.
    template <typename Arrive>
    std::vector<std::size_t> Decided(Arrive arrive) {
        list.StartTurn();
        list.StartDecidingPass();
        std::vector<std::size_t> decided;
        for (std::size_t i = 0; list.NextToDecide(i);) {
            decided.push_back(i);
            arrive(i);
        }
        list.FinishDecidingPass();
        return decided;
    }

    // The positions the turn's passes visit.
    std::vector<std::size_t> Listed() const {
        std::vector<std::size_t> positions;
        for (std::size_t i = list.NextListed(0); i < list.size(); i = list.NextListed(i + 1)) {
            positions.push_back(i);
        }
        return positions;
    }

    ActorList list{theGame};
};

TEST_F(ActorListTest, AddingMovingAndRemovingKeepTheCellsInListOrder) {
    Actor& first = Add(1, 1, 1);
    Actor& second = Add(2, 2, 2);
    Actor& third = Add(1, 1, 1);
    EXPECT_EQ(Awake(1, 1, 1), (std::vector<Actor*>{&first, &third}));
    second.MoveTo(theGame, 1, 1, 1);
    EXPECT_EQ(Awake(1, 1, 1), (std::vector<Actor*>{&first, &second, &third}));
    EXPECT_TRUE(Awake(2, 2, 2).empty());
    first.MoveTo(theGame, 9, 9, 9);  // clamped to the far corner
    EXPECT_EQ(Awake(5, 5, 2), (std::vector<Actor*>{&first}));
    ExpectInStep();

    std::string heroText = "(LifePoints 9)";
    auto front = std::make_unique<Player>("Hero", heroText, -1);
    front->MoveTo(theGame, 1, 1, 1);
    Actor& hero = *front;
    list.insert(list.begin(), std::move(front));
    EXPECT_EQ(hero.ListOrder(), 0U);
    EXPECT_EQ(Awake(1, 1, 1), (std::vector<Actor*>{&hero, &second, &third}));
    EXPECT_EQ(list.Players(), (std::vector<Actor*>{&hero}));
    ExpectInStep();

    list.pop_back();
    EXPECT_EQ(Awake(1, 1, 1), (std::vector<Actor*>{&hero, &second}));
    ExpectInStep();
    list.clear();
    EXPECT_EQ(list.At(1, 1, 1), nullptr);
}

TEST_F(ActorListTest, TheRestingStayInTheirCellUntilALifeChangeWakesThem) {
    Actor& dead = Add(3, 3, 1);
    Actor& alive = Add(3, 3, 1);
    dead.CurLP = 0;
    dead.TreeChanged();
    list.Rest(dead);
    EXPECT_EQ(Awake(3, 3, 1), (std::vector<Actor*>{&alive}));
    EXPECT_EQ(ActorsOf(list.At(3, 3, 1)->resting), (std::vector<Actor*>{&dead}));
    dead.MoveTo(theGame, 4, 4, 1);
    EXPECT_EQ(ActorsOf(list.At(4, 4, 1)->resting), (std::vector<Actor*>{&dead}));
    ExpectInStep();

    dead.NoteLifeChange();
    EXPECT_TRUE(Awake(4, 4, 1).empty()) << "still dead";
    dead.CurLP = 3;
    dead.TreeChanged();
    dead.NoteLifeChange();
    EXPECT_EQ(Awake(4, 4, 1), (std::vector<Actor*>{&dead}));
    ExpectInStep();
}

// The deciding pass visits the settled with an open idle run only where someone awake stands in
// their cell when it reaches them: from the start, or from an arrival on (not those before it).
TEST_F(ActorListTest, TheDecidingPassVisitsTheSettledWhereSomeoneAwakeStands) {
    Add(1, 1, 1);                  // 0: awake, with the settled 1 and 5
    AddSleeper(1, 1, 1);           // 1
    AddSleeper(2, 2, 1);           // 2: alone, until 4 arrives
    Actor& walker = Add(4, 4, 1);  // 3
    AddSleeper(2, 2, 1);           // 4
    AddSleeper(1, 1, 1, false);    // 5: cannot see its own cell
    AddSleeper(1, 1, 1);           // 6
    EXPECT_EQ(Listed(), (std::vector<std::size_t>{0, 3}));
    const auto arriveAt3 = [&](std::size_t i) {
        if (i == 3) {
            walker.MoveTo(theGame, 2, 2, 1);
        }
    };
    EXPECT_EQ(Decided(arriveAt3), (std::vector<std::size_t>{0, 1, 3, 4, 6}));

    // A run that ends during the pass (its creature stirs) is visited at its place and listed.
    walker.MoveTo(theGame, 4, 4, 1);
    const auto stirAt0 = [&](std::size_t i) {
        if (i == 0) {
            list.MarkSettled(2, false);
        }
    };
    EXPECT_EQ(Decided(stirAt0), (std::vector<std::size_t>{0, 1, 2, 3, 6}));
    EXPECT_EQ(Listed(), (std::vector<std::size_t>{0, 2, 3}));
    ExpectInStep();
}

TEST_F(ActorListTest, ANewGridRebuildsTheIndex) {
    Actor& actor = Add(5, 5, 2);
    ListInf larger;
    ASSERT_TRUE(larger.LoadText("(Workarea (8 8 4))"));
    actor.SetLocation(nullptr);  // its cell goes with the old grid
    theGame.Drovanek::Reset();
    theGame.Drovanek::Restore(larger);
    actor.MoveTo(theGame, 7, 7, 3);
    list.Sync();
    EXPECT_EQ(Awake(7, 7, 3), (std::vector<Actor*>{&actor}));
    ExpectInStep();
}

}  // namespace

// A game kept aside while a load is tried swaps lists: each list then answers for the actors it
// holds, also whom their own cells may hold (the settled dead are stepped over by that answer).
TEST_F(ActorListTest, SwappedListsAnswerForTheActorsTheyHold) {
    Add(4, 4, 1);
    Add(4, 4, 1);
    ActorList other{theGame};
    auto alive = std::make_unique<Bot>("Orc", "(LifePoints 5)", -1);
    alive->MoveTo(theGame, 2, 2, 2);
    other.push_back(std::move(alive));
    auto dead = std::make_unique<Bot>("Orc", "(LifePoints 5)", -1);
    dead->MoveTo(theGame, 3, 3, 1);
    dead->CurLP = 0;
    dead->TreeChanged();
    Actor& resting = *dead;
    other.push_back(std::move(dead));
    other.Rest(resting);
    ASSERT_FALSE(other.MayMeetInOwnCell(1)) << "alone in its cell, and resting";

    list.swap(other);
    EXPECT_TRUE(list.MayMeetInOwnCell(0));
    EXPECT_FALSE(list.MayMeetInOwnCell(1));
    EXPECT_TRUE(other.MayMeetInOwnCell(0));
    EXPECT_TRUE(other.MayMeetInOwnCell(1));
    EXPECT_EQ(resting.List(), &list);
    ExpectInStep();
    other.clear();
}
