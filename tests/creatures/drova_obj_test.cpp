// DrovaObj: totals over the tree, rolls, life points, qualifiers and the turn passes.
#include "creatures/drova_obj.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/lifetime.h"
#include "creatures/tree_totals.h"
#include "game/main_game.h"
#include "lifetime_guard.h"
#include "reference/rolls.h"
#include "utils/random.h"
#include "world/die.h"

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// maxLP decides how an object behaves: 1 makes it a timed one whose CurLP is the number of turns
// left, 0 one that neither expires nor absorbs damage, and a greater value one that absorbs damage
// and healing.
std::unique_ptr<DrovaObj> LifeObject(int maxLP, int CurLP) {
    auto object = std::make_unique<DrovaObj>("None", -1);
    object->maxLP = maxLP;
    object->CurLP = CurLP;
    return object;
}

std::unique_ptr<DrovaObj> Qualified(int CurLP, const std::string& qualifier) {
    auto object = LifeObject(10, CurLP);
    object->Qualifier = qualifier;
    return object;
}

// Seven different numbers make swapped arguments show. A maxLP left at 0 keeps a bonus or malus
// from running out with the turns. The object is in the registry as soon as it is constructed.
TEST(DrovaObjTest, BonusMalusConstructorTakesItsArgumentsInOrder) {
    const DrovaObj bm(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(bm.GetDescription(), "Bonus-Malus");
    EXPECT_EQ(bm.CurLP, 1);
    EXPECT_EQ(bm.dodge, 2);
    EXPECT_EQ(bm.armor, 3);
    EXPECT_EQ(bm.attack, 4);
    EXPECT_EQ(bm.damage, 5);
    EXPECT_EQ(bm.regen, 6);
    EXPECT_EQ(bm.vision, 7);
    EXPECT_EQ(bm.maxLP, 0);
    EXPECT_EQ(bm.maxRound, 0);
    EXPECT_EQ(bm.diceAttack + bm.diceDamage + bm.diceDodge + bm.diceRegen + bm.diceArmor, 0);
    EXPECT_TRUE(bm.Qualifier.empty());
    EXPECT_EQ(objectRegistry.Find(bm.id), &bm);
}

// One value/die pair and the total that reads it.
struct Kind {
    // Pointers to members let one test body run for each pair and check that a value does not leak
    // into the total of another.
    const char* name;
    int DrovaObj::*value;
    int DrovaObj::*die;
    int (DrovaObj::*totalFor)(int) const;
};

const Kind kKinds[] = {
    {"attack", &DrovaObj::attack, &DrovaObj::diceAttack, &DrovaObj::AttackFor},
    {"dodge", &DrovaObj::dodge, &DrovaObj::diceDodge, &DrovaObj::DodgeFor},
    {"damage", &DrovaObj::damage, &DrovaObj::diceDamage, &DrovaObj::DamageFor},
    {"regen", &DrovaObj::regen, &DrovaObj::diceRegen, &DrovaObj::RegenFor},
    {"armor", &DrovaObj::armor, &DrovaObj::diceArmor, &DrovaObj::ArmorFor},
};

TEST(DrovaObjTest, TotalsCountEachValueUnderItsOwnDieOverTheWholeTree) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The tree is a chain of root, flat and inner, with 2 under die 6, 3 under die 0 and 4
        // under die 6. The root therefore totals 2 + 4 = 6 under die 6 and 3 under die 0.
        DrovaObj root("root", -1);
        root.*kind.value = 2;
        root.*kind.die = 6;
        DrovaObj& flat = root.Add(std::make_unique<DrovaObj>("None", -1));
        flat.*kind.value = 3;
        DrovaObj& inner = flat.Add(std::make_unique<DrovaObj>("None", -1));
        inner.*kind.value = 4;
        inner.*kind.die = 6;
        EXPECT_EQ((root.*kind.totalFor)(6), 6);
        EXPECT_EQ((root.*kind.totalFor)(0), 3);
        EXPECT_EQ((root.*kind.totalFor)(4), 0);
        EXPECT_EQ((flat.*kind.totalFor)(6), 4);  // never the container
        for (const auto& other : kKinds) {
            if (other.value != kind.value) {
                EXPECT_EQ((root.*other.totalFor)(6) + (root.*other.totalFor)(0), 0) << other.name;
            }
        }
    }
}

// The field diceAttack stays 0 while the accessor says 6; a total that read the field would put
// the 2 under die 0.
TEST(DrovaObjTest, OwnDieIsReadThroughItsAccessor) {
    struct SixSidedAttack : DrovaObj {
        SixSidedAttack() : DrovaObj("None", -1) {}
        int GetDiceAttack() const override { return 6; }
    } object;
    object.attack = 2;
    EXPECT_EQ(object.AttackFor(6), 2);
    EXPECT_EQ(object.AttackFor(0), 0);
}

TEST(DrovaObjTest, LifeAndVisionTotals) {
    DrovaObj root("root", -1);
    root.maxLP = 10;
    root.CurLP = 4;
    root.vision = 2;
    // The 3 turns still count in CurLifePoints; only the maxLP of 1 is left out of LifePoints.
    root.Add(LifeObject(1, 3)).vision = 1;  // a timed object has no life points to show
    root.Add(LifeObject(5, -1)).Add(LifeObject(2, 2));
    EXPECT_EQ(root.CurLifePoints(), 4 + 3 - 1 + 2);
    EXPECT_EQ(root.LifePoints(), 10 + 5 + 2);
    EXPECT_EQ(root.TotalVision(), 3);
}

// Sums stop at the ends of the int range instead of wrapping. In the last check the exact sum is
// kMinInt + kMaxInt + kMinInt, one below kMinInt.
TEST(DrovaObjTest, TotalsOfValuesFromFilesDoNotOverflow) {
    DrovaObj root("root", -1);
    root.vision = kMaxInt;
    root.CurLP = kMaxInt;
    root.Add(LifeObject(kMaxInt, kMaxInt)).vision = kMaxInt;
    EXPECT_EQ(root.TotalVision(), kMaxInt);
    EXPECT_EQ(root.CurLifePoints(), kMaxInt);
    root.vision = kMinInt;
    root.Add(std::make_unique<DrovaObj>("None", -1)).vision = kMinInt;
    EXPECT_EQ(root.TotalVision(), kMinInt);
}

struct LifeCase {
    const char* name;
    int maxLP, CurLP;
    std::vector<std::pair<int, int>> contents;  // maxLP, CurLP
    int delta;
    int expectedCurLP;
    std::vector<int> expectedContentsCurLP;
    int expectedRest;
};

// An object with maxLP above 1 takes what fits between 0 and maxLP and hands the rest to its
// contents in order. In the first case 4 life points absorb 4 of the 7 damage, and the remaining 3
// bring the content from 5 to 2. The last two cases would overflow if delta were simply added or
// negated as an int.
TEST(DrovaObjTest, ChangeLifePoints) {
    const LifeCase cases[] = {
        {"damage overflows into the contents", 10, 4, {{5, 5}}, -7, 0, {2}, 0},
        {"healing stops at maxLP", 10, 8, {}, 5, 10, {}, 3},
        {"a timed object passes the delta whole", 1, 3, {{5, 1}}, -3, 3, {0}, -2},
        {"so does one without maxLP", 0, 2, {{5, 2}}, 2, 2, {4}, 0},
        {"contents absorb first to last", 3, 1, {{4, 2}, {4, 4}}, -5, 0, {0, 2}, 0},
        {"surplus healing passes on", 4, 3, {{4, 4}, {6, 1}}, 3, 4, {4, 3}, 0},
        {"nothing absorbs", 1, 1, {{0, 1}}, -4, 1, {1}, -4},
        {"huge healing", kMaxInt, kMaxInt - 1, {}, kMaxInt, kMaxInt, {}, kMaxInt - 1},
        {"huge damage", 10, 5, {}, kMinInt, 0, {}, kMinInt + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrovaObj root("root", -1);
        root.maxLP = c.maxLP;
        root.CurLP = c.CurLP;
        for (const auto& [maxLP, CurLP] : c.contents) {
            root.Add(LifeObject(maxLP, CurLP));
        }
        // ChangeLifePoints takes its argument by reference and leaves the unabsorbed rest in it,
        // besides returning it, so the case is copied first.
        int delta = c.delta;
        EXPECT_EQ(root.ChangeLifePoints(delta), c.expectedRest);
        EXPECT_EQ(delta, c.expectedRest);
        EXPECT_EQ(root.CurLP, c.expectedCurLP);
        for (std::size_t i = 0; i < c.expectedContentsCurLP.size(); ++i) {
            EXPECT_EQ(root.Contents()[i]->CurLP, c.expectedContentsCurLP[i]) << "content " << i;
        }
    }
}

TEST(DrovaObjTest, QualifierTextPutsTheLastContentFirst) {
    DrovaObj root("root", -1);
    root.maxLP = 10;
    root.CurLP = 5;
    root.Qualifier = "Big";
    // The text of a content goes before what is already there: Red before Big, then Old before
    // both.
    root.Add(Qualified(1, "Red"));
    root.Add(Qualified(1, "Old"));
    EXPECT_EQ(root.QualifierText(), "Old Red Big");

    root.Qualifier.clear();
    EXPECT_EQ(root.QualifierText(), "Old Red");
    root.Add(Qualified(0, "Ghost"));  // no life points: no qualifier
    // An empty qualifier adds no blank, and its object still passes on the text of what it holds,
    // so Shiny comes from one level down.
    root.Add(Qualified(1, "")).Add(Qualified(1, "Shiny"));
    EXPECT_EQ(root.QualifierText(), "Shiny Old Red");
}

// The sum of life over the tree decides whether qualifiers show, and it has to be above 0.
TEST(DrovaObjTest, QualifierTextOfTheDeadIsEmpty) {
    DrovaObj root("root", -1);
    root.maxLP = 10;
    root.Qualifier = "Big";
    root.Add(Qualified(0, "Red"));
    EXPECT_EQ(root.QualifierText(), "");
    root.Add(Qualified(-1, "Old"));
    root.Contents()[0]->CurLP = 1;  // life only inside: 1 - 1 = 0 in all
    EXPECT_EQ(root.QualifierText(), "");
}

// An actor-like holder of 10 life points.
class TurnTest : public ::testing::Test {
protected:
    TurnTest() : holder("holder", -1) {
        holder.maxLP = 10;
        holder.CurLP = 10;
    }
    // The order matters for timed objects: BeginTurn counts them down and EndTurn removes those
    // that have run out, so one with a single turn left is gone after one call.
    void RunTurn() {
        holder.BeginTurn();
        holder.PlayTurn();
        holder.EndTurn();
    }
    DrovaObj holder;
};

TEST_F(TurnTest, TimedObjectLastsItsCurLPInTurns) {
    holder.Add(LifeObject(1, 2));
    RunTurn();
    ASSERT_EQ(holder.Contents().size(), 1u);
    EXPECT_EQ(holder.Contents()[0]->CurLP, 1);
    // The ID is noted now because the second turn takes CurLP to 0 and destroys the object, which
    // also removes it from objectRegistry.
    const int id = holder.Contents()[0]->id;
    RunTurn();
    EXPECT_TRUE(holder.Contents().empty());
    EXPECT_EQ(objectRegistry.Find(id), nullptr);
    EXPECT_EQ(holder.CurLP, 10);  // only timed objects count down
}

// The 3 life points inside keep the timed object counting down even from 0, so it reaches -1. They
// do not save it in EndTurn, which removes it together with its contents.
TEST_F(TurnTest, TimedObjectKeptAliveByItsContentsGoesBelowZero) {
    DrovaObj& timed = holder.Add(LifeObject(1, 0));
    timed.Add(LifeObject(5, 3));
    holder.BeginTurn();
    EXPECT_EQ(timed.CurLP, -1);
    holder.EndTurn();
    EXPECT_TRUE(holder.Contents().empty());
}

// Without a maxLP of 1 an object is not counted down, and even a CurLP of 0 does not get it
// removed.
TEST_F(TurnTest, ObjectsWithoutMaxLPNeverExpire) {
    holder.Add(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
    holder.Add(LifeObject(0, 0));
    for (int turn = 0; turn < 3; ++turn) {
        RunTurn();
    }
    ASSERT_EQ(holder.Contents().size(), 2u);
    EXPECT_EQ(holder.Contents()[0]->CurLP, 1);
}

// Two expired objects stand side by side because erasing the first moves the second into its
// place, where a loop that simply steps on would miss it. The references to the kept objects stay
// valid, as the contents hold pointers and only those move.
TEST_F(TurnTest, EndTurnRemovesEveryExpiredObjectAlsoNeighbours) {
    holder.Add(LifeObject(1, 0));
    holder.Add(LifeObject(1, -2));
    DrovaObj& kept = holder.Add(LifeObject(1, 1));
    holder.Add(LifeObject(1, 0));
    DrovaObj& alsoKept = holder.Add(LifeObject(5, 0));  // not timed
    kept.Add(LifeObject(1, 0));
    holder.EndTurn();
    ASSERT_EQ(holder.Contents().size(), 2u);
    EXPECT_EQ(holder.Contents()[0].get(), &kept);
    EXPECT_EQ(holder.Contents()[1].get(), &alsoKept);
    EXPECT_TRUE(kept.Contents().empty());  // the remaining objects run their own EndTurn
}

// The IDs are read first, since the objects are gone after Clear. Both levels must leave the
// registry, as destroying an object destroys what it contains.
TEST_F(TurnTest, ClearDestroysTheContents) {
    DrovaObj& inner = holder.Add(LifeObject(5, 5));
    const int innerId = inner.id;
    const int deeperId = inner.Add(LifeObject(5, 5)).id;
    holder.Clear();
    EXPECT_TRUE(holder.Contents().empty());
    EXPECT_EQ(objectRegistry.Find(innerId), nullptr);
    EXPECT_EQ(objectRegistry.Find(deeperId), nullptr);
}

// The dice table of the running library is swapped out; each test adds the dice it needs.
class RollTest : public ::testing::Test {
protected:
    static void AddDie(int sides) { diceTable.emplace(sides, std::make_unique<Die>(sides)); }

private:
    LifetimeTables tables;
};

TEST_F(RollTest, RollsAddTheFlatPartAndOneRollPerDieOfTheTable) {
    AddDie(1);
    for (const auto& [name, value, die, roll] : {
             std::tuple{"attack", &DrovaObj::attack, &DrovaObj::diceAttack, &DrovaObj::RollAttack},
             std::tuple{"damage", &DrovaObj::damage, &DrovaObj::diceDamage, &DrovaObj::RollDamage},
             std::tuple{"dodge", &DrovaObj::dodge, &DrovaObj::diceDodge, &DrovaObj::RollDodge},
         }) {
        SCOPED_TRACE(name);
        // Three one-sided dice give 3 and the flat value adds 2, which makes 5.
        DrovaObj root("root", -1);
        root.*value = 3;
        root.*die = 1;
        DrovaObj& flat = root.Add(std::make_unique<DrovaObj>("None", -1));
        flat.*value = 2;
        DrovaObj& unknownDie = root.Add(std::make_unique<DrovaObj>("None", -1));
        unknownDie.*value = 2;
        unknownDie.*die = 12;  // no twelve-sided die in the table: adds nothing
        EXPECT_EQ((root.*roll)(), 5);
    }
}

// Four six-sided dice give 4 to 24, and the flat 1 shifts that to 5 to 25. The seed makes the
// twenty rolls repeatable.
TEST_F(RollTest, DiceRollWithinTheirRange) {
    AddDie(1);
    AddDie(6);
    Random::Set(42.0);
    DrovaObj root("root", -1);
    root.attack = 4;
    root.diceAttack = 6;
    root.Add(std::make_unique<DrovaObj>(0, 0, 0, 1, 0, 0, 0));  // a flat 1
    for (int i = 0; i < 20; ++i) {
        const int roll = root.RollAttack();
        EXPECT_GE(roll, 5);
        EXPECT_LE(roll, 25);
    }
}

// The one walk of a roll against the totals per die the reference path sums: the same values
// and the same draws, with flat sums that run past the int range in a subtree (a count of dice
// that large would take long to throw), and dice the table lacks.
TEST_F(RollTest, OneWalkRollsEqualTheReferenceRolls) {
    for (const int sides : {1, 2, 4, 6, 10}) {
        AddDie(sides);
    }
    // Attack sums to 3 + 2 = 5 six-sided dice, which are thrown, and 6 - 7 = -1 four-sided ones,
    // which are not; the 50 twelve-sided dice are missing from the table. Flat damage sums to
    // kMaxInt + 9 + kMaxInt + kMinInt, which is kMaxInt + 8.
    DrovaObj root("root", -1);
    root.attack = 3;
    root.diceAttack = 6;
    root.dodge = 2;
    root.damage = kMaxInt;
    root.diceDamage = 0;
    DrovaObj& inner = root.Add(std::make_unique<DrovaObj>("None", -1));
    inner.attack = 6;
    inner.diceAttack = 4;
    inner.dodge = 5;
    inner.diceDodge = 10;
    inner.damage = 9;
    inner.Add(std::make_unique<DrovaObj>(0, 1, 0, kMaxInt, kMaxInt, 0, 0));  // flat
    inner.Add(std::make_unique<DrovaObj>(0, 1, 0, -7, kMinInt, 0, 0)).diceAttack = 4;
    inner.Add(std::make_unique<DrovaObj>(0, 0, 0, 2, 0, 0, 0)).diceAttack = 6;
    DrovaObj& unknown = root.Add(std::make_unique<DrovaObj>("None", -1));
    unknown.attack = 50;
    unknown.diceAttack = 12;
    unknown.dodge = 3;
    unknown.diceDodge = 2;
    // Both runs start from the same seed and roll in the same order, so one die more or less would
    // shift the draws after it.
    const auto rolls = [&root](bool walks) {
        Uniform next;
        Random::Set(7.0);
        std::vector<double> drawn;
        for (int i = 0; i < 5; ++i) {
            drawn.push_back(walks ? reference::RollAttack(root) : root.RollAttack());
            drawn.push_back(walks ? reference::RollDodge(root) : root.RollDodge());
            drawn.push_back(walks ? reference::RollDamage(root) : root.RollDamage());
        }
        drawn.push_back(next.Draw());  // the dice drew as often in both
        return drawn;
    };
    EXPECT_EQ(rolls(false), rolls(true));
}

// With an empty table the 7 dice add nothing, although they have one side; only a value under die
// 0 is flat.
TEST_F(RollTest, WithoutDiceOnlyTheFlatPartCounts) {
    DrovaObj root("root", -1);
    root.damage = 7;
    root.diceDamage = 1;
    root.Add(std::make_unique<DrovaObj>(0, 0, 0, 0, 4, 0, 0));
    EXPECT_EQ(root.RollDamage(), 4);
}

}  // namespace

// Objects alike, added with AddOrRepeat, stand as one object and a count of repeats: each pass
// must give what the same objects made one by one give.
namespace repeats {

struct AlikeCase {
    const char* name;
    int CurLP;
    int maxLP;
    int dodge;
    int attack;
    int diceAttack;
    int regen;
    int diceRegen;
    int armor;
};

std::unique_ptr<DrovaObj> Alike(const AlikeCase& c) {
    auto object = std::make_unique<DrovaObj>(c.CurLP, c.dodge, c.armor, c.attack, 0, c.regen, 0);
    object->maxLP = c.maxLP;
    object->diceAttack = c.diceAttack;
    object->diceRegen = c.diceRegen;
    return object;
}

// A holder of 10 life points with a qualified item of its own before the alike objects.
void Fill(DrovaObj& holder, const AlikeCase& c, int count, bool repeat) {
    holder.maxLP = 10;
    holder.CurLP = 6;
    holder.Add(Qualified(4, "Big"));
    // Both branches construct every object, so they use up the same IDs; with repeat the holder
    // keeps the first alike object and counts the others.
    for (int i = 0; i < count; ++i) {
        if (repeat) {
            holder.AddOrRepeat(Alike(c));
        } else {
            holder.Add(Alike(c));
        }
    }
}

// Everything a pass reads of a holder, as one text.
std::string Observed(DrovaObj& holder) {
    // Holders are compared by this one text, which joins the written profile, the totals for dice
    // 0 to 10, the sums of TreeTotals and the qualifiers. IDs differ between holders and must not
    // get into it.
    std::string seen;
    holder.AppendProfile(seen, true);
    for (int die = 0; die <= 10; ++die) {
        for (const int total : {holder.AttackFor(die), holder.DodgeFor(die), holder.DamageFor(die),
                                holder.RegenFor(die), holder.ArmorFor(die)}) {
            seen += ' ' + std::to_string(total);
        }
    }
    const TreeTotals totals = TreeTotals::Of(holder);
    for (const int value : {holder.TotalVision(), holder.CurLifePoints(), holder.LifePoints(),
                            totals.curLP, totals.maxLP, totals.armour, totals.regen,
                            totals.attack[6], totals.dodge[0], int{totals.timedContents}}) {
        seen += ' ' + std::to_string(value);
    }
    seen += " [" + holder.QualifierText() + "]";
    return seen;
}

class RepeatTest : public RollTest, public ::testing::WithParamInterface<AlikeCase> {};

TEST_P(RepeatTest, AlikeObjectsCountedAsRepeatsActAsTheObjectsThemselves) {
    AddDie(3);
    AddDie(6);
    const AlikeCase& c = GetParam();
    constexpr int kCount = 5;
    DrovaObj counted("counted", -1);
    const int before = lastObjectId;
    Fill(counted, c, kCount, true);
    const int countedIds = lastObjectId - before;
    DrovaObj made("made", -1);
    Fill(made, c, kCount, false);
    ASSERT_EQ(counted.Contents().size(), 2U);
    EXPECT_EQ(counted.Contents().Repeats(), static_cast<std::size_t>(kCount - 1));
    // A fill makes the item and five alike objects, 6 IDs. The holder named made takes one more
    // between the two fills, which is the 1 subtracted here.
    EXPECT_EQ(countedIds, lastObjectId - before - countedIds - 1) << "every object takes its ID";

    // AddBonusMalus takes the arguments of the seven-argument constructor, so it can only make a
    // kind whose maxLP and dice are 0.
    if (c.maxLP == 0 && c.diceAttack == 0 && c.diceRegen == 0) {
        // As combat adds them: made only when not like the last, each taking its ID.
        DrovaObj added("added", -1);
        Fill(added, c, 0, true);
        const int from = lastObjectId;
        for (int i = 0; i < kCount; ++i) {
            added.AddBonusMalus(c.CurLP, c.dodge, c.armor, c.attack, 0, c.regen, 0);
        }
        EXPECT_EQ(lastObjectId - from, kCount);
        EXPECT_EQ(added.Contents().Repeats(), static_cast<std::size_t>(kCount - 1));
        EXPECT_EQ(Observed(added), Observed(made));
    }

    const auto rolls = [](const DrovaObj& holder) {
        Random::Set(3.0);
        return std::vector{holder.RollAttack(), holder.RollDodge(), holder.RollDamage()};
    };
    EXPECT_EQ(rolls(counted), rolls(made));
    // The holder starts at 6 of 10 and its item at 4 of 10. A change of -9 takes 6 and then 3,
    // leaving 0 and 1; 30 then adds 10 and 9, and 11 are returned. The alike objects have maxLP 0
    // or 1 and absorb nothing.
    for (const int delta : {-9, 30}) {
        int countedDelta = delta;
        int madeDelta = delta;
        EXPECT_EQ(counted.ChangeLifePoints(countedDelta), made.ChangeLifePoints(madeDelta));
        ASSERT_EQ(Observed(counted), Observed(made)) << "after a change of " << delta;
    }
    // Three turns let the timed kinds, with one and two turns left, run out. Comparing after both
    // passes catches repeats that are counted down or removed at another moment than single
    // objects.
    for (int turn = 0; turn < 3; ++turn) {
        counted.BeginTurn();
        made.BeginTurn();
        ASSERT_EQ(Observed(counted), Observed(made)) << "begun turn " << turn;
        counted.EndTurn();
        made.EndTurn();
        ASSERT_EQ(Observed(counted), Observed(made)) << "ended turn " << turn;
    }
    // An object of another kind after them makes the repeats objects of their own, in order.
    counted.Add(LifeObject(5, 5));
    made.Add(LifeObject(5, 5));
    EXPECT_EQ(counted.Contents().Repeats(), 0U);
    EXPECT_EQ(Observed(counted), Observed(made));

    // A record read back counts them again: as many objects, and (from the first load on,
    // which gives every object a maxLP) the same record written again.
    const auto roundTrip = [](const DrovaObj& from, DrovaObj& into) {
        std::string written;
        from.AppendProfile(written, true);
        // Restore gets only the lists inside the record: the cut starts at the holder's own CurLP,
        // the first one written, and leaves off the closing bracket.
        const std::size_t content = written.find("(CurLP");
        into.Restore(written.substr(content, written.size() - content - 1));
        return written;
    };
    // The first load brings the record into its settled form; only the second load is expected to
    // reproduce its text exactly.
    DrovaObj loaded("loaded", -1);
    roundTrip(made, loaded);
    DrovaObj reloaded("reloaded", -1);
    const std::string written = roundTrip(loaded, reloaded);
    std::string rewritten;
    reloaded.AppendProfile(rewritten, true);
    EXPECT_EQ(rewritten, written);
    // Objects with neither CurLP nor maxLP are not written, so of the lifeless kind only the
    // qualified item and the last LifeObject come back, 2 in all. For the other kinds the number
    // is what made still holds after the turns.
    const std::size_t writingObjects = c.CurLP > 0 || c.maxLP > 0 ? made.Contents().size() : 2;
    EXPECT_EQ(reloaded.Contents().size() + reloaded.Contents().Repeats(), writingObjects);
}

// The kinds differ in what a turn does to them: CombatMalus and LifelessWithArmour stay,
// RestoredMalus runs out after one turn and TimedWithDice after two.
INSTANTIATE_TEST_SUITE_P(Kinds, RepeatTest,
                         ::testing::Values(AlikeCase{"CombatMalus", 1, 0, 1, 0, 0, 0, 0, 0},
                                           AlikeCase{"RestoredMalus", 1, 1, 1, 0, 0, 0, 0, 0},
                                           AlikeCase{"TimedWithDice", 2, 1, 0, 2, 6, 1, 3, 1},
                                           AlikeCase{"LifelessWithArmour", 0, 0, 3, 1, 0, 2, 3,
                                                     -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two objects may share one entry only while nothing can set them apart later. The lambda returns
// the number of entries: 1 when the second object was counted as a repeat, 2 when a single changed
// member kept it separate.
TEST(RepeatRuleTest, ObjectsThatCanBecomeUnlikeAreNotCounted) {
    const auto add = [](auto change) {
        DrovaObj holder("holder", -1);
        holder.AddOrRepeat(std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0));
        auto second = std::make_unique<DrovaObj>(1, 1, 0, 0, 0, 0, 0);
        change(*second);
        holder.AddOrRepeat(std::move(second));
        return holder.Contents().size();
    };
    EXPECT_EQ(add([](DrovaObj&) {}), 1U);
    EXPECT_EQ(add([](DrovaObj& o) { o.maxLP = 2; }), 2U) << "life points it could absorb";
    EXPECT_EQ(add([](DrovaObj& o) { o.Qualifier = "Red"; }), 2U);
    EXPECT_EQ(add([](DrovaObj& o) { o.Add(LifeObject(0, 0)); }), 2U) << "contents";
    EXPECT_EQ(add([](DrovaObj& o) { o.diceDodge = 6; }), 2U);
    EXPECT_EQ(add([](DrovaObj& o) { o.maxRound = 1; }), 2U);
}

}  // namespace repeats
