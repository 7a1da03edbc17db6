// A temporary game folder with small templates for tests of the game object, which is theGame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"
#include "small_content.h"
#include "utils/list_inf.h"
#include "world/area.h"

// The shared small content (tests/support/small_content.h).
inline constexpr const char* kTestBots = kSmallBots;
inline constexpr const char* kTestPlayer = kSmallPlayer;

// Points basePath at a fresh folder holding data/cfg and resets theGame after each test.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSettings("Hero", 42);
        folder.WriteConfig("bots.cfg", kTestBots);
        folder.WriteConfig("player.cfg", kTestPlayer);
    }

    void TearDown() override { theGame.Reset(); }

    // setup.cfg with the player template, the seed (none for 0) and any further lines.
    void WriteSettings(const std::string& userTemplate, int seed, const std::string& more = "") {
        std::string text = "[Settings]\nUserTemplate=" + userTemplate + "\nGridSize=0\n";
        if (seed > 0) {
            text += "Seed=" + std::to_string(seed) + "\n";
        }
        folder.WriteConfig("setup.cfg", text + more);
    }

    // What the export NewGame does.
    static void NewGame() {
        theGame.Reset();
        theGame.Configure();
        theGame.Build();
    }

    static std::string SaveText() {
        std::ostringstream out;
        theGame.Save(out);
        return out.str();
    }

    // Replaces the running game by the one of a save text, as LoadGame does once the file loaded.
    static void LoadText(const std::string& text) {
        ListInf file;
        ASSERT_TRUE(file.LoadText(text));
        theGame.Restore(file);
    }

    // An empty game on a grid read from a Workarea record, with the templates loaded, for games
    // put together by hand.
    static void CraftWorld(const std::string& workarea) {
        theGame.Reset();
        theGame.Parameters::Build();
        ListInf file;
        ASSERT_TRUE(file.LoadText(workarea));
        theGame.Drovanek::Restore(file);
    }

    // Makes an actor with CreateActor, puts it at (x, y, z) and appends it to the game.
    static Actor& AddActor(int type, const std::string& name, int id, int x, int y, int z) {
        std::unique_ptr<Actor> actor = theGame.CreateActor(type, name, id);
        actor->MoveTo(theGame, x, y, z);
        if (type == 2) {
            theGame.player = static_cast<Player*>(actor.get());
        }
        theGame.actors.push_back(std::move(actor));
        return *theGame.actors.back();
    }

    static void Kill(Actor& actor) {
        int blow = -1000;
        actor.ChangeLifePoints(blow);
    }

    GameFolder folder;
};
