// The stakes and the goal of the bundled game, measured through the front end's own session:
// a player who hunts dies within 300 turns in most seeds, a careful one reaches the goal.
// DROVA_BALANCE_SEEDS=20 measures twenty seeds (the figures in docs/content.md), and
// DROVA_BALANCE_FIRST_SEED=N starts them from seed N, so that scripts/balance can run them side
// by side; CI plays the hunting player of seed 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bundled_game.h"
#include "frontend/core/core_library.h"
#include "frontend/model/session.h"
#include "frontend/model/settings_file.h"

namespace {

constexpr int kTurns = 300;
constexpr int kCiSeeds = 1;
constexpr int kDeep = 3;  // special places are found from this level down

int Sign(int value) {
    return (value > 0) - (value < 0);
}

std::string Step(const CreatureInfo& me, int x, int y) {
    static const char kRows[3][4] = {"123", "456", "789"};
    return std::string(1, kRows[Sign(y - me.y) + 1][Sign(x - me.x) + 1]);
}

// A careful player: down into the deep, onto the nearest special place it has not visited
// (on through the level when it sees none), walking away from every fight; hurt to 60 % of its
// life points, it climbs home and rests there until 90 %. With three places it hunts from the
// safe level 0: above a creature of level 1 that never fights back (one that sees nothing) it
// goes down, strikes and comes back up within the same turn. With eight kills, home it is.
class CarefulPlayer {
public:
    std::string Choose(const Zone& zone, const Progress& progress) {
        const CreatureInfo& me = *zone.Player();
        resting = resting ? 10 * me.curLifePoints < 9 * me.lifePoints
                          : 10 * me.curLifePoints < 6 * me.lifePoints;
        if (resting || (progress.PlacesVisited() >= kGoalPlaces && me.kills >= kGoalKills)) {
            return me.z > kHomeLevel ? "+5" : "WAIT";
        }
        if (progress.PlacesVisited() >= kGoalPlaces) {
            return HitAndRun(zone, me);
        }
        if (me.z < kDeep) {
            return "-5";
        }
        if (HunterHere(zone)) {
            return Onwards(me);
        }
        if (const auto place = NearestNewPlace(zone, progress, me)) {
            const auto [x, y, z] = *place;
            if (x == me.x && y == me.y) {
                return z > me.z ? "-5" : "+5";
            }
            return Step(me, x, y);
        }
        return Onwards(me);
    }

private:
    static bool Harmless(const CreatureInfo& creature) { return creature.vision == 0; }

    static bool HunterHere(const Zone& zone) {
        for (int id : zone.Opponents()) {
            const CreatureInfo* other = zone.Creature(id);
            if (other != nullptr && !Harmless(*other)) {
                return true;
            }
        }
        return false;
    }

    static std::string HitAndRun(const Zone& zone, const CreatureInfo& me) {
        if (me.z > kHomeLevel) {
            for (int id : zone.Opponents()) {
                const CreatureInfo* prey = zone.Creature(id);
                if (prey != nullptr && Harmless(*prey) && zone.actionPoints >= 5) {
                    return "FIGHT " + std::to_string(id);
                }
            }
            return "+5";
        }
        for (const CreatureInfo* other : zone.Others()) {  // nearest first
            if (other->z == kHomeLevel + 1 && Harmless(*other)) {
                if (other->x != me.x || other->y != me.y) {
                    return Step(me, other->x, other->y);
                }
                // Down, a strike and up again: six points, so the turn ends at home.
                return zone.actionPoints == zone.actionCredit ? "-5" : "WAIT";
            }
        }
        return "WAIT";
    }

    // On through the level, from one corner to the next, and to the next level of the deep.
    std::string Onwards(const CreatureInfo& me) {
        static constexpr int kCorners[4][2] = {{3, 3}, {16, 16}, {3, 16}, {16, 3}};
        const int* corner = kCorners[nextCorner % 4];
        if (me.x == corner[0] && me.y == corner[1]) {
            ++nextCorner;
            return me.z >= kDeep + 1 ? "+5" : "-5";
        }
        return Step(me, corner[0], corner[1]);
    }

    static std::optional<Progress::Place> NearestNewPlace(const Zone& zone,
                                                          const Progress& progress,
                                                          const CreatureInfo& me) {
        std::optional<Progress::Place> nearest;
        int best = 0;
        for (const ZoneCell& cell : zone.cells) {
            for (const SpecialPlace& place : cell.specials) {
                if (place.z < kDeep || progress.Visited(cell.x, cell.y, place.z)) {
                    continue;
                }
                const int distance = std::max(std::abs(cell.x - me.x), std::abs(cell.y - me.y)) +
                                     std::abs(place.z - me.z);
                if (!nearest || distance < best) {
                    nearest = Progress::Place{cell.x, cell.y, place.z};
                    best = distance;
                }
            }
        }
        return nearest;
    }

    bool resting = false;
    int nextCorner = 0;
};

// A player who hunts: down to level 2, to the nearest creature, fights whatever shares its cell
// and climbs home to rest once down to half of its life points.
class HuntingPlayer {
public:
    std::string Choose(const Zone& zone, const Progress&) {
        const CreatureInfo& me = *zone.Player();
        resting = resting ? 5 * me.curLifePoints < 4 * me.lifePoints
                          : 2 * me.curLifePoints < me.lifePoints;
        if (resting) {
            return me.z > kHomeLevel ? "+5" : "WAIT";
        }
        const std::vector<int> targets = zone.Opponents();
        if (!targets.empty()) {
            return zone.actionPoints >= 4 ? "FIGHT " + std::to_string(targets.front()) : "WAIT";
        }
        for (const CreatureInfo* other : zone.Others()) {  // nearest first
            if (other->z > kHomeLevel) {
                const std::string level = other->z < me.z ? "+" : other->z > me.z ? "-" : "";
                return level + Step(me, other->x, other->y);
            }
        }
        return me.z < 2 ? "-5" : "WAIT";
    }

private:
    bool resting = false;
};

struct Outcome {
    Ending ending = Ending::None;
    int turn = 0;
    int places = 0;
    int kills = 0;
};

class GoalBalance : public BundledGame {
protected:
    void SetUp() override {
        StartGame(1, "Delver");
        std::string error;
        core = CoreLibrary::Open(LibraryFile(), error);
        ASSERT_NE(core, nullptr) << error;
        session = std::make_unique<GameSession>(*core);
    }

    // A new game of the seed: the library reads the seed from the settings at every new game.
    template <typename Player>
    Outcome Play(int seed, const std::string& type) {
        std::string error;
        EXPECT_TRUE(WriteSeed(GameFile(DROVACORE_SETTINGS_FILE), seed, error)) << error;
        core->SetSetting(core->GetSetting(nullptr), type);
        session->NewGame();
        Player player;
        // Six steps and a wait a turn at most: a command that does nothing cannot loop.
        for (int commands = 0;
             commands < 8 * kTurns && session->Turn() < kTurns && !session->GameOver();
             ++commands) {
            const std::string command = player.Choose(session->View(), session->GameProgress());
            const int before = session->Turn();
            const CommandOutcome outcome = session->Command(command);
            if (!outcome.turnRan && session->Turn() == before && command == "WAIT") {
                break;
            }
        }
        const Progress& progress = session->GameProgress();
        const CreatureInfo* me = session->View().Player();
        return {progress.End(), session->Turn(), progress.PlacesVisited(),
                me != nullptr ? me->kills : 0};
    }

    // The full measurement, with the careful player, runs long: only when asked for. CI plays
    // the hunting player of one seed, who dies early.
    static bool Measuring() { return std::getenv("DROVA_BALANCE_SEEDS") != nullptr; }

    static std::vector<int> Seeds() {
        const char* wanted = std::getenv("DROVA_BALANCE_SEEDS");
        const char* from = std::getenv("DROVA_BALANCE_FIRST_SEED");
        const int count = wanted != nullptr ? std::max(1, std::atoi(wanted)) : kCiSeeds;
        const int first = from != nullptr ? std::max(1, std::atoi(from)) : 1;
        std::vector<int> seeds;
        for (int seed = first; seed < first + count; ++seed) {
            seeds.push_back(seed);
        }
        return seeds;
    }

    std::unique_ptr<CoreLibrary> core;
    std::unique_ptr<GameSession> session;
};

const char* EndingText(Ending ending) {
    return ending == Ending::Died ? "died" : ending == Ending::Returned ? "came home" : "alive";
}

TEST_F(GoalBalance, HuntersDieAndCarefulPlayersComeHome) {
    int huntersDead = 0;
    int carefulHome = 0;
    int carefulDead = 0;
    int huntTurns = 0;
    int homeTurns = 0;
    const std::vector<int> seeds = Seeds();
    for (int seed : seeds) {
        const Outcome hunt = Play<HuntingPlayer>(seed, "Delver");
        const Outcome careful = Measuring() ? Play<CarefulPlayer>(seed, "Delver") : Outcome{};
        std::printf(
            "seed %2d: hunting Delver %s at turn %d (%d kills); careful Delver %s at "
            "turn %d (%d places, %d kills)\n",
            seed, EndingText(hunt.ending), hunt.turn, hunt.kills, EndingText(careful.ending),
            careful.turn, careful.places, careful.kills);
        huntersDead += hunt.ending == Ending::Died ? 1 : 0;
        huntTurns += hunt.ending == Ending::Died ? hunt.turn : 0;
        carefulHome += careful.ending == Ending::Returned ? 1 : 0;
        carefulDead += careful.ending == Ending::Died ? 1 : 0;
        homeTurns += careful.ending == Ending::Returned ? careful.turn : 0;
    }
    const int n = static_cast<int>(seeds.size());
    std::printf(
        "over %d seeds: hunters dead within %d turns %d (mean turn %d), careful players "
        "home %d (mean turn %d), careful players dead %d\n",
        n, kTurns, huntersDead, huntersDead > 0 ? huntTurns / huntersDead : 0, carefulHome,
        carefulHome > 0 ? homeTurns / carefulHome : 0, carefulDead);
    EXPECT_GT(2 * huntersDead, n) << "a hunting player dies within 300 turns in most seeds";
    if (Measuring()) {
        EXPECT_GE(carefulHome, 1) << "a careful player can reach the goal";
    }
}

}  // namespace
