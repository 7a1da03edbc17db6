// The bundled game played with fixed seeds: while the player only waits, the Hollow fills up
// and its creatures fight and kill each other; a player who goes hunting kills something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bundled_game.h"

namespace {

constexpr int kSeeds[] = {11, 2024, 777};
constexpr int kTurns = 200;
// One for every 100 cells of the 20 (G + 1) x 20 (G + 1) x 5 (G + 1) world.
const int kStartingBots =
    20 * (BundledGridSize() + 1) * (BundledGridSize() + 1) * (BundledGridSize() + 1);

constexpr int kCheckpoints[] = {20, 50, 100, 150, kTurns};

// What a game of waiting turns showed, taken from a save at every checkpoint.
struct WaitingRun {
    std::vector<int> living;  // living bots at each checkpoint
    int gone = 0;             // bots living at a checkpoint and gone at the next one
    int firstTurnDead = 0;    // the turn that left the player dead, or 0
    SavedGame last;
};

class WaitingPlayer : public BundledGame, public testing::WithParamInterface<int> {
protected:
    WaitingRun Play() {
        WaitingRun run;
        std::set<int> living = Ids(Save());
        int turn = 0;
        for (int checkpoint : kCheckpoints) {
            for (; turn < checkpoint; ++turn) {
                if (ProcessTurn("WAIT") != 1 && run.firstTurnDead == 0) {
                    run.firstTurnDead = turn + 1;
                }
            }
            run.last = Save();
            const std::set<int> now = Ids(run.last);
            for (int id : living) {
                run.gone += now.count(id) ? 0 : 1;
            }
            living = now;
            run.living.push_back(static_cast<int>(now.size()));
        }
        return run;
    }

    static std::set<int> Ids(const SavedGame& game) {
        std::set<int> ids;
        for (const SavedActor& bot : game.bots) {
            ids.insert(bot.id);
        }
        return ids;
    }
};

TEST_P(WaitingPlayer, TheHollowFillsWhileItsCreaturesKillEachOther) {
    StartGame(GetParam(), "Delver");
    const WaitingRun run = Play();
    std::printf(
        "seed %d: living bots after turns 20/50/100/150/200: %d/%d/%d/%d/%d, gone "
        "between them %d, KILL entries kept %d, COMBAT entries kept %d, creatures "
        "in the player's view %zu\n",
        GetParam(), run.living[0], run.living[1], run.living[2], run.living[3], run.living[4],
        run.gone, run.last.KillEntries(), run.last.CombatEntries(), Zone().actors.size() - 1);

    EXPECT_EQ(run.firstTurnDead, 0) << "a player who waits on level 0 is never attacked";
    // The Hollow fills: more creatures after 20 turns than at the start, and after 200 turns
    // half as many again and more.
    EXPECT_GT(run.living.front(), kStartingBots);
    EXPECT_GT(run.living[2], run.living.front());
    EXPECT_GT(2 * run.living.back(), 3 * run.living.front());
    // Fights to the death: many of those alive at one checkpoint are gone at the next.
    EXPECT_GT(run.gone, run.living.back() / 2);
    EXPECT_GT(run.last.KillEntries(), 0);
    EXPECT_GT(run.last.CombatEntries(), 0);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, WaitingPlayer, testing::ValuesIn(kSeeds));

// The digit of the keypad command for a step of dx, dy (each -1, 0 or +1).
char KeypadDigit(int dx, int dy) {
    static const char kRows[3][4] = {"123", "456", "789"};  // by dy + 1, then dx + 1
    return kRows[dy + 1][dx + 1];
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// One step towards a cell: "+" climbs a level (Z - 1), "-" goes down one (Z + 1).
std::string StepTowards(const SeenActor& me, int x, int y, int z) {
    const int dz = Sign(z - me.z);
    const std::string level = dz < 0 ? "+" : dz > 0 ? "-" : "";
    return level + KeypadDigit(Sign(x - me.x), Sign(y - me.y));
}

// A player who goes down into the Hollow, walks up to the nearest creature it sees, fights
// whatever shares its cell (the easiest to hit first), and once it is down to half of its life
// points climbs back to the safe level 0 and rests there until it is nearly whole again.
class HuntingPlayer : public BundledGame, public testing::WithParamInterface<int> {
protected:
    static constexpr int kHuntLevel = 2;
    static constexpr int kFightCost = 4;
    const int kWorldMiddle = 10 * (BundledGridSize() + 1);
    static constexpr int kCommandsPerTurn = 7;  // six one-point steps and a wait at most
    static constexpr const char* kWait = "WAIT";

    std::string Choose(const ZoneView& zone) {
        const SeenActor me = zone.Player();
        resting = resting ? 5 * me.curLifePoints < 4 * me.lifePoints
                          : 2 * me.curLifePoints < me.lifePoints;
        if (resting) {
            return me.z > 0 ? "+5" : kWait;
        }
        if (const SeenActor* target = EasiestTarget(zone, me)) {
            return zone.actionPoints >= kFightCost ? "FIGHT " + std::to_string(target->id) : kWait;
        }
        for (const SeenActor& actor : zone.actors) {  // nearest first
            if (actor.type != me.type) {
                return StepTowards(me, actor.x, actor.y, actor.z);
            }
        }
        // Nobody in sight: down to the hunting level, then towards the middle of the world, and
        // wait there. Every command chosen here is one the game carries out.
        if (me.z < kHuntLevel) {
            return "-5";
        }
        if (me.x == kWorldMiddle && me.y == kWorldMiddle) {
            return kWait;
        }
        return StepTowards(me, kWorldMiddle, kWorldMiddle, me.z);
    }

    static const SeenActor* EasiestTarget(const ZoneView& zone, const SeenActor& me) {
        const SeenActor* easiest = nullptr;
        for (const SeenActor& actor : zone.actors) {
            const bool target = std::find(zone.targetIds.begin(), zone.targetIds.end(), actor.id) !=
                                zone.targetIds.end();
            if (target && actor.id != me.id &&
                (easiest == nullptr || actor.dodgeAverage < easiest->dodgeAverage ||
                 (actor.dodgeAverage == easiest->dodgeAverage &&
                  actor.curLifePoints < easiest->curLifePoints))) {
                easiest = &actor;
            }
        }
        return easiest;
    }

    // Plays the given number of turns; the number of kills the player made.
    int Hunt(int turns) {
        resting = false;
        int played = 0;
        int pointsLeft = -1;  // what the last command left, while no turn ran
        for (int commands = 0; played < turns && commands < kCommandsPerTurn * turns; ++commands) {
            const ZoneView zone = Zone();
            if (pointsLeft >= 0 && zone.actionPoints != pointsLeft) {
                ++played;  // the last command spent the last points and the turn ran
                if (played == turns) {
                    break;
                }
            }
            const std::string command = Choose(zone);
            const int result = ProcessTurn(command);
            pointsLeft = command == kWait ? -1 : result;
            played += command == kWait ? 1 : 0;
        }
        return Save().player.nrKill;
    }

    bool resting = false;
};

constexpr int kHuntTurns = 80;

TEST_P(HuntingPlayer, EveryPlayerTypeKillsSomethingEarly) {
    StartGame(GetParam(), "");  // a first game loads the player types

    const std::vector<std::string> types = PlayerTypes();
    ASSERT_GE(types.size(), 3u);
    for (const std::string& type : types) {
        NewGameAs(type);
        const int kills = Hunt(kHuntTurns);
        std::printf("seed %d: a hunting %s killed %d in %d turns\n", GetParam(), type.c_str(),
                    kills, kHuntTurns);
        EXPECT_GE(kills, 1) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, HuntingPlayer, testing::ValuesIn(kSeeds));

}  // namespace
