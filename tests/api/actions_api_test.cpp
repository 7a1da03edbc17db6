// ProcessTurn and the event log, driven through the exports of the loaded library.
#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <string>

#include "DrovaCore.h"
#include "library_fixture.h"

namespace {

constexpr const char* kAreas =
    "(Templates (Plain (Description \"Open\")))\n"
    "(SpecialPlaceTypes (Plain 1.0))\n";
// The hero has no ActionCredit list; the answers expected below count down from a credit of 6.
constexpr const char* kPlayers =
    "(PlayerType (Hero))\n"
    "(Hero (Description \"The hero\") (LifePoints 40)"
    " (Attack 2 (Dice 6)) (Damage 1 (Dice 6)) (Dodging 1 (Dice 6))"
    " (Vision 3))\n";
// Crowded on purpose: orcs see far, so they chase, meet and fight within a few turns.
constexpr const char* kBots =
    "(Bots (Orc 1.0))\n(SpecialTemplates (Plain 1.0))\n"
    "(Templates (Plain (Description \"plain\")))\n"
    "(Orc (Description \"An orc\") (LifePoints 6) (Vision 6)"
    " (Attack 1 (Dice 6)) (Damage 1 (Dice 4)) (Dodging 1 (Dice 6)))\n";

class ActionsApi : public LibraryFixture {
protected:
    // extraSettings lands at the end of the [Settings] section, so it must consist of whole lines,
    // each with its line break.
    void StartGame(const std::string& extraSettings = "") {
        Start({.configFiles = {{"setup.cfg",
                                "[Settings]\nGridSize=0\nUserTemplate=Hero\n"
                                "Seed=3\n" +
                                    extraSettings},
                               {"Area.cfg", kAreas},
                               {"player.cfg", kPlayers},
                               {"bots.cfg", kBots}}});
    }

    // The function is looked up in the library at each call, so no pointer from before an Unload
    // is used after the next StartGame.
    std::int32_t ProcessTurn(const char* command) const {
        return Symbol<DrovaProcessTurnFn>("ProcessTurn")(command);
    }
    std::int32_t Setup() const { return Symbol<DrovaSetupFn>("Setup")(); }
    std::int32_t ResetGame() const { return Symbol<DrovaResetGameFn>("ResetGame")(); }

    // The save file of the running game.
    std::string SaveText() const {
        const std::string file = (Root() / "game.sav").string();
        EXPECT_EQ(Symbol<DrovaSaveGameFn>("SaveGame")(file.c_str()), 0);
        return ReadTextFile(file);
    }

    // The number of event entries in each LogEvent list of a save, in file order.
    static std::vector<std::size_t> EntriesPerLog(const std::string& save) {
        std::vector<std::size_t> counts;
        for (std::size_t at = save.find("(LogEvent"); at != std::string::npos;
             at = save.find("(LogEvent", at + 1)) {
            // The list ends at a line holding two tabs and a bracket, so this count depends on the
            // layout the save is written in. Without such a line end is npos, and the entries are
            // counted to the end of the text.
            const std::size_t end = save.find("\n\t\t)", at);
            std::size_t count = 0;
            // When no further entry is found e becomes npos, which is never below end, so the loop
            // stops in that case too.
            for (std::size_t e = save.find("<Event>", at); e < end;
                 e = save.find("<Event>", e + 1)) {
                ++count;
            }
            counts.push_back(count);
        }
        return counts;
    }
};

TEST_F(ActionsApi, WithoutAGameProcessTurnAnswersMinusOne) {
    StartGame();
    EXPECT_EQ(ProcessTurn("WAIT"), -1);
    EXPECT_EQ(ProcessTurn(nullptr), -1);
    ASSERT_EQ(Setup(), 0);
    EXPECT_EQ(ProcessTurn("8"), 5);
    ASSERT_EQ(ResetGame(), 0);
    EXPECT_EQ(ProcessTurn("8"), -1);
}

TEST_F(ActionsApi, CommandsSpendTheCreditAndTheLastPointRunsATurn) {
    StartGame();
    ASSERT_EQ(Setup(), 0);
    EXPECT_EQ(ProcessTurn("8"), 5);
    EXPECT_EQ(ProcessTurn("-6"), 4);
    EXPECT_EQ(ProcessTurn("x"), 4);
    EXPECT_EQ(ProcessTurn("0"), 4);
    EXPECT_EQ(ProcessTurn("FIGHT 99999999999999999999"), 4);
    EXPECT_EQ(ProcessTurn("fight -2147483649"), 4);
    EXPECT_EQ(ProcessTurn("I wait"), 1);
    EXPECT_EQ(ProcessTurn("2"), 5) << "the next turn refilled the credit";
}

TEST_F(ActionsApi, EntriesAreWellFormedAndTheLimitBoundsEveryLog) {
    StartGame("EventLogLimit=2\n");
    ASSERT_EQ(Setup(), 0);
    // The condition does the playing: it stops after 12 turns, or earlier if WAIT answers
    // something other than 1.
    for (int turn = 0; turn < 12 && ProcessTurn("WAIT") == 1; ++turn) {
    }
    const std::string save = SaveText();
    const std::vector<std::size_t> counts = EntriesPerLog(save);
    // Without a fair number of logs the limit checked below would hold for want of anything to
    // break it.
    ASSERT_GT(counts.size(), 20U);
    std::size_t total = 0;
    for (const std::size_t count : counts) {
        EXPECT_LE(count, 2U);
        total += count;
    }
    EXPECT_GT(total, counts.size()) << "bots log every turn";

    const std::regex entry(
        "\"<Event><ID>[0-9]+</ID><Date>[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"
        "</Date><Action>(COMBAT|ATTACK|KILL|MOVE TO|MOVEMENT|NOTHING)</Action>"
        "<Description>[^<>\"]+</Description></Event>\"");
    const auto entries = std::distance(std::sregex_iterator(save.begin(), save.end(), entry),
                                       std::sregex_iterator());
    // total counts the bare <Event> tags, the pattern only complete entries in quotes, so a single
    // malformed entry makes the two numbers differ.
    EXPECT_EQ(static_cast<std::size_t>(entries), total);
}

TEST_F(ActionsApi, TheSameSeedAndCommandsGiveTheSameGameApartFromTheDates) {
    const std::regex dates("<Date>[^<]*</Date>");
    std::string saves[2];
    for (std::string& save : saves) {
        StartGame();
        ASSERT_EQ(Setup(), 0);
        for (const char* command : {"8", "WAIT", "6", "-3", "WAIT", "", "WAIT", "WAIT"}) {
            ProcessTurn(command);
        }
        save = std::regex_replace(SaveText(), dates, "<Date>-</Date>");
        // Unloading here makes the second run start from a newly loaded library, so equal saves
        // must come from the seed and the commands.
        Unload();
    }
    // Two saves without any logged action could be equal and prove little, so the first must hold
    // at least one.
    EXPECT_NE(saves[0].find("<Action>"), std::string::npos);
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
