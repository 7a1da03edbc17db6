// Tests of the save file: its golden text, writer against reader, and files that are damaged.
#include "game/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actions/log_entries.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/object.h"
#include "game/main_game.h"
#include "game_fixture.h"
#include "utils/random.h"
#include "world/area.h"

namespace {

// The special template is always Big, so a crafted game comes out the same every time.
constexpr const char* kBigOnlyBots = R"((Bots (Orc 1) (RedOrc 1) (Goblin 1))
(SpecialTemplates (Big 1))
(Templates
    (Big (LifePoints 3) (Qualifier "Big") (Attack 1))
    (Claws (Attack 2 (Dice 6))))
(Orc (Description "An orc") (LifePoints 12) (Vision 2) (Template Claws))
(RedOrc (Description "A red orc") (LifePoints 14) (Vision 5))
(Goblin (Description "A goblin") (LifePoints 6) (Vision 3))
)";

constexpr const char* kGoldenSave =
    "(Workarea\t(4 3 5)\n"
    "\t((Coord 1 2 3)(Type 1))\n"
    ")\n"
    "(Player\n"
    "\t(IDStr \"Hero\") (ID 5)(Position 1 1 0)\t\t\n"
    "(Profile (CurLP 20))\n"
    "\t\t(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))\n"
    "\t\t(bm )\n"
    "\t\t(venom )\n"
    "\t\t(LogEvent\n"
    "\t\t\t\"an \\\"old\\\" entry\"\n"
    "\t\t))\n"
    "(Bots\n"
    "\t((IDStr \"BigOrc\") (ID 6)(Position 2 2 2)\t\t\n"
    "(Profile (CurLP 12)\n"
    "\t\t\t((Profile (CurLP 3)(maxLP 3)(attack 1)(Qualifier \"Big\"))))\n"
    "\t\t(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))\n"
    "\t\t(bm )\n"
    "\t\t(venom )\n"
    "\t\t(LogEvent\n"
    "\t\t)\t)\n"
    ")\n"
    "--- qrv oxt ---\n";

// Every text from in save replaced by to.
void ReplaceAll(std::string& save, const std::string& from, const std::string& to) {
    for (std::size_t at = save.find(from); at != std::string::npos;
         at = save.find(from, at + to.size())) {
        save.replace(at, from.size(), to);
    }
}

// A save of the game loaded from save: the empty effect containers a load restores have maxLP 1
// and are written with it, and so have the bonus-malus objects combat made without one.
std::string AsRestored(std::string save) {
    for (const std::string container : {"bm", "venom"}) {
        ReplaceAll(save, "\t\t(" + container + " )\n",
                   "\t\t(" + container + " (Profile (CurLP 0)(maxLP 1)))\n");
    }
    ReplaceAll(save, "((Profile (CurLP 1)(dodge 1)))", "((Profile (CurLP 1)(maxLP 1)(dodge 1)))");
    return save;
}

class SaveFileTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        folder.WriteConfig("bots.cfg", kBigOnlyBots);
    }

    // The game of kGoldenSave, with a dead goblin that the save leaves out.
    static void CraftGoldenGame() {
        CraftWorld("(Workarea (4 3 5) ((Coord 1 2 3)(Type 1)))");
        AddActor(2, "Hero", 5, 1, 1, 0).eventLog.push_front("an \"old\" entry");
        AddActor(1, "Orc", 6, 2, 2, 2);
        Kill(AddActor(1, "Goblin", 7, 3, 2, 4));
    }
};

// Each actor's ID and cell, in turn order.
std::vector<std::tuple<int, int, int, int>> IdsAndCells() {
    std::vector<std::tuple<int, int, int, int>> cells;
    for (const auto& actor : theGame.actors) {
        cells.emplace_back(actor->id, actor->location->X, actor->location->Y, actor->location->Z);
    }
    return cells;
}

TEST_F(SaveFileTest, ACraftedGameWritesTheGoldenTextAndReadsBackToIt) {
    CraftGoldenGame();
    EXPECT_EQ(SaveText(), kGoldenSave);

    LoadText(kGoldenSave);
    const std::string restored = AsRestored(kGoldenSave);
    EXPECT_EQ(SaveText(), restored);
    LoadText(restored);
    EXPECT_EQ(SaveText(), restored);
    ASSERT_EQ(theGame.actors.size(), 2U);
    EXPECT_EQ(theGame.actors[0].get(), theGame.player);
    EXPECT_TRUE(theGame.HasGame());
    EXPECT_EQ(theGame.dieX->sides, 3);
    EXPECT_EQ(theGame.dieY->sides, 2);
    EXPECT_EQ(theGame.dieZ->sides, 2);
}

TEST_F(SaveFileTest, SaveLoadSaveOfAPlayedGameGivesTheSameTextFromTheSecondSaveOn) {
    NewGame();
    theGame.RunTurn();
    theGame.RunTurn();
    Kill(*theGame.actors[3]);
    const auto living = theGame.actors.size() - 1;
    const std::string first = SaveText();
    auto cells = IdsAndCells();
    cells.erase(cells.begin() + 3);

    LoadText(first);
    const std::string second = SaveText();
    EXPECT_EQ(second, AsRestored(first)) << "what combat gave is kept";
    EXPECT_EQ(theGame.actors.size(), living) << "the dead bot is gone";
    EXPECT_EQ(IdsAndCells(), cells);
    EXPECT_EQ(theGame.actors[0].get(), theGame.player);
    LoadText(second);
    EXPECT_EQ(SaveText(), second);
}

// The games loaded from the second and the third save play on the same: same draws, same IDs
// (counted on from the same point), same saves.
TEST_F(SaveFileTest, TheGamesOfTheSecondAndThirdSavePlayOnTheSame) {
    event_log::SetClock({[] { return std::int64_t{1'700'000'000}; }});
    NewGame();
    theGame.RunTurn();
    LoadText(SaveText());
    const std::string second = SaveText();
    LoadText(second);
    const std::string third = SaveText();
    ASSERT_EQ(third, second);
    const auto playOn = [](const std::string& save, int firstId) {
        lastObjectId = firstId;
        LoadText(save);
        theGame.RunTurn();
        theGame.RunTurn();
        return SaveText();
    };
    const int firstId = lastObjectId;
    EXPECT_EQ(playOn(second, firstId), playOn(third, firstId));
    event_log::SetClock({});
}

TEST_F(SaveFileTest, ADeadPlayerIsSavedAndComesBackDead) {
    CraftGoldenGame();
    Kill(*theGame.player);
    const std::string saved = SaveText();
    EXPECT_NE(saved.find("(Player\n\t(IDStr \"Hero\") (ID 5)(Position 1 1 0)\t\t\n"
                         "(Profile (CurLP 0))\n"),
              std::string::npos);
    LoadText(saved);
    EXPECT_EQ(theGame.player->id, 5);
    EXPECT_EQ(theGame.player->CurLifePoints(), 0);
    EXPECT_EQ(theGame.actors.size(), 2U);
}

TEST_F(SaveFileTest, AFileThatCannotBeLoadedLeavesTheRunningGameAsItWas) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"missing file", std::nullopt},
        {"unbalanced", "(Workarea (4 3 5))\n(Player (IDStr \"Hero\")\n"},
        {"no world", "(Player (IDStr \"Hero\") (ID 1))\n"},
        {"empty grid", "(Workarea\t(0 0 0)\n)\n(Player (ID 1))\n"},
        {"a size below 1", "(Workarea (4 -3 5))\n"},
        {"two sizes", "(Workarea (4 3))\n"},
        {"too many cells", "(Workarea (100000 100000 100000))\n"},
        {"too many cells for memory", "(Workarea (32000000 1 1))\n"},
        // IDs so high that the objects made later would run out of them.
        {"an ID near the end", "(Workarea (4 3 5))\n(Player (ID 2147483647))\n"},
        {"a bot's ID above 1,000,000,000",
         "(Workarea (4 3 5))\n(Player (ID 2))\n(Bots ((IDStr \"Orc\") (ID 1000000001)))\n"},
    };
    NewGame();
    const std::string before = SaveText();
    const int lastId = lastObjectId;
    const std::string path = folder.File("bad.sav");
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(path);
        if (text) {
            WriteTextFile(folder / "bad.sav", *text);
        }
        EXPECT_FALSE(LoadSaveFile(theGame, path));
        EXPECT_EQ(SaveText(), before);
        EXPECT_EQ(lastObjectId, lastId);
    }
}

// The settings file is read once per load, and as it stands at that load: the seed and the
// event log limit of each load are its own.
TEST_F(SaveFileTest, EachLoadHonoursTheSeedAndEventLogLimitTheSettingsHoldThen) {
    NewGame();
    const std::string save = SaveText();
    const auto loadWith = [&save, this](int seed, const std::string& more) {
        WriteSettings("Hero", seed, more);
        LoadText(save);
        return Uniform().Draw();
    };
    const double firstDraw = loadWith(7, "EventLogLimit=3\n");
    EXPECT_EQ(theGame.logBook.kept, 3);
    EXPECT_NE(loadWith(8, ""), firstDraw);
    EXPECT_EQ(theGame.logBook.kept, 0);
    EXPECT_EQ(loadWith(7, "EventLogLimit=4\n"), firstDraw);
    EXPECT_EQ(theGame.logBook.kept, 4);
}

TEST_F(SaveFileTest, PositionsOutsideTheGridAreClampedAndAMissingLastLineChangesNothing) {
    theGame.Parameters::Build();
    LoadText(
        "(Workarea (4 3 5))\n"
        "(Player (IDStr \"Hero\") (ID 1) (Position 99 -5 2))\n"
        "(Bots ((IDStr \"Orc\") (ID 2) (Position 2 2 99)) ((IDStr \"Orc\") (ID 3)))\n");
    EXPECT_EQ(theGame.player->location, theGame.AreaAt(3, 0, 2));
    EXPECT_EQ(theGame.actors[1]->location, theGame.AreaAt(2, 2, 4));
    EXPECT_EQ(theGame.actors[2]->location, theGame.AreaAt(0, 0, 0)) << "no Position";

    std::string cut = kGoldenSave;
    cut.erase(cut.rfind("--- qrv oxt ---"));
    LoadText(cut);
    EXPECT_EQ(SaveText(), AsRestored(kGoldenSave));
}

TEST_F(SaveFileTest, ABotOfAnUnknownTypeIsMadeFromAnEmptyDescriptionAndReadsItsRecord) {
    theGame.Parameters::Build();
    LoadText(
        "(Workarea (4 3 5))\n(Player (IDStr \"Hero\") (ID 1))\n"
        "(Bots ((IDStr \"Dragon\") (ID 40) (Position 1 1 1) (Profile (CurLP 7))))\n");
    ASSERT_EQ(theGame.actors.size(), 2U);
    const Actor& dragon = *theGame.actors[1];
    EXPECT_EQ(dragon.id, 40);
    EXPECT_EQ(dragon.templateName, "Dragon");
    EXPECT_EQ(dragon.GetDescription(), "");
    EXPECT_EQ(dragon.CurLifePoints(), 7);
    EXPECT_TRUE(dragon.Contents().empty()) << "the special template is replaced by the record";
}

TEST_F(SaveFileTest, AStoredNameWithQualifiersLoadsAsTheLongestTypeItEndsWith) {
    theGame.Parameters::Build();
    LoadText(
        "(Workarea (4 3 5))\n(Player (IDStr \"Big Old Hero\") (ID 1))\n"
        "(Bots ((IDStr \"Old RedOrc\") (ID 2)) ((IDStr \"BigGoblin\") (ID 3))\n"
        "      ((IDStr \"RedOrc\") (ID 4)) ((IDStr \"Dragon\") (ID 5)))\n");
    const std::vector<std::pair<std::string, int>> expected = {
        {"Hero", 3}, {"RedOrc", 5}, {"Goblin", 3}, {"RedOrc", 5}, {"Dragon", 0}};
    ASSERT_EQ(theGame.actors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(theGame.actors[i]->templateName, expected[i].first);
        EXPECT_EQ(theGame.actors[i]->vision, expected[i].second) << expected[i].first;
    }
}

TEST_F(SaveFileTest, AQualifiedBotKeepsItsWholeProfileThroughSaveAndLoad) {
    CraftGoldenGame();
    LoadText(SaveText());
    const Actor& orc = *theGame.actors[1];
    EXPECT_EQ(orc.GetIDStr(), "BigOrc");
    EXPECT_EQ(orc.templateName, "Orc");
    EXPECT_EQ(orc.GetDescription(), "An orc");
    EXPECT_EQ(orc.maxLP, 12);
    EXPECT_EQ(orc.vision, 2);
    EXPECT_EQ(orc.attack, 2);
    EXPECT_EQ(orc.diceAttack, 6);
    EXPECT_EQ(orc.AttackFor(0), 1) << "the Big item, from the record";
}

TEST_F(SaveFileTest, StoredIdsFindTheirCreaturesAlsoInAFreshLibrary) {
    theGame.Parameters::Build();
    theGame.Reset();
    lastObjectId = 0;  // as in a library loaded just now
    LoadText(
        "(Workarea (4 3 5))\n(Player (IDStr \"Hero\") (ID 1))\n"
        "(Bots ((IDStr \"Orc\") (ID 2)) ((IDStr \"Goblin\") (ID 3)))\n");
    ASSERT_EQ(theGame.actors.size(), 3U);
    for (const auto& actor : theGame.actors) {
        EXPECT_EQ(objectRegistry.Find(actor->id), actor.get()) << actor->id;
    }
    EXPECT_GT(theGame.actors[2]->bm.id, 3) << "the parts take IDs after the stored ones";
}

// A stored ID is taken as it stands, 0 and below included (-1 asks for a fresh one); a missing
// one is 0. When two creatures share one, the registry keeps the first of them.
TEST_F(SaveFileTest, StoredIdsAreTakenAsTheyStandAndASharedOneFindsTheFirstCreature) {
    theGame.Parameters::Build();
    theGame.Reset();
    lastObjectId = 0;
    LoadText(
        "(Workarea (4 3 5))\n(Player (IDStr \"Hero\"))\n"
        "(Bots ((IDStr \"Orc\") (ID 0)) ((IDStr \"Orc\") (ID -7)) ((IDStr \"Goblin\") (ID 3))\n"
        "      ((IDStr \"Goblin\") (ID -1)) ((IDStr \"Orc\") (ID 3)))\n");
    ASSERT_EQ(theGame.actors.size(), 6U);
    const std::vector<int> ids = {0, 0, -7, 3};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(theGame.actors[i]->id, ids[i]) << i;
    }
    EXPECT_GT(theGame.actors[4]->id, 3) << "-1 takes a fresh ID, after the stored ones";
    EXPECT_EQ(theGame.actors[5]->id, 3);
    EXPECT_EQ(objectRegistry.Find(0), theGame.player) << "the first of the two of ID 0";
    EXPECT_EQ(objectRegistry.Find(-7), theGame.actors[2].get());
    EXPECT_EQ(objectRegistry.Find(3), theGame.actors[3].get()) << "the first of the two of ID 3";
    // Destroying the second of a shared ID leaves the first one's entry.
    theGame.actors.pop_back();
    EXPECT_EQ(objectRegistry.Find(3), theGame.actors[3].get());
}

TEST_F(SaveFileTest, TheSaveFileIsWrittenWholeWithLineFeedsAndOnlyForARunningGame) {
    EXPECT_EQ(SaveFilePath(nullptr), basePath + "data/Games/AutoSaveLast.sav");
    EXPECT_EQ(SaveFilePath(""), basePath + "data/Games/AutoSaveLast.sav");
    EXPECT_EQ(SaveFilePath("saves/a.sav"), "saves/a.sav");

    const std::string path = SaveFilePath("");
    EXPECT_FALSE(WriteSaveFile(theGame, path)) << "no game running";
    EXPECT_FALSE(std::filesystem::exists(path));

    CraftGoldenGame();
    ASSERT_TRUE(WriteSaveFile(theGame, path));
    const std::string written = ReadTextFile(path);
    EXPECT_EQ(written, kGoldenSave);

    WriteTextFile(folder / "plain", "a file, not a folder");
    EXPECT_FALSE(WriteSaveFile(theGame, folder.File("plain/a.sav")));
    theGame.Reset();
    ASSERT_TRUE(LoadSaveFile(theGame, path));
    EXPECT_EQ(SaveText(), AsRestored(kGoldenSave));
}

// Runs in a forked child: the file size limit makes the write fail part-way.
[[noreturn]] void SaveBeyondSizeLimit(const std::string& path) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteSaveFile(theGame, path) ? 1 : 0);
}

TEST_F(SaveFileTest, AFailedSaveKeepsThePreviousFile) {
    const std::string path = folder.File("data/Games/a.sav");
    std::filesystem::create_directories(folder / "data/Games");
    WriteTextFile(folder / "data/Games/a.sav", "the previous save\n");
    CraftGoldenGame();
    EXPECT_EXIT(SaveBeyondSizeLimit(path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadTextFile(path), "the previous save\n");
}

// The sanitizer's shadow memory needs more address space than any limit would leave.
#ifndef __SANITIZE_ADDRESS__
// The save text of theGame.
std::string SaveFileTestText() {
    std::ostringstream out;
    theGame.Save(out);
    return out.str();
}

// The address space the process holds now, in bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs in a forked child: with 48 MiB of address space to spare, building a grid of 8,000,000
// cells (12 bytes each) runs out of memory; the load fails and the running game is the one
// before, with the same registry entries, ID counter and random state.
[[noreturn]] void LoadBeyondMemory(const std::string& path, const std::string& before) {
    const int lastId = lastObjectId;
    const Random::State draws = Random::Saved();
    std::vector<std::pair<int, const TObject*>> registered;
    for (const auto& actor : theGame.actors) {
        registered.emplace_back(actor->id, objectRegistry.Find(actor->id));
    }
    const rlim_t spare = rlim_t{48} << 20;
    rlimit limit{AddressSpaceInUse() + spare, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    bool loaded = false;
    try {
        loaded = LoadSaveFile(theGame, path);
    } catch (...) {
        _exit(4);
    }
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_AS, &limit);
    if (loaded || SaveFileTestText() != before) {
        _exit(loaded ? 2 : 1);
    }
    for (const auto& [id, object] : registered) {
        if (objectRegistry.Find(id) != object) {
            _exit(5);
        }
    }
    _exit(lastObjectId == lastId && Random::Saved() == draws ? 0 : 6);
}

TEST_F(SaveFileTest, ALoadThatRunsOutOfMemoryLeavesTheRunningGame) {
    const std::string path = folder.File("big.sav");
    WriteTextFile(folder / "big.sav", "(Workarea\t(2000 2000 2)\n)\n(Player\n)\n(Bots\n)\n");
    NewGame();
    LoadText(SaveText());  // a loaded game: from its save on, save and load keep the same text
    const std::string before = SaveText();
    EXPECT_EXIT(LoadBeyondMemory(path, before), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace

namespace {

// Two types of which one ends the other, and a player type without contained objects.
constexpr const char* kPuffcapBots = R"((Bots (Puffcap 1) (gPuffcap 1))
(SpecialTemplates (Plain 1))
(Templates (Plain (LifePoints 2)))
(Puffcap (Description "A puffcap") (LifePoints 4))
(gPuffcap (Description "A giant puffcap") (LifePoints 5))
)";

class OneCreateActorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteSettings("Mage", 42);
        folder.WriteConfig("bots.cfg", kPuffcapBots);
        theGame.Parameters::Build();
    }
};

// "BigPuffcap" could be "Big" + "Puffcap" or "Bi" + "gPuffcap": the type is worked out first and
// the creature made once, so its parts take the next IDs and the load draws one special template.
TEST_F(OneCreateActorTest, AnAmbiguousNameMakesOneCreatureWithTheNextIdsAndOneDraw) {
    theGame.Reset();
    lastObjectId = 0;  // as in a library loaded just now
    LoadText(
        "(Workarea (4 3 5))\n(Player (IDStr \"Mage\") (ID 1))\n"
        "(Bots ((IDStr \"BigPuffcap\") (ID 10) (Profile (CurLP 4)\n"
        "\t\t\t((Profile (CurLP 2)(maxLP 2)(Qualifier \"Big\"))))))\n");
    const double drawAfterLoad = Uniform().Draw();
    ASSERT_EQ(theGame.actors.size(), 2U);
    const Actor& puffcap = *theGame.actors[1];
    EXPECT_EQ(puffcap.templateName, "Puffcap");
    EXPECT_EQ(puffcap.GetIDStr(), "BigPuffcap");
    // The player takes 11 and 12 for its venom and bm; the bot 13, 14, its special item 15
    // (cleared by its record) and its restored item 16.
    EXPECT_EQ(puffcap.venom.id, 13);
    EXPECT_EQ(puffcap.bm.id, 14);
    ASSERT_EQ(puffcap.Contents().size(), 1U);
    EXPECT_EQ(puffcap.Contents()[0]->id, 16);
    EXPECT_EQ(lastObjectId, 16);

    theGame.Configure();  // seeds as the load did
    Uniform().Draw();     // the one special template of the one bot
    EXPECT_EQ(drawAfterLoad, Uniform().Draw());
}

// Without a stored name the player is made from the "UserTemplate" setting and a bot of a drawn
// type, and each carries the name of what it was made from: in its next save and in the zone
// view.
TEST_F(OneCreateActorTest, CreaturesWithoutAStoredNameCarryTheNameTheyWereMadeFrom) {
    for (const std::string player : {"", "(Player (ID 1))\n"}) {
        SCOPED_TRACE(player.empty() ? "no Player combination" : "a player entry without IDStr");
        LoadText("(Workarea (4 3 5))\n" + player + "(Bots ((ID 2) (Profile (CurLP 3))))\n");
        ASSERT_EQ(theGame.actors.size(), 2U);
        EXPECT_EQ(theGame.player->templateName, "Mage");
        EXPECT_EQ(theGame.player->GetDescription(), "A mage");
        const std::string bot = theGame.actors[1]->templateName;
        EXPECT_TRUE(bot == "Puffcap" || bot == "gPuffcap") << bot;
        const std::string saved = SaveText();
        EXPECT_NE(saved.find("(IDStr \"Mage\")"), std::string::npos);
        EXPECT_NE(saved.find("(IDStr \"" + bot + "\")"), std::string::npos);
        EXPECT_NE(theGame.player->InfoBlock().find(" Mage</Name>"), std::string::npos);
    }
}

}  // namespace
