// The totals an actor keeps held against the walks of its object tree: after every turn of
// seeded games (fights, deaths, healing, a save loaded back), and after every step of a fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"

namespace {

using Files = std::map<std::string, std::string>;

// Whether anything below object is timed, walked.
bool HoldsTimed(const DrovaObj& object) {
    // Only the contents are tested, at any depth, never the object passed in: an actor whose own
    // maxLP is 1 does not count as holding something timed. The walk stops at the first hit.
    for (const auto& inner : object.Contents()) {
        if (inner->maxLP == 1 || HoldsTimed(*inner)) {
            return true;
        }
    }
    return false;
}

// Every kept total against the walk it stands for; the label names the actor and the step.
void ExpectTotalsOfTheWalk(const Actor& actor, const std::string& step) {
    // Looked up through a DrovaObj reference, the names below are that class's members, so a
    // member of Actor with the same name cannot hide them.
    const DrovaObj& tree = actor;
    const TreeTotals& kept = actor.Totals();
    const std::string where = step + ", actor " + std::to_string(actor.id);
    // The upper bound is included, so each kept array needs kMostSides + 1 entries, with index 0
    // among them.
    for (int die = 0; die <= TreeTotals::kMostSides; ++die) {
        ASSERT_EQ(kept.attack[die], tree.AttackFor(die)) << where << ", die " << die;
        ASSERT_EQ(kept.dodge[die], tree.DodgeFor(die)) << where << ", die " << die;
        ASSERT_EQ(kept.damage[die], tree.DamageFor(die)) << where << ", die " << die;
    }
    // Armour and regeneration are kept as one number each, so a single walk stands for each: the
    // armour walk for 0 and the regeneration walk for 3, the die of the healer's Regenate list.
    ASSERT_EQ(kept.armour, tree.ArmorFor(0)) << where;
    ASSERT_EQ(kept.regen, tree.RegenFor(3)) << where;
    ASSERT_EQ(kept.curLP, tree.CurLifePoints()) << where;
    ASSERT_EQ(kept.maxLP, tree.LifePoints()) << where;
    ASSERT_EQ(kept.timedContents, HoldsTimed(tree)) << where;
}

// A failed ASSERT leaves only the helper it stands in, so the loop goes on to the other actors and
// the caller has to ask HasFatalFailure itself.
void ExpectEveryActorsTotals(const std::string& step) {
    for (const auto& actor : theGame.actors) {
        ExpectTotalsOfTheWalk(*actor, step);
    }
}

// Fighters that die, heal back, wear armour and carry objects of their own from templates.
Files FightingFiles(int seed) {
    // The templates use dice of 2, 3, 4, 6, 8 and 10 sides, so the comparison meets different
    // entries of the kept arrays and not just one.
    return {
        {"setup.cfg", "[Settings]\nUserTemplate=Hero\nGridSize=0\nEventLogLimit=4\nSeed=" +
                          std::to_string(seed) + "\n"},
        {"Area.cfg",
         "(Templates (Plain (Description \"Open\")))\n(SpecialPlaceTypes (Plain 1.0))\n"},
        {"player.cfg",
         "(PlayerType (Hero))\n(Templates (Shield (Armor 1) (LifePoints 3)))\n"
         "(Hero (Description \"The hero\") (LifePoints 60) (Vision 3) (Template Shield)"
         " (Attack 2 (Dice 6)) (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"},
        {"bots.cfg",
         "(Bots (Brute 3.0) (Healer 2.0) (Hawk 1.0))\n"
         "(SpecialTemplates (Plain 3.0) (Big 1.0) (Armoured 1.0))\n"
         "(Templates (Plain (Description \"plain\")) (Big (LifePoints 2) (Qualifier \"Big\"))"
         " (Armoured (Armor 1 (Dice 2)) (Attack 1 (Dice 8)) (LifePoints 1)))\n"
         "(Brute (Description \"b\") (LifePoints 5) (Vision 2) (Attack 2 (Dice 6))"
         " (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"
         "(Healer (Description \"h\") (LifePoints 4) (Vision 3) (Attack 1 (Dice 4))"
         " (Damage 1 (Dice 3)) (Dodging 1 (Dice 4)) (Regenate 1 (Dice 3)))\n"
         "(Hawk (Description \"k\") (LifePoints 6) (Vision 5) (Attack 1 (Dice 10))"
         " (Damage 3 (Dice 2)) (Dodging 2 (Dice 3)) (ActionCredit 7))\n"},
    };
}

TEST(TotalsEquivalence, KeptTotalsAreTheWalksAfterEveryTurnOfSeededGames) {
    for (const int seed : {3, 8}) {
        GameFolder folder(FightingFiles(seed));
        ASSERT_EQ(NewGame(), 0);
        // The actors NewGame made count towards the 400, so only the difference is spawned.
        while (theGame.actors.size() < 400) {
            theGame.SpawnBot();
        }
        const std::string save = (folder.path / "game.sav").string();
        const char* commands[] = {"WAIT", "-5", "2", "WAIT", "+4", "9", "1"};
        for (int turn = 0; turn < 40; ++turn) {
            ProcessTurn(commands[turn % std::size(commands)]);
            // The load comes before the check of the same turn, so turn 20 compares totals built
            // up again from the save, and turns 21 to 39 show that they stay right as the loaded
            // game plays on.
            if (turn == 20) {
                ASSERT_EQ(SaveGame(save.c_str()), 0);
                ASSERT_EQ(LoadGame(save.c_str()), 0);
            }
            ExpectEveryActorsTotals("seed " + std::to_string(seed) + ", turn " +
                                    std::to_string(turn));
            // This leaves the loop over turns and not the one over seeds, so the Reset below still
            // runs while the game's folder exists.
            if (HasFatalFailure()) {
                break;
            }
        }
        theGame.Reset();
    }
}

TEST(TotalsEquivalence, KeptTotalsAreTheWalksAfterEveryStepOfAFight) {
    GameFolder folder(FightingFiles(11));
    ASSERT_EQ(NewGame(), 0);
    Actor& hero = *theGame.actors.front();
    // The test owns this bot and never puts it in theGame.actors, so its totals are checked
    // directly and not through ExpectEveryActorsTotals.
    std::unique_ptr<Actor> bot = theGame.CreateActor(kBotType, "Healer", TObject::kFreshId);
    bot->Add(std::make_unique<DrovaObj>(0, 1, 2, 3, 1, 1, 0));  // a bonus of every kind
    for (int round = 0; round < 60; ++round) {
        const std::string step = "round " + std::to_string(round);
        // Set again each round, because the attack before may have spent the points and this one
        // needs them.
        hero.actionPoints = Actor::kAttackNeeds;
        hero.Attack(bot.get());
        // Checking after every single call lets the label name the one step after which a kept
        // total parted from its walk.
        ExpectTotalsOfTheWalk(*bot, step + ", hit");
        bot->Dodge(7);
        ExpectTotalsOfTheWalk(*bot, step + ", dodge");
        bot->TakeDamage(2);
        ExpectTotalsOfTheWalk(*bot, step + ", damage");
        bot->EndTurn();
        ExpectTotalsOfTheWalk(*bot, step + ", end of turn");
        bot->BeginTurn();
        ExpectTotalsOfTheWalk(*bot, step + ", beginning of turn");
        // Asked once a round, so the remaining steps of a failing round are still reported before
        // the test ends.
        ASSERT_FALSE(HasFatalFailure());
    }
    bot.reset();
    theGame.Reset();
}

}  // namespace
