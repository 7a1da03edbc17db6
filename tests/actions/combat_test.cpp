// Tests of combat: costs, the three dodge outcomes, damage, kills and their log entries. Every
// value is flat (no dice), so each roll is known.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "creatures/actor.h"
#include "game_fixture.h"

namespace {

// The hero (ID 101) attacks the orc (ID 104) in the same cell; venom and bm take the IDs between.
class CombatTest : public HandBuiltGame {
protected:
    // Plays attacks with flat profile values, so that each outcome is plain arithmetic, and then
    // checks points, practice, life and logs. SetUp puts hero and orc into one cell with fixed
    // IDs, because the expected log texts spell those IDs out. A test sets the attack, dodge,
    // damage or armour it needs, calls Attack and reads what both actors hold afterwards; the
    // parameterised suite does this once for each pair of rolls. Logs are read newest first, so
    // front() is the latest entry.
    void SetUp() override {
        HandBuiltGame::SetUp();
        // Set before an actor is added: the hero takes 101 and its venom and bm 102 and 103, which
        // leaves 104 for the orc.
        lastObjectId = 100;
        hero = &AddPlayer(5, 5, 2);
        orc = &AddBot(5, 5, 2);
        ASSERT_EQ(hero->id, 101);
        ASSERT_EQ(orc->id, 104);
        hero->damage = 2;
    }

    Player* hero = nullptr;
    Bot* orc = nullptr;
};

TEST_F(CombatTest, AnAttackNeedsATargetAndFourPoints) {
    hero->attack = 9;
    // 3 is the highest number of points still refused, and a refusal must not use up the points
    // there are.
    for (const int points : {0, 3}) {
        hero->actionPoints = points;
        EXPECT_FALSE(hero->Attack(orc));
        EXPECT_EQ(hero->actionPoints, points);
    }
    hero->actionPoints = 6;
    // The points would be enough here, so the missing target alone causes the refusal. The checks
    // that follow hold for the two refusals above as well: no entry, no damage, no practice.
    EXPECT_FALSE(hero->Attack(nullptr));
    EXPECT_EQ(hero->actionPoints, 6);
    EXPECT_TRUE(hero->eventLog.empty());
    EXPECT_TRUE(orc->eventLog.empty());
    EXPECT_EQ(orc->CurLifePoints(), 10);
    EXPECT_EQ(hero->pxp, 0);

    // Exactly 4 points are enough, and the hit uses them all.
    hero->actionPoints = 4;
    EXPECT_TRUE(hero->Attack(orc));
    EXPECT_EQ(hero->actionPoints, 0);
}

enum class Outcome { kDodged, kNotCorrectly, kNotAtAll };

// The rolls are set as flat attack and dodge values, which come out unchanged.
struct DodgeCase {
    int attackRoll;
    int dodgeRoll;
    Outcome outcome;
};

class DodgeOutcomeTest : public CombatTest, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(DodgeOutcomeTest, TheDodgeRollAgainstTheAttackRollDecidesCostsEntriesAndPractice) {
    const DodgeCase& c = GetParam();
    hero->attack = c.attackRoll;
    orc->dodge = c.dodgeRoll;
    const bool dodged = c.outcome == Outcome::kDodged;

    // Attack returns true for a hit only; a dodged attack gives false, just as a refused one does.
    EXPECT_EQ(hero->Attack(orc), !dodged);

    ASSERT_EQ(hero->eventLog.size(), 1U);
    ASSERT_EQ(orc->eventLog.size(), 1U);
    if (dodged) {
        EXPECT_EQ(orc->eventLog.front(),
                  Entry(*orc, "COMBAT", "Orc (104) Dodged perfectly the attack"));
        EXPECT_EQ(hero->eventLog.front(),
                  Entry(*hero, "ATTACK", "Hero (101) has attacked  Orc (104) without any success"));
    } else {
        const char* failure = c.outcome == Outcome::kNotAtAll
                                  ? "Orc (104) was unable to dodge the attack at all!!!"
                                  : "Orc (104) was unable to dodge correctly the attack";
        EXPECT_EQ(orc->eventLog.front(), Entry(*orc, "COMBAT", failure));
        EXPECT_EQ(hero->eventLog.front(), Entry(*hero, "ATTACK", "Hero (101) Damaged Orc (104)"));
    }
    // From 6 points a dodged attack takes 2 and a hit 4. The practice point goes to the side that
    // prevailed, and a hit with damage 2 brings the orc from 10 to 8.
    EXPECT_EQ(hero->actionPoints, dodged ? 4 : 2);
    EXPECT_EQ(hero->pxp, dodged ? 0 : 1);
    EXPECT_EQ(orc->pxp, dodged ? 1 : 0);
    EXPECT_EQ(orc->CurLifePoints(), dodged ? 10 : 8);
    // Only a complete failure to dodge leaves an object in the bm; a partial one costs life but
    // adds nothing.
    ASSERT_EQ(orc->bm.Contents().size() + orc->bm.Contents().Repeats(),
              c.outcome == Outcome::kNotAtAll ? 1U : 0U);
}

// A tie goes to the dodger, even at 0 against 0. Against a dodge of 3, an attack of 6 is exactly
// double and still a partial failure, while 7 is a complete one; against a dodge of 0 an attack of
// 1 is already enough for that.
INSTANTIATE_TEST_SUITE_P(
    Rolls, DodgeOutcomeTest,
    ::testing::Values(DodgeCase{0, 0, Outcome::kDodged}, DodgeCase{5, 5, Outcome::kDodged},
                      DodgeCase{5, 9, Outcome::kDodged}, DodgeCase{5, 3, Outcome::kNotCorrectly},
                      DodgeCase{6, 3, Outcome::kNotCorrectly}, DodgeCase{7, 3, Outcome::kNotAtAll},
                      DodgeCase{5, 0, Outcome::kNotAtAll}, DodgeCase{1, 0, Outcome::kNotAtAll}));

// How often piece stands in text.
std::size_t Occurrences(const std::string& text, const std::string& piece) {
    // The search resumes behind each match, so overlapping matches count once: "aa" stands twice
    // in "aaaa". piece must not be empty, or the search would not advance.
    std::size_t found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++found;
    }
    return found;
}

TEST_F(CombatTest, EveryCompleteFailureLeavesOneMoreMalusInTheBm) {
    // 5 against a dodge of 0 fails completely each time, and damage 0 keeps the ten hits from
    // wearing the orc down.
    hero->attack = 5;
    hero->damage = 0;
    // The orc and its own venom and bm took 104 to 106, so ten new objects must end at 116.
    ASSERT_EQ(lastObjectId, 106);
    for (int i = 0; i < 10; ++i) {
        // Refilled each round, since a hit leaves 2 of the 6 points, too few for the next attack.
        hero->actionPoints = 6;
        hero->Attack(orc);
    }
    // Ten alike objects stand as the first of them and nine more like it; each took its ID.
    const ObjectList& held = orc->bm.Contents();
    ASSERT_EQ(held.size() + held.Repeats(), 10U);
    EXPECT_EQ(lastObjectId, 116);
    for (const auto& malus : held) {
        EXPECT_EQ(malus->GetDescription(), "Bonus-Malus");
        EXPECT_EQ(malus->CurLP, 1);
        EXPECT_EQ(malus->dodge, 1);
        EXPECT_EQ(malus->maxLP, 0);
        EXPECT_EQ(malus->armor + malus->attack + malus->damage + malus->regen + malus->vision, 0);
    }
    // The record writes out all ten objects, although the list holds the alike ones as one object
    // and a repeat count.
    std::string record;
    orc->AppendRecord(record);
    EXPECT_EQ(Occurrences(record, "\n\t\t\t((Profile (CurLP 1)(dodge 1)))"), 10U) << record;
    // The bm is not part of the orc: its dodge is unchanged.
    EXPECT_EQ(orc->RollDodge(), 0);
}

TEST_F(CombatTest, AKillNamesTheVictimAsItIsNowAndBooksTheKill) {
    orc->Qualifier = "Big";
    ASSERT_EQ(orc->GetLabel(), "BigOrc (104)");
    orc->CurLP = 3;
    orc->dodge = 1;
    // 2 against a dodge of 1 is exactly double, so the failure is partial; damage 5 then exceeds
    // the 3 life points left.
    hero->attack = 2;
    hero->damage = 5;

    EXPECT_TRUE(hero->Attack(orc));
    // The hero's entry has the label without the Qualifier, while the orc's own entry about the
    // dodge still carries "Big".
    EXPECT_EQ(hero->eventLog.front(), Entry(*hero, "KILL", "Hero (101) dismantled Orc (104)"));
    EXPECT_EQ(orc->eventLog.front(),
              Entry(*orc, "COMBAT", "BigOrc (104) was unable to dodge correctly the attack"));
    EXPECT_EQ(hero->actionPoints, 2);
    EXPECT_EQ(hero->pxp, 1);
    EXPECT_EQ(hero->nrKill, 1);
    EXPECT_EQ(hero->xp, 10);  // 11 x level 1 - level 1

    // A dead target can be attacked again, and a hit that leaves it dead is a kill again.
    hero->actionPoints = 6;
    EXPECT_TRUE(hero->Attack(orc));
    EXPECT_EQ(hero->eventLog.front(), Entry(*hero, "KILL", "Hero (101) dismantled Orc (104)"));
    // The second kill counts in full, with another 10 xp, and each attack adds one entry to the
    // hero's log.
    EXPECT_EQ(hero->nrKill, 2);
    EXPECT_EQ(hero->xp, 20);
    EXPECT_EQ(hero->eventLog.size(), 2U);
}

TEST_F(CombatTest, ArmourAboveTheDamageHealsButTheHitStillCosts) {
    orc->armor = 2;
    // The armour of the bm adds to the orc's own, 4 in all. Damage 1 less 4 is -3, which lifts the
    // orc from 5 to 8 life points.
    orc->bm.armor = 2;
    orc->CurLP = 5;
    hero->attack = 1;
    hero->damage = 1;
    EXPECT_TRUE(hero->Attack(orc));
    EXPECT_EQ(orc->CurLifePoints(), 8);
    EXPECT_EQ(hero->actionPoints, 2);
    EXPECT_EQ(hero->eventLog.front(), Entry(*hero, "ATTACK", "Hero (101) Damaged Orc (104)"));
}

TEST_F(CombatTest, AnActorAttackingItselfLogsTheDodgeFirstThenTheAttack) {
    hero->attack = 4;
    hero->dodge = 4;
    // Attack and dodge are equal, so the hero dodges itself: it pays the 2 points of a dodged
    // attack and also earns the dodger's practice point.
    EXPECT_FALSE(hero->Attack(hero));
    ASSERT_EQ(hero->eventLog.size(), 2U);
    EXPECT_EQ(hero->eventLog[1], Entry(*hero, "COMBAT", "Hero (101) Dodged perfectly the attack"));
    EXPECT_EQ(hero->eventLog[0],
              Entry(*hero, "ATTACK", "Hero (101) has attacked  Hero (101) without any success"));
    EXPECT_EQ(hero->actionPoints, 4);
    EXPECT_EQ(hero->pxp, 1);
}

TEST_F(CombatTest, LabelsFromDataAreEscapedInTheEntries) {
    Bot& goblin = AddBot(5, 5, 2, "Gob<lin&Co");
    hero->attack = 3;
    goblin.dodge = 3;
    hero->Attack(&goblin);
    // The zone document takes made entries as they stand, so the markup characters of a name must
    // already be escaped in the log.
    const std::string label = "Gob&lt;lin&amp;Co (" + std::to_string(goblin.id) + ")";
    EXPECT_EQ(goblin.eventLog.front(),
              Entry(goblin, "COMBAT", label + " Dodged perfectly the attack"));
    EXPECT_EQ(hero->eventLog.front(),
              Entry(*hero, "ATTACK", "Hero (101) has attacked  " + label + " without any success"));
}

}  // namespace
