// The stakes and the goal of the bundled game, measured through the front end's own session:
// three scripted players (reckless, greedy, careful) play every player type. CI plays a few
// seeds and holds the goal's floor: nobody comes home before turn kEarliestHome.
// DROVA_BALANCE_SEEDS=N plays N seeds and DROVA_BALANCE_FIRST_SEED=S starts them from seed S,
// so that scripts/balance can run them side by side and sum up the figures of docs/content.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundled_game.h"
#include "frontend/core/core_library.h"
#include "frontend/model/session.h"
#include "frontend/model/settings_file.h"

namespace {

constexpr int kTurns = 1000;
constexpr int kCiSeeds = 1;
constexpr int kEarliestHome = 150;
constexpr int kDeep = 3;  // special places are found from this level down
constexpr int kFightCost = 4;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

std::string Step(const CreatureInfo& me, int x, int y) {
    static const char kRows[3][4] = {"123", "456", "789"};
    return std::string(1, kRows[Sign(y - me.y) + 1][Sign(x - me.x) + 1]);
}

std::string Unspaced(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

int Percent(const CreatureInfo& me) {
    return me.lifePoints > 0 ? 100 * me.curLifePoints / me.lifePoints : 0;
}

// What every scripted player shares: the way to the places, home and through the deep.
class ScriptedPlayer {
public:
    virtual ~ScriptedPlayer() = default;
    virtual std::string Choose(const GameSession& session, const Progress& rules) = 0;

protected:
    // Up one level: the session plays out the turn begun, or one shared with a hunter, first.
    static std::string Climb(const Zone& /*zone*/) { return "+5"; }

    static std::string GoHome(const Zone& zone) {
        return zone.Player()->z > kHomeLevel ? Climb(zone) : kWaitCommand;
    }

    // Home without the blows a climb from a hunter's cell costs: first a step to a cell of the
    // level where no creature that fights back is seen, then the climb.
    static std::string GetAwayHome(const Zone& zone, int width) {
        const CreatureInfo& me = *zone.Player();
        if (me.z <= kHomeLevel) {
            return kWaitCommand;
        }
        const auto hunterAt = [&zone](int x, int y, int z) {
            for (const CreatureInfo* other : zone.Others()) {
                if (other->x == x && other->y == y && other->z == z && other->Alive() &&
                    FightsBack(*other)) {
                    return true;
                }
            }
            return false;
        };
        if (!hunterAt(me.x, me.y, me.z) || zone.actionPoints < 1) {
            return Climb(zone);
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = me.x + dx;
                const int y = me.y + dy;
                if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && x < width && y < width &&
                    !hunterAt(x, y, me.z)) {
                    return Step(me, x, y);
                }
            }
        }
        return Climb(zone);
    }

    // The nearest special place of the deep not yet visited; with newKinds only places of a
    // kind not yet visited (or, while the floor is still to be reached, on the floor).
    static std::optional<Progress::Place> NearestPlace(const GameSession& session,
                                                       const Progress& rules, bool newKinds) {
        const Zone& zone = session.View();
        const Progress& progress = rules;
        const CreatureInfo& me = *zone.Player();
        std::optional<Progress::Place> nearest;
        int best = 0;
        for (const ZoneCell& cell : zone.cells) {
            for (const SpecialPlace& place : cell.specials) {
                if (place.z < kDeep || progress.Visited(cell.x, cell.y, place.z)) {
                    continue;
                }
                const bool wanted = progress.KindVisited(place.name)
                                        ? place.z == progress.Floor() && !progress.FloorVisited()
                                        : true;
                if (newKinds && !wanted) {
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

    static std::string Towards(const Zone& zone, const Progress::Place& place) {
        const CreatureInfo& me = *zone.Player();
        const auto [x, y, z] = place;
        if (x == me.x && y == me.y) {
            return z > me.z ? "-5" : Climb(zone);
        }
        return Step(me, x, y);
    }

    // On through the level from one corner to the next, then a level deeper, down to the floor
    // and back up through the deep.
    std::string Onwards(const GameSession& session, const Progress& rules) {
        // The world is 20 (G + 1) cells wide and 5 (G + 1) deep.
        const int width = 4 * (rules.Floor() + 1);
        const int near = width / 6;
        const int far = width - 1 - near;
        const int corners[4][2] = {{near, near}, {far, far}, {near, far}, {far, near}};
        const Zone& zone = session.View();
        const CreatureInfo& me = *zone.Player();
        if (me.z < kDeep) {
            return "-5";
        }
        const int* corner = corners[nextCorner % 4];
        if (me.x == corner[0] && me.y == corner[1]) {
            ++nextCorner;
            if (me.z >= rules.Floor()) {
                downwards = false;
            } else if (me.z <= kDeep) {
                downwards = true;
            }
            return downwards ? "-5" : Climb(zone);
        }
        return Step(me, corner[0], corner[1]);
    }

    static std::vector<const CreatureInfo*> InCell(const Zone& zone) {
        std::vector<const CreatureInfo*> here;
        for (int id : zone.Opponents()) {
            if (const CreatureInfo* other = zone.Creature(id); other != nullptr && other->Alive()) {
                here.push_back(other);
            }
        }
        return here;
    }

    int nextCorner = 0;
    bool downwards = true;
};

// Straight down, fights whatever shares its cell, never turns back before the goal is done.
class RecklessPlayer : public ScriptedPlayer {
public:
    std::string Choose(const GameSession& session, const Progress& rules) override {
        const Zone& zone = session.View();
        const std::vector<const CreatureInfo*> here = InCell(zone);
        if (!here.empty()) {
            return zone.actionPoints >= kFightCost ? "FIGHT " + std::to_string(here.front()->id)
                                                   : kWaitCommand;
        }
        if (rules.GoalDone()) {
            return GoHome(zone);
        }
        if (const auto place = NearestPlace(session, rules, true)) {
            return Towards(zone, *place);
        }
        return Onwards(session, rules);
    }
};

// Walks to the nearest special place of the deep, fights the weakest creature in its cell,
// climbs to level 0 below 40 % of its life points and waits there until whole.
class GreedyPlayer : public ScriptedPlayer {
public:
    std::string Choose(const GameSession& session, const Progress& rules) override {
        const Zone& zone = session.View();
        const CreatureInfo& me = *zone.Player();
        resting = resting ? me.curLifePoints < me.lifePoints : Percent(me) < 40;
        if (resting) {
            return GoHome(zone);
        }
        const std::vector<const CreatureInfo*> here = InCell(zone);
        if (!here.empty()) {
            const CreatureInfo* weakest = *std::min_element(
                here.begin(), here.end(), [](const CreatureInfo* a, const CreatureInfo* b) {
                    return a->curLifePoints < b->curLifePoints;
                });
            return zone.actionPoints >= kFightCost ? "FIGHT " + std::to_string(weakest->id)
                                                   : kWaitCommand;
        }
        if (rules.GoalDone()) {
            return GoHome(zone);
        }
        if (const auto place = NearestPlace(session, rules, false)) {
            return Towards(zone, *place);
        }
        return Onwards(session, rules);
    }

private:
    bool resting = false;
};

// Fights only a lone creature that fights back and is weaker than itself, and only while well
// (it walks up to one when whole); walks away from the rest; goes for places of kinds it
// lacks; hurt to half of its life points it climbs home, stepping out of a hunter's cell before
// every climb, and rests until whole.
class CarefulPlayer : public ScriptedPlayer {
public:
    std::string Choose(const GameSession& session, const Progress& progress) override {
        const Zone& zone = session.View();
        const CreatureInfo& me = *zone.Player();
        resting = resting ? me.curLifePoints < me.lifePoints : Percent(me) < 50;
        if (resting || progress.GoalDone()) {
            return GetAwayHome(zone, 4 * (progress.Floor() + 1));
        }
        std::vector<const CreatureInfo*> fighters;
        for (const CreatureInfo* other : InCell(zone)) {
            if (FightsBack(*other)) {
                fighters.push_back(other);
            }
        }
        const bool hunting = progress.Worth() < kGoalWorth;
        if (fighters.size() == 1 && hunting && Percent(me) >= 60 &&
            fighters.front()->curLifePoints <= me.curLifePoints) {
            return zone.actionPoints >= kFightCost ? "FIGHT " + std::to_string(fighters.front()->id)
                                                   : kWaitCommand;
        }
        if (!fighters.empty()) {
            return Onwards(session, progress);  // away from a crowd or a creature too strong
        }
        if (hunting && Percent(me) >= 80) {
            for (const CreatureInfo* other : zone.Others()) {  // nearest first
                if (other->z == me.z && FightsBack(*other) && other->Alive() &&
                    5 * other->curLifePoints <= 4 * me.curLifePoints &&
                    std::max(std::abs(other->x - me.x), std::abs(other->y - me.y)) <= 3) {
                    return Step(me, other->x, other->y);
                }
            }
        }
        if (const auto place = NearestPlace(session, progress, true)) {
            return Towards(zone, *place);
        }
        return Onwards(session, progress);
    }

private:
    bool resting = false;
};

struct Outcome {
    Ending ending = Ending::None;
    int turn = 0;
    int kinds = 0;
    int kills = 0;
    int worth = 0;
    int score = 0;
    int level = 0;
    std::string killer;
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
    Outcome Play(ScriptedPlayer& player, int seed, const std::string& type) {
        std::string error;
        EXPECT_TRUE(WriteSeed(GameFile(DROVACORE_SETTINGS_FILE), seed, error)) << error;
        const int gridSize = core->GetSetting(nullptr);
        core->SetSetting(gridSize, type);
        session->NewGame();
        const Progress& rules = session->GameProgress();
        // Six steps and a wait a turn at most: a command that does nothing cannot loop.
        for (int commands = 0;
             commands < 8 * kTurns && session->Turn() < kTurns && !session->GameOver();
             ++commands) {
            const int before = session->Turn();
            std::string command = player.Choose(*session, rules);
            if (!session->Refusal(command).empty()) {
                command = kWaitCommand;
            }
            if (std::getenv("DROVA_BALANCE_TRACE") != nullptr) {
                const CreatureInfo& me = *session->View().Player();
                std::printf("trace T%d %d,%d,%d LP %d/%d AP %d here %zu: %s\n", session->Turn(),
                            me.x, me.y, me.z, me.curLifePoints, me.lifePoints,
                            session->View().actionPoints, session->View().Opponents().size(),
                            command.c_str());
            }
            const CommandOutcome outcome = session->Command(command);
            if (!outcome.turnRan && session->Turn() == before && command == kWaitCommand) {
                break;
            }
        }
        const Ending ending = rules.End();
        const CreatureInfo* me = session->View().Player();
        return {ending,
                session->Turn(),
                rules.KindsVisited(),
                rules.Kills(),
                rules.Worth(),
                rules.Score(session->Turn()),
                me != nullptr ? me->z : 0,
                Unspaced(session->GameProgress().Killer())};
    }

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

    // Every player type when measuring, DROVA_BALANCE_TYPE alone when it is set; CI plays the
    // first type.
    std::vector<std::string> Types() const {
        const char* only = std::getenv("DROVA_BALANCE_TYPE");
        if (only != nullptr) {
            return {only};
        }
        std::vector<std::string> types = PlayerTypes();
        if (!Measuring()) {
            types.resize(std::min<std::size_t>(types.size(), 1));
        }
        return types;
    }

    std::unique_ptr<CoreLibrary> core;
    std::unique_ptr<GameSession> session;
};

const char* EndingText(Ending ending) {
    return ending == Ending::Died ? "died" : ending == Ending::Returned ? "home" : "alive";
}

TEST_F(GoalBalance, NobodyComesHomeEarlyAndTheRecklessDie) {
    const std::vector<std::string> types = Types();
    int reckless = 0;
    int recklessDead = 0;
    for (int seed : Seeds()) {
        for (const std::string& type : types) {
            RecklessPlayer recklessPlayer;
            GreedyPlayer greedyPlayer;
            CarefulPlayer carefulPlayer;
            const std::pair<const char*, ScriptedPlayer*> players[] = {
                {"reckless", &recklessPlayer},
                {"greedy", &greedyPlayer},
                {"careful", &carefulPlayer}};
            for (const auto& [name, player] : players) {
                const Outcome outcome = Play(*player, seed, type);
                // One line per game, read by scripts/balance.
                std::printf(
                    "game seed %d player %s type %s ending %s turn %d kinds %d kills %d worth %d "
                    "score %d level %d by %s\n",
                    seed, name, type.c_str(), EndingText(outcome.ending), outcome.turn,
                    outcome.kinds, outcome.kills, outcome.worth, outcome.score, outcome.level,
                    outcome.killer.empty() ? "-" : outcome.killer.c_str());
                if (outcome.ending == Ending::Returned) {
                    EXPECT_GE(outcome.turn, kEarliestHome)
                        << name << " " << type << " seed " << seed;
                }
                if (std::string(name) == "reckless") {
                    ++reckless;
                    recklessDead += outcome.ending == Ending::Died ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(2 * recklessDead, reckless) << "the reckless player dies in most games";
}

}  // namespace
