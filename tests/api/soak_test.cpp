// A long seeded game through the exports: 300 turns of steps, fights and waits, the zone
// document after every turn, and a save, load and save again every 50 turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "../zoneview/zone_info_schema.h"
#include "choices.h"
#include "zone_game.h"

namespace {

constexpr int kTurns = 300;
constexpr int kSchemaEvery = 10;
constexpr int kSaveEvery = 50;

// The small game with fiercer bots that kill each other often, so the crowd a long game
// gathers stays small enough for a quick test: dead bots leave with every save and load.
GameLayout SoakLayout() {
    GameLayout layout = SmallGameLayout(4242);
    layout.configFiles["bots.cfg"] =
        "(Bots (Rat 3) (Bat 1))"
        "(SpecialTemplates (Common 3) (Big 1))"
        "(Templates (Common) (Big (Qualifier \"Big<&>\") (LifePoints 2) (Damage 1)))"
        "(Rat (Description \"A rat\") (Vision 2) (Attack 1 (Dice 4)) (Damage 1 (Dice 4))"
        " (Dodging 1 (Dice 4)) (LifePoints 5))"
        "(Bat (Description \"A bat\") (Vision 3) (Attack 1 (Dice 6)) (Damage 1 (Dice 4))"
        " (Dodging 2 (Dice 6)) (LifePoints 4))\n";
    return layout;
}

class Soak : public ZoneGame {
protected:
    // A step in one of the nine keypad directions, sometimes a level up or down.
    std::string StepCommand() {
        static const char* const kLevels[] = {"", "", "", "+", "-"};
        return kLevels[choices.Next(5)] + std::to_string(1 + choices.Next(9));
    }

    // A fight against one of the other creatures of the player's cell, or else a step.
    std::string PlayerCommand(const std::string& document) {
        std::vector<long> targets = TargetIds(document);
        if (!targets.empty()) {
            targets.pop_back();  // the player itself
        }
        if (targets.empty() || choices.Next(3) == 0) {
            return StepCommand();
        }
        return "FIGHT " + std::to_string(targets[choices.Next(static_cast<int>(targets.size()))]);
    }

    // One player, listed once and last among the fight targets; every creature of an Area
    // and every target has its INFO element, and no INFO element comes twice.
    static void ExpectConsistent(const std::string& document) {
        const std::vector<long> players = PlayerInfoIds(document);
        ASSERT_EQ(players.size(), 1u) << document;
        const std::vector<long> targets = TargetIds(document);
        ASSERT_FALSE(targets.empty());
        EXPECT_EQ(targets.back(), players.front());

        const std::vector<long> infos = InfoIds(document);
        const std::set<long> known(infos.begin(), infos.end());
        EXPECT_EQ(known.size(), infos.size()) << "an actor has two INFO elements";
        for (const long id : Numbers(ElementTexts(document, "id"))) {
            EXPECT_TRUE(known.count(id)) << "Area id " << id << " has no INFO element";
        }
        for (const long id : targets) {
            EXPECT_TRUE(known.count(id)) << "target " << id << " has no INFO element";
        }
    }

    // Save, load, save, load and save again: the loaded game shows the view of the saved one,
    // and from the second save on the files are the same byte for byte.
    void ExpectSaveLoadSaveStable() {
        const std::string first = GameFile("data/Games/soak-first.sav").string();
        const std::string second = GameFile("data/Games/soak-second.sav").string();
        const std::string third = GameFile("data/Games/soak-third.sav").string();
        ASSERT_EQ(SaveGame(first), 0);
        // Saving trims the stored log entries (the save file keeps them trimmed), so the view to
        // hold against the loaded game is the one after the save.
        ASSERT_EQ(GenZoneInfo(), 0);
        const std::string documentSaved = ZoneDocument();
        ASSERT_EQ(LoadGame(first), 0);
        ASSERT_EQ(SaveGame(second), 0);
        ASSERT_EQ(GenZoneInfo(), 0);
        EXPECT_EQ(ZoneDocument(), documentSaved);
        ASSERT_EQ(LoadGame(second), 0);
        ASSERT_EQ(SaveGame(third), 0);
        EXPECT_EQ(ReadWhole(third), ReadWhole(second));
    }

    Choices choices{2024};  // the test's own sequence, so that every run plays the same game
};

TEST_F(Soak, ThreeHundredTurnsStayConsistent) {
    Start(SoakLayout());
    ASSERT_EQ(NewGame(), 0);
    ASSERT_EQ(GenZoneInfo(), 0);
    std::string document = ZoneDocument();
    int newGames = 0;
    for (int turn = 1; turn <= kTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        for (int command = choices.Next(3); command > 0; --command) {
            ProcessTurn(PlayerCommand(document));
        }
        const bool playerAlive = ProcessTurn("WAIT") != 0;
        ASSERT_EQ(GenZoneInfo(), 0);
        document = ZoneDocument();
        ExpectConsistent(document);
        if (!playerAlive) {
            ++newGames;
            ASSERT_EQ(NewGame(), 0);
        }
        if (turn % kSchemaEvery == 0 || turn == kTurns) {
            const std::string problems = zone_info_schema::DocumentProblems(document);
            ASSERT_EQ(problems, "") << document;
        }
        if (turn % kSaveEvery == 0) {
            ExpectSaveLoadSaveStable();
        }
        if (HasFatalFailure()) {
            return;
        }
    }
    RecordProperty("new_games", newGames);
    RecordProperty("last_document_bytes", static_cast<int>(document.size()));
}

}  // namespace
