// The way home is not free: a hunter that shares the climber's cell gets its blow in before the
// climber is gone, played through the built library in a small world of its own.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "frontend/core/core_library.h"
#include "frontend/model/event_log.h"
#include "frontend/model/session.h"
#include "game_records.h"
#include "library_fixture.h"

namespace {

// A world of 20 x 20 x 5 holding hounds that always hit for 1 and a player who never heals.
GameLayout HoundWorld() {
    GameLayout layout;
    layout.configFiles["setup.cfg"] = "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=7\n";
    layout.configFiles["Area.cfg"] =
        "(Templates (Plain (Description \"Open ground\")) (Well (Description \"A well\")))"
        "(SpecialPlaceTypes (Plain 50) (Well 1))\n";
    layout.configFiles["player.cfg"] =
        "(PlayerType (Hero))"
        "(Templates (Body (Vision 3) (Attack 1 (Dice 6)) (Damage 1 (Dice 6)) (LifePoints 200)))"
        "(Hero (Description \"A hero\") (Template Body))\n";
    layout.configFiles["bots.cfg"] =
        "(Bots (Hound 1))(SpecialTemplates (Common 1))(Templates (Common))"
        "(Hound (Description \"A hound\") (Vision 5) (Attack 100) (Damage 1) (LifePoints 50))\n";
    return layout;
}

// The save text with the player, and the first creature after it, moved to one cell.
std::string BothInOneCell(std::string save, const std::string& cell) {
    const std::regex position(R"(\(Position -?\d+ -?\d+ -?\d+\))");
    for (const char* owner : {"(Player", "(Bots"}) {
        const std::size_t from = save.find(owner);
        std::smatch found;
        const std::string rest = save.substr(from);
        if (from == std::string::npos || !std::regex_search(rest, found, position)) {
            ADD_FAILURE() << "no position after " << owner;
            return save;
        }
        save.replace(from + static_cast<std::size_t>(found.position(0)),
                     static_cast<std::size_t>(found.length(0)), "(Position " + cell + ")");
    }
    return save;
}

class Climb : public LibraryFixture {
protected:
    void SetUp() override {
        MakeGameDirectory(HoundWorld());
        std::string error;
        core = CoreLibrary::Open(LibraryFile(), error);
        ASSERT_NE(core, nullptr) << error;
        session = std::make_unique<GameSession>(*core);
        ASSERT_TRUE(session->Start());
    }

    // The game as it stands, with the player and one hound moved to the cell (10, 10, z).
    int PlayerAndHoundOnLevel(int z) {
        const std::string save = (GameDir() / "fixture.sav").string();
        EXPECT_TRUE(session->Save(save));
        const std::string cell = "10 10 " + std::to_string(z);
        WriteTextFile(save, BothInOneCell(ReadTextFile(save), cell));
        EXPECT_TRUE(session->Load(save)) << session->Error();
        const std::vector<int> here = session->View().Opponents();
        return here.empty() ? 0 : here.front();
    }

    // In the events of the view, or in what the history tells of the last command.
    bool StruckThePlayer(int hound, bool toldByTheCommand = false) const {
        const Zone& zone = session->View();
        const CreatureInfo* houndInfo = zone.Creature(hound);
        if (houndInfo == nullptr) {
            return false;
        }
        const std::vector<LogEntry>& entries =
            toldByTheCommand ? session->History().Latest() : zone.events;
        for (const LogEntry& entry : entries) {
            const LogEvent event = ReadLogEvent(entry);
            if (event.kind == LogEvent::Kind::Attack && event.actor == CreatureLabel(*houndInfo) &&
                event.target == CreatureLabel(*zone.Player())) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<CoreLibrary> core;
    std::unique_ptr<GameSession> session;
};

TEST_F(Climb, AHunterInTheCellStrikesBeforeTheClimberIsGone) {
    const int hound = PlayerAndHoundOnLevel(2);
    ASSERT_NE(hound, 0) << "the hound shares the player's cell";
    ASSERT_EQ(session->View().actionPoints, session->View().actionCredit);
    const int turn = session->Turn();
    const int life = session->View().Player()->curLifePoints;

    const CommandOutcome climbed = session->Command("+5");
    EXPECT_TRUE(climbed.refusal.empty()) << climbed.refusal;
    EXPECT_EQ(session->View().Player()->z, 1);
    EXPECT_EQ(session->Turn(), turn + 2) << "the turn in the hound's company, then the climb";
    EXPECT_LT(session->View().Player()->curLifePoints, life);
    EXPECT_TRUE(StruckThePlayer(hound));
    EXPECT_TRUE(StruckThePlayer(hound, true)) << "the climb's news tells the blow";
    EXPECT_EQ(session->PreviousView().Player()->z, 2);
}

TEST_F(Climb, AfterAFightTheClimbWaitsForTheTurnsEnd) {
    const int hound = PlayerAndHoundOnLevel(2);
    ASSERT_NE(hound, 0);
    session->Command("FIGHT " + std::to_string(hound));
    ASSERT_TRUE(session->Fought());
    const int turn = session->Turn();
    const CommandOutcome climbed = session->Command("+5");
    EXPECT_TRUE(climbed.refusal.empty()) << climbed.refusal;
    EXPECT_EQ(session->View().Player()->z, 1);
    EXPECT_EQ(session->Turn(), turn + 2);
    EXPECT_TRUE(StruckThePlayer(hound));
}

}  // namespace
