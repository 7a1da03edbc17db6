// A small game built by hand on theGame for zone view tests: a restored grid, the ten dice,
// special-place tables and actors placed where a test wants them. Everything is undone after.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_builder.h"
#include "game_folder.h"
#include "lifetime_guard.h"
#include "utils/list_inf.h"
#include "world/die.h"
#include "world/places.h"

class ZoneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game_builder::EmptyGame();
        for (int sides = 1; sides <= 10; ++sides) {
            diceTable[sides] = std::make_unique<Die>(sides);
        }
        lastObjectId = 100;
    }

    void TearDown() override { game_builder::EmptyGame(); }

    // The grid of a Workarea record text, e.g. "(Workarea (40 40 5))".
    static void MakeWorld(const std::string& workarea) {
        ListInf save;
        ASSERT_TRUE(save.LoadText(workarea));
        theGame.Drovanek::Restore(save);
        ASSERT_GT(theGame.SizeX(), 0);
    }

    // The special-place types Plain (index 0), Temple and Well.
    static void LoadPlaceTypes() {
        LoadPlaceTemplates(
            "(Plain (Description \"Open ground\")) (Temple (Description \"An old temple\"))"
            " (Well (Description \"A deep well\"))");
    }

    // The player of the game, made from text and placed at (x, y, z); it comes first in actors.
    static Player& AddPlayer(const std::string& name, std::string text, int x, int y, int z) {
        return game_builder::AddPlayer(name, std::move(text), x, y, z,
                                       game_builder::PlayerPlace::kFirst);
    }

    static Bot& AddBot(const std::string& name, const std::string& text, int x, int y, int z) {
        return game_builder::AddBot(name, text, x, y, z);
    }

    // The document with the contents of every Date element replaced by "*".
    static std::string MaskDates(const std::string& document) {
        static const std::regex date("<Date>[^<]*</Date>");
        return std::regex_replace(document, date, "<Date>*</Date>");
    }

    // Every match of pattern in text, in order, as its groups joined by ",".
    static std::vector<std::string> AllOf(const std::string& text, const std::string& pattern) {
        const std::regex expression(pattern);
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
             it != std::sregex_iterator(); ++it) {
            std::string groups;
            for (std::size_t group = 1; group < it->size(); ++group) {
                groups += (group > 1 ? "," : "") + (*it)[group].str();
            }
            found.push_back(groups);
        }
        return found;
    }

    LifetimeTables tables;
    GameFolder folder;
};
