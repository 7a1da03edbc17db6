// A small game built by hand on theGame: a 20 x 20 x 5 grid, actors placed by the test, a fixed
// clock for the event log and no dice, so every roll is a flat value.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "actions/log_entries.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_builder.h"
#include "utils/list_inf.h"
#include "world/area.h"

// The log clock of the tests: a second the test sets, shown as a local time of 03/07/24.
struct TestClock {
    static inline std::int64_t now = 2;
    static inline int conversions = 0;

    static std::int64_t Seconds() { return now; }
    static platform::LocalDateTime Local(std::int64_t seconds) {
        ++conversions;
        return {2024, 3, 7, 9, 5, static_cast<int>(seconds % 60)};
    }
    // The date and time text of second 2.
    static constexpr const char* kText = "03/07/24 09:05:02";
};

class HandBuiltGame : public ::testing::Test {
protected:
    void SetUp() override {
        ListInf grid;
        ASSERT_TRUE(grid.LoadText("(Workarea (20 20 5))"));
        theGame.Drovanek::Restore(grid);
        ASSERT_EQ(theGame.SizeZ(), 5);
        TestClock::now = 2;
        TestClock::conversions = 0;
        event_log::SetClock({TestClock::Seconds, TestClock::Local});
        theGame.logBook.kept = 0;
    }

    void TearDown() override {
        game_builder::EmptyGame();
        theGame.logBook.kept = 0;
        event_log::SetClock({});
    }

    // A player of 10 life points at (x, y, z), appended to the actors; it becomes the game's
    // player when the game has none.
    Player& AddPlayer(int x, int y, int z, std::string name = "Hero",
                      std::string text = "(LifePoints 10)") {
        return game_builder::AddPlayer(name, std::move(text), x, y, z);
    }

    // A bot of 10 life points at (x, y, z), appended to the actors.
    Bot& AddBot(int x, int y, int z, std::string name = "Orc",
                std::string text = "(LifePoints 10)") {
        return game_builder::AddBot(name, std::move(text), x, y, z);
    }

    static void ExpectAt(const Actor& actor, int x, int y, int z) {
        ASSERT_NE(actor.location, nullptr);
        EXPECT_EQ(actor.location->X, x);
        EXPECT_EQ(actor.location->Y, y);
        EXPECT_EQ(actor.location->Z, z);
    }

    // The entry that LogEvent makes for owner at the test clock's second 2.
    static std::string Entry(const Actor& owner, const std::string& action,
                             const std::string& description) {
        return "\t\t<Event><ID>" + std::to_string(owner.id) + "</ID><Date>" + TestClock::kText +
               "</Date><Action>" + action + "</Action><Description>" + description +
               "</Description></Event>";
    }
};
