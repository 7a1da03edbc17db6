// Setup, NewGame, ResetGame, LoadGame, SaveGame and GetPlayerTemplate, driven through the loaded
// library: games are started, played, saved and loaded again, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "library_fixture.h"

namespace fs = std::filesystem;

namespace {

// The tests run the exports against a small world of two bot kinds and two player types, and judge
// them by return codes and by the text of save files. Setup reads the configuration and starts a
// game, ProcessTurn and NewGame change it, and Saved turns its state into a string that can be
// searched or compared whole. SaveGame and LoadGame share the default save path when they are
// given no path, so a later save there replaces the file that an earlier step left.
constexpr const char* kSettings = "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=7\n";
constexpr const char* kBots = R"((Bots (Orc 2) (Goblin 1))
(SpecialTemplates (Plain 1) (Big 1))
(Templates
    (Plain (LifePoints 2))
    (Big (LifePoints 3) (Qualifier "Big") (Attack 1)))
(Orc (Description "An orc") (LifePoints 12) (Vision 2) (Attack 2 (Dice 6)) (Damage 1 (Dice 4)))
(Goblin (Description "A goblin") (LifePoints 6) (Vision 3) (Dodging 1 (Dice 6)))
)";
// Hero takes its values through Template Fighter, while Mage carries its own. The order in
// PlayerType matters: index 0 must give Hero and index 1 Mage in the listing test.
constexpr const char* kPlayer = R"((PlayerType (Hero) (Mage))
(Templates (Fighter (LifePoints 20) (Attack 3 (Dice 6)) (Damage 2 (Dice 6))))
(Hero (Description "A hero") (Template Fighter) (Vision 3))
(Mage (Description "A mage") (LifePoints 8))
)";

class GameExports : public LibraryFixture {
protected:
    // Runs before each test body, so every test has its own directory and a newly loaded library.
    // Setup is left to the tests, because the first one checks the exports before any game exists.
    void SetUp() override {
        Start({.configFiles = {
                   {"setup.cfg", kSettings}, {"bots.cfg", kBots}, {"player.cfg", kPlayer}}});
    }

    // These wrappers look the symbol up on each call instead of keeping the pointer, since an
    // Unload and Load in the middle of a test would leave a kept one dangling.
    std::int32_t Setup() const { return Symbol<DrovaSetupFn>("Setup")(); }
    std::int32_t NewGame() const { return Symbol<DrovaNewGameFn>("NewGame")(); }
    std::int32_t ResetGame() const { return Symbol<DrovaResetGameFn>("ResetGame")(); }
    std::int32_t LoadGame(const char* path) const {
        return Symbol<DrovaLoadGameFn>("LoadGame")(path);
    }
    std::int32_t SaveGame(const char* path) const {
        return Symbol<DrovaSaveGameFn>("SaveGame")(path);
    }
    std::int32_t ProcessTurn(const char* command) const {
        return Symbol<DrovaProcessTurnFn>("ProcessTurn")(command);
    }
    std::int32_t GetPlayerTemplate(std::int32_t index, char* buffer) const {
        return Symbol<DrovaGetPlayerTemplateFn>("GetPlayerTemplate")(index, buffer);
    }

    // Where SaveGame writes when its path is null or empty, and what LoadGame reads for an empty
    // path.
    fs::path DefaultSave() const { return GameFile("data/Games/AutoSaveLast.sav"); }

    // The save file that SaveGame writes at path, read back.
    std::string Saved(const fs::path& path) const {
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void. After a failed save the read still goes on.
        EXPECT_EQ(SaveGame(path.c_str()), 0);
        return ReadTextFile(path);
    }

    // Finds the number after the player's IDStr, so a Player block with (IDStr "Hero") (ID 12)
    // gives 12. It returns -1 when the layout does not match, down to the line feed and tab.
    static int PlayerId(const std::string& save) {
        std::smatch id;
        const std::regex pattern("\\(Player\n\t\\(IDStr \"[^\"]*\"\\) \\(ID ([0-9]+)\\)");
        return std::regex_search(save, id, pattern) ? std::stoi(id[1]) : -1;
    }
};

TEST_F(GameExports, WithoutAGameNothingIsSavedOrListed) {
    // The buffer starts with known text, so that a call which returns 0 but still writes would be
    // noticed.
    char name[32] = "untouched";
    EXPECT_EQ(GetPlayerTemplate(0, name), 0);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(SaveGame(""), 1);
    EXPECT_EQ(SaveGame(nullptr), 1);
    EXPECT_FALSE(fs::exists(DefaultSave()));
    EXPECT_EQ(LoadGame(""), 1) << "no save file yet";

    EXPECT_EQ(Setup(), 0);
    // ResetGame ends the game that Setup started: the next save is refused as it was before Setup,
    // and no file appears.
    EXPECT_EQ(ResetGame(), 0);
    EXPECT_EQ(SaveGame(""), 1);
    EXPECT_FALSE(fs::exists(DefaultSave()));
}

// The first load adds what only restored creatures write (their empty effect containers);
// from the second save on, saves and loads give the same text byte for byte.
TEST_F(GameExports, APlayedGameSavesLoadsAndSavesAgainByteForByteFromTheSecondSaveOn) {
    ASSERT_EQ(Setup(), 0);
    for (int turn = 0; turn < 5; ++turn) {
        ProcessTurn("");
    }
    ASSERT_EQ(SaveGame(nullptr), 0) << "the default save file";
    const std::string first = ReadTextFile(DefaultSave());
    ASSERT_NE(first.find("(Workarea\t(20 20 5)\n"), std::string::npos);
    EXPECT_EQ(first.find('\r'), std::string::npos) << "line feeds only";
    EXPECT_NE(first.find("\t\t(venom )\n"), std::string::npos) << "a new game's empty venom";

    ASSERT_EQ(LoadGame(""), 0);
    const std::string second = Saved(GameFile("second.sav"));
    EXPECT_EQ(second.find("\t\t(venom )\n"), std::string::npos);
    EXPECT_NE(second.find("\t\t(venom (Profile (CurLP 0)(maxLP 1)))\n"), std::string::npos);
    ASSERT_EQ(LoadGame(GameFile("second.sav").c_str()), 0);
    // Each round loads the file written by the round before and must reproduce the second save, so
    // a change that builds up with repeated loads would show.
    EXPECT_EQ(Saved(GameFile("third.sav")), second);
    ASSERT_EQ(LoadGame(GameFile("third.sav").c_str()), 0);
    EXPECT_EQ(Saved(GameFile("fourth.sav")), second);
}

TEST_F(GameExports, AReloadedLibraryLoadsTheSaveToTheSameGame) {
    ASSERT_EQ(Setup(), 0);
    ProcessTurn("");
    // Called for the file alone. The text to compare with is taken after the load below, because a
    // first load changes what is saved.
    Saved(DefaultSave());
    ASSERT_EQ(LoadGame(""), 0);
    const std::string saved = Saved(DefaultSave());

    Unload();
    Load();
    ASSERT_EQ(Setup(), 0) << "loads the templates";
    // Setup has just started a game of its own, which this load must replace entirely for the
    // texts to match.
    ASSERT_EQ(LoadGame(""), 0);
    EXPECT_EQ(Saved(GameFile("again.sav")), saved);
}

TEST_F(GameExports, NewGamesAreMadeFromTheSettingsAndTakeFreshIds) {
    ASSERT_EQ(Setup(), 0);
    const std::string first = Saved(DefaultSave());
    ASSERT_EQ(NewGame(), 0);
    const std::string second = Saved(DefaultSave());
    EXPECT_NE(first.find("(IDStr \"Hero\")"), std::string::npos);
    EXPECT_GT(PlayerId(second), PlayerId(first));
    // Guards the comparison above: a first save without a match gives -1, which any real ID would
    // exceed.
    EXPECT_GT(PlayerId(first), 0);
}

TEST_F(GameExports, ASecondSetupStartsOverInsteadOfGrowingTheWorld) {
    ASSERT_EQ(Setup(), 0);
    ASSERT_EQ(Setup(), 0);
    const std::string save = Saved(DefaultSave());
    EXPECT_NE(save.find("(Workarea\t(20 20 5)\n"), std::string::npos) << "one grid, not two";
    std::size_t players = 0;
    // Searching again from at + 1 moves past the match just counted; npos ends the loop.
    for (std::size_t at = save.find("(Player"); at != std::string::npos;
         at = save.find("(Player", at + 1)) {
        ++players;
    }
    EXPECT_EQ(players, 1u);
    EXPECT_EQ(ProcessTurn("WAIT"), 1) << "the new game runs";
}

TEST_F(GameExports, FilesThatCannotBeLoadedLeaveTheRunningGame) {
    ASSERT_EQ(Setup(), 0);
    const std::string before = Saved(DefaultSave());
    // The two files fail differently: this one has balanced brackets but a grid of 0 by 0 by 0,
    // the next one never closes its lists. The third path is never written.
    WriteTextFile(GameFile("empty.sav"), "(Workarea\t(0 0 0)\n)\n(Player\n\t(ID 1))\n(Bots\n)\n");
    WriteTextFile(GameFile("broken.sav"), "(Workarea\t(4 4 5)\n(Player\n");
    EXPECT_EQ(LoadGame(GameFile("empty.sav").c_str()), 1);
    EXPECT_EQ(LoadGame(GameFile("broken.sav").c_str()), 1);
    EXPECT_EQ(LoadGame(GameFile("missing.sav").c_str()), 1);
    // One save after all three refusals is enough, since a change made by any of them would still
    // show in it.
    EXPECT_EQ(Saved(GameFile("after.sav")), before);
}

TEST_F(GameExports, ASaveThatCannotBeWrittenReportsIt) {
    ASSERT_EQ(Setup(), 0);
    WriteTextFile(GameFile("plain"), "a file, not a folder");
    // A path below a regular file cannot be opened, whatever the user's rights.
    EXPECT_EQ(SaveGame(GameFile("plain/a.sav").c_str()), 1);
    fs::create_directories(GameFile("folder.sav"));
    EXPECT_EQ(SaveGame(GameFile("folder.sav").c_str()), 1) << "a folder in its place";
    EXPECT_TRUE(fs::is_directory(GameFile("folder.sav")));
    EXPECT_EQ(ReadTextFile(GameFile("plain")), "a file, not a folder");
}

TEST_F(GameExports, GetPlayerTemplateListsThePlayerTypes) {
    ASSERT_EQ(Setup(), 0);
    char name[32];
    // The result is the length of the name without its terminator, 4 for Hero.
    EXPECT_EQ(GetPlayerTemplate(0, name), 4);
    EXPECT_STREQ(name, "Hero");
    EXPECT_EQ(GetPlayerTemplate(1, name), 4);
    EXPECT_STREQ(name, "Mage");
    // Replaces the Mage left by the last call, so the check below proves that an index past either
    // end writes nothing.
    std::strcpy(name, "untouched");
    EXPECT_EQ(GetPlayerTemplate(2, name), 0);
    EXPECT_EQ(GetPlayerTemplate(-1, name), 0);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(GetPlayerTemplate(0, nullptr), 0);
}

// No name GetPlayerTemplate hands out is longer than its documented buffer: a longer player
// type is left out of the list, and the trace log says so.
TEST_F(GameExports, APlayerTypeNameLongerThanTheBufferIsRefused) {
    // One less than the capacity leaves just the byte for the terminator, so this is the longest
    // name that may be listed.
    const std::string longest(DROVACORE_PLAYER_TEMPLATE_CAPACITY - 1, 'L');
    const std::string tooLong(20000, 'X');
    // Replaces the player file from SetUp. The library is already loaded, but this must come
    // before Setup, which reads the file.
    WriteTextFile(GameFile("data/cfg/player.cfg"), "(PlayerType (" + tooLong + ") (" + longest +
                                                       ") (Hero))\n(Hero (LifePoints 5))\n");
    ASSERT_EQ(Setup(), 0);
    std::vector<char> name(DROVACORE_PLAYER_TEMPLATE_CAPACITY + 16, '#');
    // The refused name takes no index: the second name in the file is listed at 0, Hero moves up
    // to 1, and 2 is past the end.
    EXPECT_EQ(GetPlayerTemplate(0, name.data()), static_cast<int>(longest.size()));
    EXPECT_EQ(std::string(name.data()), longest);
    // The first byte beyond the documented capacity still holds the filler, so the terminator went
    // into the last permitted byte.
    EXPECT_EQ(name[DROVACORE_PLAYER_TEMPLATE_CAPACITY], '#');
    EXPECT_EQ(GetPlayerTemplate(1, name.data()), 4);
    EXPECT_EQ(GetPlayerTemplate(2, name.data()), 0);
    EXPECT_NE(ReadTextFile(GameFile("libDrovaCore.txt")).find("player type refused"),
              std::string::npos);
}

}  // namespace
