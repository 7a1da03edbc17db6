// GenZoneInfo driven through the loaded library: the document of a real game, without a game,
// and when it cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../zoneview/zone_info_schema.h"
#include "zone_game.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEmptyDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo></ZoneInfo>\n";

using ZoneViewApi = ZoneGame;

TEST_F(ZoneViewApi, WithoutAGameTheDocumentIsEmpty) {
    Start(SmallGameLayout(11));
    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_EQ(ZoneDocument(), kEmptyDocument);

    Setup();
    ResetGame();
    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_EQ(ZoneDocument(), kEmptyDocument);
}

TEST_F(ZoneViewApi, DocumentOfANewGame) {
    Start(SmallGameLayout(11));
    ASSERT_EQ(Setup(), 0);
    ASSERT_EQ(GenZoneInfo(), 0);
    const std::string document = ZoneDocument();
    EXPECT_VALID_ZONE_INFO(document);

    // The player (vision 3) in a 20 x 20 grid: 7 x 7 cells around it, cut at the high edges.
    const std::vector<std::string> players = PlayerInfoBlocks(document);
    ASSERT_EQ(players.size(), 1u);
    const long x0 = std::max(0L, std::stol(ElementTexts(players[0], "X").at(0)) - 3);
    const long y0 = std::max(0L, std::stol(ElementTexts(players[0], "Y").at(0)) - 3);
    const long w = std::min(x0 + 6, 19L) - x0;
    const long h = std::min(y0 + 6, 19L) - y0;
    const std::string rect = "\t<GridRect>\n\t\t<x>" + std::to_string(x0) + "</x>\n\t\t<y>" +
                             std::to_string(y0) + "</y>\n\t\t<w>" + std::to_string(w) +
                             "</w>\n\t\t<h>" + std::to_string(h) + "</h>\n";
    EXPECT_NE(document.find(rect), std::string::npos) << document;
    EXPECT_EQ(ElementTexts(document, "Area").size(), static_cast<std::size_t>((w + 1) * (h + 1)));
    EXPECT_NE(document.find("<Description>A &lt;brave&gt; hero &amp; friend</Description>"),
              std::string::npos);
    EXPECT_NE(document.find("\t<AP>6 / 6 Action Points</AP>\n"), std::string::npos);

    // The player can always fight itself: its ID is the last target.
    const std::vector<long> targets = TargetIds(document);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), std::stol(ElementTexts(players[0], "ID").at(0)));
}

// Saves the docs allow but the game never writes: without a Player record, or with IDs of 0 and
// below. Their creatures take fresh IDs, and the document validates.
TEST_F(ZoneViewApi, SavesWithoutPlayerOrWithIdsOfZeroAndBelowGiveValidDocuments) {
    Start(SmallGameLayout(11));
    ASSERT_EQ(Setup(), 0);
    const std::string bots = "(Bots ((IDStr \"Orc\") (ID 0) (Position 1 1 0)))\n";
    const std::string saves[] = {
        "(Workarea (4 4 3))\n" + bots,
        "(Workarea (4 4 3))\n(Player (IDStr \"Hero\") (ID -3) (Position 1 1 0))\n" + bots,
    };
    for (const std::string& save : saves) {
        WriteTextFile(GameFile("data/Games/odd.sav"), save);
        ASSERT_EQ(LoadGame(GameFile("data/Games/odd.sav").string()), 0) << save;
        ASSERT_EQ(GenZoneInfo(), 0);
        const std::string document = ZoneDocument();
        EXPECT_VALID_ZONE_INFO(document);
    }
    // The player stored as -3 keeps its ID, and the document shows it.
    EXPECT_NE(ZoneDocument().find("<ID>-3</ID>"), std::string::npos);
}

TEST_F(ZoneViewApi, SameSeedAndCommandsGiveTheSameDocuments) {
    const auto play = [this] {
        Setup();
        std::string documents;
        for (const char* command : {"8", "WAIT", "6", "6", "WAIT", "+3", "WAIT"}) {
            ProcessTurn(command);
            EXPECT_EQ(GenZoneInfo(), 0);
            documents += MaskDates(ZoneDocument());
        }
        return documents;
    };
    Start(SmallGameLayout(29));
    const std::string first = play();
    Unload();
    Load();
    EXPECT_EQ(play(), first);
}

TEST_F(ZoneViewApi, ReportsADocumentThatCannotBeWritten) {
    Start(SmallGameLayout(11));
    Setup();
    WriteTextFile(GameFile("data/tmp"), "a file where the folder should be");
    EXPECT_EQ(GenZoneInfo(), 1);

    fs::remove(GameFile("data/tmp"));
    EXPECT_EQ(GenZoneInfo(), 0);
    EXPECT_TRUE(fs::is_regular_file(GameFile(DROVACORE_ZONE_INFO_FILE)));
}

}  // namespace
