// GameSession against a stand-in library: turns counted, autosaves, saves and loads.
#include "frontend/model/session.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "frontend/core/fake_core.h"
#include "frontend/model/log_lines.h"
#include "frontend/model/play.h"
#include "frontend/model/save_files.h"
#include "temp_folder.h"

namespace {

Zone ZoneOf(int x, int y, int z, int actionPoints, int actionCredit) {
    std::string error;
    return ParseZone(PlayerZoneDocument(1, x, y, z, actionPoints, actionCredit, 10), error)
        .value_or(Zone{});
}

TEST(TurnRan, ToldFromTheAnswerAndTheActionPoints) {
    struct Case {
        const char* what;
        int result;
        Zone after;
        bool runsATurn;
        bool ran;
    };
    const Zone before = ZoneOf(5, 5, 2, 1, 1);
    const Case cases[] = {
        {"points left", 3, ZoneOf(5, 6, 2, 3, 6), false, false},
        {"a death", 0, ZoneOf(5, 5, 2, 6, 6), false, true},
        {"one point left", 1, ZoneOf(5, 6, 2, 1, 6), false, false},
        {"a turn survived, points refilled", 1, ZoneOf(5, 6, 2, 6, 6), false, true},
        {"a turn begun dead", 1, ZoneOf(5, 6, 2, 0, 6), false, true},
        {"no game", -1, ZoneOf(5, 5, 2, 6, 6), false, false},
        {"credit 1: a step that moved", 1, ZoneOf(5, 6, 2, 1, 1), false, true},
        {"credit 1: a wait", 1, ZoneOf(5, 5, 2, 1, 1), true, true},
        {"credit 1: nothing happened", 1, ZoneOf(5, 5, 2, 1, 1), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnRan(c.result, before, c.after, c.runsATurn), c.ran) << c.what;
    }
}

TEST(TurnRan, WaitAnywhereInAnyCaseAndTheEmptyCommandRunATurn) {
    for (const char* text : {"", "WAIT", "wait", "I Wait", "AWAITING", "WAIT FIGHT 3"}) {
        EXPECT_TRUE(RunsATurn(text)) << text;
    }
    for (const char* text : {"8", "+5", "FIGHT 12", "WAI T", " "}) {
        EXPECT_FALSE(RunsATurn(text)) << text;
    }
}

class SessionTest : public testing::Test {
protected:
    TempFolder game;
    FakeCore core{game.path};
    GameSession session{core};
};

TEST_F(SessionTest, CountsTurnsAndFollowsThePlayer) {
    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(session.HasGame());
    const CommandOutcome step = session.Command("8");
    EXPECT_EQ(step.result, 5);
    EXPECT_FALSE(step.turnRan);
    EXPECT_EQ(session.View().Player()->y, 6);
    EXPECT_EQ(session.Turn(), 0);

    EXPECT_TRUE(session.Command("WAIT").turnRan);
    for (int i = 0; i < 6; ++i) {
        session.Command("6");
    }
    EXPECT_EQ(session.Turn(), 2);
    EXPECT_EQ(core.turnsRun, 2);
    EXPECT_EQ(session.View().Player()->x, 11);

    ASSERT_TRUE(session.NewGame());
    EXPECT_EQ(session.Turn(), 0);
}

TEST_F(SessionTest, AutosavesEveryFiftyTurnsWhileThePlayerLives) {
    session.Start();
    int autosaves = 0;
    for (int turn = 1; turn <= 2 * kAutosaveTurns; ++turn) {
        const CommandOutcome outcome = session.Command("WAIT");
        autosaves += session.AutosaveIfDue(outcome) ? 1 : 0;
        if (turn == kAutosaveTurns) {
            EXPECT_EQ(autosaves, 1);
        }
    }
    EXPECT_EQ(autosaves, 2);
    EXPECT_EQ(core.saves.count(""), 1u);
    EXPECT_EQ(ReadTurnNote(AutosaveFile(core.GameDirectory())), 2 * kAutosaveTurns);
    // A step that runs no turn is no reason to save, even on a fiftieth turn.
    EXPECT_FALSE(session.AutosaveIfDue(session.Command("8")));

    core.damagePerTurn = 100;
    session.Command("WAIT");
    EXPECT_TRUE(session.PlayerDead());
    const int calls = core.saveCalls;
    for (int turn = 0; turn < kAutosaveTurns; ++turn) {
        session.AutosaveIfDue(session.Command("WAIT"));
    }
    EXPECT_EQ(core.saveCalls, calls) << "a dead game is never autosaved";
}

// A climb that plays out the turn begun runs two turns in one command: the autosave of a
// fiftieth turn passed in it is written, and what the command did is told from before it.
TEST_F(SessionTest, AClimbOfTwoTurnsIsOneCommandThatKeepsTheAutosave) {
    session.Start();
    core.player.z = 3;
    for (int turn = 1; turn < kAutosaveTurns; ++turn) {
        session.Command("WAIT");
    }
    session.Command("8");
    const int y = session.View().Player()->y;
    const CommandOutcome climbed = session.Command("+5");
    EXPECT_EQ(climbed.turns, 2);
    EXPECT_EQ(session.Turn(), kAutosaveTurns + 1);
    EXPECT_TRUE(session.AutosaveDue(climbed));
    EXPECT_TRUE(session.AutosaveIfDue(climbed));
    EXPECT_EQ(ReadTurnNote(AutosaveFile(core.GameDirectory())), kAutosaveTurns + 1);
    const CreatureInfo* before = session.PreviousView().Player();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->z, 3);
    EXPECT_EQ(before->y, y);
    EXPECT_EQ(session.PreviousView().actionPoints, 5) << "the view before the whole command";
    EXPECT_FALSE(session.AutosaveDue(session.Command("WAIT")));
}

TEST_F(SessionTest, SaveAndLoadKeepTheTurnCount) {
    session.Start();
    session.Command("WAIT");
    session.Command("WAIT");
    session.Command("9");
    const std::string file = (core.folder / "run.sav").string();
    ASSERT_TRUE(session.Save(file)) << session.Error();
    session.Command("WAIT");
    session.Command("1");

    ASSERT_TRUE(session.Load(file)) << session.Error();
    EXPECT_EQ(session.Turn(), 2);
    EXPECT_EQ(session.View().Player()->x, 6);
    EXPECT_EQ(session.View().Player()->y, 6);
}

// The loaded log is the save's past: told as before its turn, equal entries collapsed only
// within one second, never as if they all happened on the save's turn.
TEST_F(SessionTest, ALoadedLogIsTheSavesPast) {
    session.Start();
    session.Command("WAIT");
    session.Command("WAIT");
    const std::string file = (core.folder / "run.sav").string();
    ASSERT_TRUE(session.Save(file)) << session.Error();
    const auto dodge = [](const char* date) {
        return std::string("\t\t<Event><ID>1</ID><Date>") + date +
               "</Date><Action>COMBAT</Action><Description>Hero (1) was unable to dodge the "
               "attack at all!!!</Description></Event>\n";
    };
    core.eventLog = dodge("01/02/25 10:00:03") + dodge("01/02/25 10:00:02") +
                    dodge("01/02/25 10:00:02") + dodge("01/02/25 10:00:01");
    // A save of an older client has no table of turn dates: its past has no turns.
    EXPECT_TRUE(ReadTurnDates(file));
    std::filesystem::remove(TurnDatesFile(file));
    ASSERT_TRUE(session.Load(file)) << session.Error();
    std::vector<std::string> texts;
    for (const LogLine& line : ReadableLog(session.History(), session.View(), {})) {
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"before T2 You cannot dodge at all",
                                               "before T2 You cannot dodge at all \u00d72",
                                               "before T2 You cannot dodge at all"}));
}

TEST_F(SessionTest, ASaveThatDoesNotLoadLeavesTheGameAsItWas) {
    session.Start();
    session.Command("WAIT");
    session.Command("8");
    EXPECT_FALSE(session.Load("/no/such.sav"));
    EXPECT_NE(session.Error().find("/no/such.sav does not load"), std::string::npos)
        << session.Error();
    EXPECT_EQ(session.Turn(), 1);
    EXPECT_EQ(session.View().Player()->y, 6);

    EXPECT_FALSE(session.Load(""));
    EXPECT_NE(session.Error().find("AutoSaveLast.sav"), std::string::npos) << session.Error();
}

TEST_F(SessionTest, NothingToSaveWithoutAGame) {
    core.ResetGame();
    session.Refresh();
    EXPECT_FALSE(session.HasGame());
    EXPECT_FALSE(session.Save(""));
    EXPECT_EQ(session.Error(), "there is no game to save");
    EXPECT_TRUE(session.Command("8").noGame);
}

TEST(Session, AZoneDocumentThatCannotBeReadIsReported) {
    // A folder in place of the document: the library "writes" it, the front end cannot read it.
    struct Unreadable : FakeCore {
        using FakeCore::FakeCore;
        std::int32_t GenZoneInfo() override {
            std::filesystem::create_directories(folder / "data/tmp/zi.xml");
            return 0;
        }
    };
    TempFolder game;
    Unreadable broken{game.path};
    GameSession other(broken);
    EXPECT_FALSE(other.Start());
    EXPECT_FALSE(other.Error().empty());
    EXPECT_FALSE(other.Command("8").viewRead);
}

}  // namespace

namespace {

const char* const kKillOfTheHero =
    "\t\t<Event><ID>8</ID><Date>01/02/25 10:00:00</Date><Action>KILL</Action>"
    "<Description>Orc (8) dismantled Hero (1)</Description></Event>\n";

// The library stands a player that heals back up at the end of the turn in which it was
// dismantled: for the front end that game is over all the same, and never autosaved again.
TEST_F(SessionTest, ADismantledPlayerIsDeadEvenWhenItStandsUpAgain) {
    session.Start();
    session.Command("WAIT");
    core.eventLog = kKillOfTheHero;  // the life points stay at 10
    session.Command("WAIT");
    EXPECT_TRUE(session.PlayerDead());
    EXPECT_TRUE(session.GameOver());
    EXPECT_EQ(session.GameProgress().Killer(), "Orc (8)");
    EXPECT_EQ(session.View().Player()->curLifePoints, 0) << "shown dead";
    const int calls = core.saveCalls;
    for (int turn = 0; turn < kAutosaveTurns; ++turn) {
        session.AutosaveIfDue(session.Command("WAIT"));
    }
    EXPECT_EQ(core.saveCalls, calls);

    // A new game begins with the old kill no longer news.
    ASSERT_TRUE(session.NewGame());
    EXPECT_FALSE(session.PlayerDead());
    session.Command("WAIT");
    EXPECT_FALSE(session.GameOver());
}

// The blow of the turn the player died in took all of its life, not what the regeneration at
// the end of that turn gave back (dated after the start, so that it falls in the turn).
TEST_F(SessionTest, TheBlowThatKilledTookAllTheLifeThePlayerHad) {
    session.Start();
    core.eventLog = "\t\t<Event><ID>8</ID><Date>" + LogDate(std::time(nullptr) + 60) +
                    "</Date><Action>KILL</Action><Description>Orc (8) dismantled Hero "
                    "(1)</Description></Event>\n";
    session.Command("WAIT");
    EXPECT_EQ(BlowsTaken(session.History(), 1, 1),
              std::vector<std::string>{"T1 Orc (8) kills you: 10 damage (life 10 \u2192 0)"});
}

// The fight chooser starts on the creature last attacked while it is offered; a refused
// attack, a new game or a load forget it.
TEST_F(SessionTest, TheFightChooserStartsOnTheCreatureLastAttacked) {
    core.cellmates = {3, 4};
    session.Start();
    EXPECT_EQ(FirstFightChoice({3, 4}, session), 0u);
    session.Command("FIGHT 4");
    EXPECT_EQ(session.LastFought(), 4);
    EXPECT_EQ(FirstFightChoice({3, 4}, session), 1u);
    EXPECT_EQ(FirstFightChoice({3}, session), 0u) << "no longer offered";
    session.Command("FIGHT 3");  // refused: too few points left
    EXPECT_EQ(session.LastFought(), 4);
    session.NewGame();
    EXPECT_EQ(session.LastFought(), std::nullopt);
}

// A rest is refused beside a creature that fights back, and one that is hurt stops at the first
// blow, naming who struck when its log tells.
TEST_F(SessionTest, ARestIsRefusedBesideAStrikerAndStopsAtTheBlowNamingIt) {
    const auto noAutosave = [](const CommandOutcome&) {};
    core.player.lifePoints = 5;
    core.cellmates = {7};
    session.Start();
    const int turns = core.turnsRun;
    EXPECT_EQ(Rest(session, noAutosave).text,
              "Not with creature 7 in your cell: fight, or step away first.");
    EXPECT_EQ(core.turnsRun, turns) << "refused before it cost";

    core.cellmates = {};
    session.Refresh();
    core.damagePerTurn = 1;
    EXPECT_EQ(Rest(session, noAutosave).text, "Rested 1 turn, LP 5 → 4: something hurts you.");
    core.eventLog = "\t\t<Event><ID>8</ID><Date>" + LogDate(std::time(nullptr) + 60) +
                    "</Date><Action>ATTACK</Action><Description>Orc (8) Damaged Hero "
                    "(1)</Description></Event>\n";
    EXPECT_EQ(Rest(session, noAutosave).text, "Rested 1 turn, LP 4 → 3: Orc (8) hits you.");
}

// A climb beside creatures that fight back is warned of before it hands them their blows; a
// climb the rules refuse, another command or a cell without them gets no warning.
TEST_F(SessionTest, AClimbWithPursuersIsWarnedOf) {
    session.Start();
    core.player.z = 3;
    const struct {
        std::vector<int> cellmates;
        const char* command;
        const char* warning;
    } cases[] = {
        {{7}, "+5", "Climbing with creature 7 at your heels: it strikes first"},
        {{7, 9}, "+8", "Climbing with creature 7 and 1 more at your heels: they strike first"},
        {{}, "+5", ""},
        {{7}, "8", ""},
        {{7}, "-5", ""},
    };
    for (const auto& c : cases) {
        core.cellmates = c.cellmates;
        ASSERT_TRUE(session.Refresh());
        EXPECT_EQ(ClimbWarning(session, c.command), c.warning) << c.command;
    }
    core.player.z = 0;
    core.cellmates = {7};
    ASSERT_TRUE(session.Refresh());
    EXPECT_EQ(ClimbWarning(session, "+5"), "") << "refused on level 0";
}

TEST_F(SessionTest, TheAutosaveIsThisGameOnlyOnceWrittenOrLoadedByIt) {
    session.Start();
    EXPECT_FALSE(session.AutosaveIsThisGame());
    ASSERT_TRUE(session.Save(""));
    EXPECT_TRUE(session.AutosaveIsThisGame());
    session.NewGame();
    EXPECT_FALSE(session.AutosaveIsThisGame());
    ASSERT_TRUE(session.Load(""));
    EXPECT_TRUE(session.AutosaveIsThisGame());
    ASSERT_TRUE(session.Save((core.folder / "named.sav").string()));
    ASSERT_TRUE(session.Load((core.folder / "named.sav").string()));
    EXPECT_FALSE(session.AutosaveIsThisGame());
}

}  // namespace

namespace {

TEST_F(SessionTest, AClimbIsMadeOutOfReachAndAFightHoldsThePlayerInItsCell) {
    core.cellmates = {7};
    ASSERT_TRUE(session.Start());
    core.player.z = 3;
    ASSERT_TRUE(session.Refresh());
    EXPECT_EQ(CommandKindOf("+8"), CommandKind::Climb);
    EXPECT_EQ(CommandKindOf("-5"), CommandKind::Descend);
    EXPECT_EQ(CommandKindOf("+0"), CommandKind::Other);
    EXPECT_EQ(CommandKindOf("fight 12"), CommandKind::Fight);

    // A climb is made at the start of a turn, out of its cellmates' reach: a turn begun, or
    // one shared with a creature (the stand-in describes none, so any may strike), is played
    // out first; alone at the start of a turn the climb takes that turn only.
    const struct {
        const char* what;
        std::vector<int> cellmates;
        bool stepFirst;
        int turns;
    } climbs[] = {
        {"a turn begun", {}, true, 2},
        {"a creature in the cell", {7}, false, 2},
        {"alone at the start of a turn", {}, false, 1},
    };
    for (const auto& climb : climbs) {
        core.player.z = 3;
        core.cellmates = climb.cellmates;
        session.Command("WAIT");
        if (climb.stepFirst) {
            session.Command("8");
        }
        const int turns = core.turnsRun;
        const int turn = session.Turn();
        const CommandOutcome climbed = session.Command("+5");
        EXPECT_TRUE(climbed.refusal.empty()) << climb.what;
        EXPECT_TRUE(climbed.turnRan) << climb.what;
        EXPECT_EQ(core.turnsRun, turns + climb.turns) << climb.what;
        EXPECT_EQ(session.Turn(), turn + climb.turns) << climb.what;
        EXPECT_EQ(session.View().Player()->z, 2) << climb.what;
        EXPECT_EQ(session.View().actionPoints, 6) << climb.what;
    }
    core.cellmates = {7};
    session.Command("WAIT");

    // An attack that could not be made holds nobody; after a fight no step leaves the cell,
    // down included, until the turn is over.
    session.Command(std::string("FIGHT ") + FakeCore::kNobody);
    EXPECT_FALSE(session.Fought());
    EXPECT_TRUE(session.Command("-5").refusal.empty());
    session.Command("WAIT");
    session.Command("FIGHT 7");
    EXPECT_TRUE(session.Fought());
    for (const char* step : {"8", "-5"}) {
        EXPECT_FALSE(session.Command(step).refusal.empty()) << step;
    }
    EXPECT_EQ(session.View().actionPoints, 2);
    EXPECT_TRUE(session.Command("WAIT").turnRan);
    EXPECT_TRUE(session.Command("8").refusal.empty());
    // A climb after a fight waits for the turn's end, so it leaves nobody's blow unanswered.
    session.Command("WAIT");
    session.Command("FIGHT 7");
    const int z = session.View().Player()->z;
    EXPECT_TRUE(session.Command("+5").refusal.empty());
    EXPECT_EQ(session.View().Player()->z, z - 1);
    EXPECT_FALSE(session.Fought());

    // A step the grid would clamp is refused, a diagonal one along the edge too.
    core.player.x = 19;
    session.Command("WAIT");
    for (const char* step : {"9", "6", "3", "-6"}) {
        EXPECT_EQ(session.Command(step).refusal, "The world ends here.") << step;
    }
    EXPECT_TRUE(session.Command("8").refusal.empty());
    // Level 0 has no way up, the floor (level 4 of a grid size 0) none down.
    core.player.z = 0;
    session.Command("WAIT");
    EXPECT_FALSE(session.Command("+5").refusal.empty());
    core.player.z = 4;
    session.Command("WAIT");
    EXPECT_EQ(session.Command("-5").refusal,
              "This is the floor of the Hollow: there is no way further down.");
    EXPECT_EQ(session.View().actionPoints, 6);
}

}  // namespace

namespace {

// The library refills a loaded game's action points: the points spent before a save made in
// the middle of a turn must stay spent, whether the game is continued or loaded.
TEST_F(SessionTest, SavingOrQuittingMidTurnAndContinuingKeepsTheActionPointsSpent) {
    ASSERT_TRUE(session.Start());
    session.Command("8");
    session.Command("8");
    session.Command("8");
    ASSERT_EQ(session.View().actionPoints, 3);
    const int y = session.View().Player()->y;
    ASSERT_TRUE(session.Save(""));  // as quitting does
    EXPECT_EQ(ReadWholeTurnNote(AutosaveFile(core.GameDirectory())).spent, 3);

    GameSession continued(core);
    ASSERT_TRUE(continued.Continue());
    EXPECT_FALSE(continued.Practice());
    EXPECT_EQ(core.practiceMarks, 0) << "continuing the own autosave is the scored game";
    EXPECT_EQ(continued.View().actionPoints, 3);
    EXPECT_EQ(continued.View().Player()->y, y);
    // An attack needs 4 of them: refused, though the library would have 6.
    EXPECT_FALSE(continued.Command("FIGHT 3").refusal.empty());
    // Three steps end the turn, as they would have before the save.
    const int turns = core.turnsRun;
    continued.Command("8");
    continued.Command("8");
    EXPECT_EQ(continued.View().actionPoints, 1);
    const CommandOutcome last = continued.Command("8");
    EXPECT_TRUE(last.turnRan);
    EXPECT_EQ(core.turnsRun, turns + 1);
    EXPECT_EQ(continued.Turn(), 1);
    EXPECT_EQ(continued.View().actionPoints, 6);
    EXPECT_EQ(continued.View().Player()->y, y + 3);

    // A game loaded from a save is practice, and stays so in its own saves.
    const std::string named = (game.path / "named.sav").string();
    ASSERT_TRUE(continued.Save(named));
    GameSession loaded(core);
    ASSERT_TRUE(loaded.Load(named));
    EXPECT_TRUE(loaded.Practice());
    EXPECT_EQ(core.practiceMarks, 1) << "the recorder is told, to mark the recording";
    ASSERT_TRUE(loaded.Save(""));
    GameSession again(core);
    ASSERT_TRUE(again.Continue());
    EXPECT_TRUE(again.Practice());
    EXPECT_EQ(core.practiceMarks, 2);
}

}  // namespace
