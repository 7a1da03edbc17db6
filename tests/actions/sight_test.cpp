// Tests of the sight search: the vision box, who is seen, and the order of the SightMap.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "creatures/actor.h"
#include "game_fixture.h"

namespace {

using SightTest = HandBuiltGame;

// The map as (distance, actor) pairs in its order.
std::vector<std::pair<int, const Actor*>> Seen(const SightMap& map) {
    // The pairs keep the map's own iteration order, so comparing the vectors checks the order of
    // the actors as well as their distances.
    return {map.begin(), map.end()};
}

std::vector<std::pair<int, const Actor*>> LookFrom(Actor& looker, bool includeSelf = false) {
    SightMap map;
    looker.LookAround(map, includeSelf);
    return Seen(map);
}

// A box of vision 3 is seven cells wide. Around X 1 it would begin at -2; it is moved to begin at
// 0 and so ends at 6. Cut off at the edge instead, it would end at 4 and miss farCorner.
TEST_F(SightTest, TheBoxIsShiftedAtTheLowEdgesNotShrunk) {
    Bot& looker = AddBot(1, 1, 2);
    looker.vision = 3;  // sees X and Y 0 to 6, Z 1 to 3
    const Bot& farCorner = AddBot(6, 6, 3);
    AddBot(7, 0, 2);
    AddBot(0, 7, 2);
    const Bot& top = AddBot(0, 0, 1);
    AddBot(1, 1, 0);
    AddBot(1, 1, 4);
    // The expected distances fit the straight line across the level, cut to a whole number, plus
    // the levels apart: 5 by 5 cells give 7.07, cut to 7, and one level makes 8.
    EXPECT_EQ(LookFrom(looker),
              (std::vector<std::pair<int, const Actor*>>{{2, &top}, {8, &farCorner}}));
}

TEST_F(SightTest, TheBoxReachesVisionCellsAroundAndVisionLevelsFromTheOneAbove) {
    Bot& looker = AddBot(10, 10, 2);
    looker.vision = 2;  // X and Y 8 to 12, Z 1 to 2
    const Bot& west = AddBot(8, 10, 1);
    const Bot& northEast = AddBot(12, 12, 2);
    AddBot(7, 10, 2);
    AddBot(13, 10, 2);
    AddBot(10, 9, 3);
    AddBot(10, 13, 2);
    // west was added first, but it comes second because distance orders the map before the list
    // does.
    EXPECT_EQ(LookFrom(looker),
              (std::vector<std::pair<int, const Actor*>>{{2, &northEast}, {3, &west}}));
}

TEST_F(SightTest, OnlyTheOwnVisionCountsAndVisionOneSeesTheLevelAboveAlone) {
    Bot& looker = AddBot(10, 10, 2);
    const Bot& above = AddBot(10, 10, 1);
    // This one shares the looker's cell and still goes unseen at vision 1, whose box holds level 1
    // alone.
    AddBot(10, 10, 2);
    AddBot(11, 10, 3);
    auto glasses = std::make_unique<DrovaObj>("None", -1);
    glasses->vision = 5;
    looker.Add(std::move(glasses));
    EXPECT_TRUE(LookFrom(looker).empty()) << "vision 0 sees nobody";

    looker.vision = 1;
    EXPECT_EQ(LookFrom(looker), (std::vector<std::pair<int, const Actor*>>{{1, &above}}));
}

TEST_F(SightTest, TheDeadTheUnplacedAndTheLookerAreLeftOut) {
    Bot& looker = AddBot(10, 10, 2);
    looker.vision = 3;
    Bot& dead = AddBot(10, 10, 2);
    dead.CurLP = 0;
    // Pushed straight into the list, this bot is among the game's actors but stands in no cell.
    theGame.actors.push_back(std::make_unique<Bot>("Ghost", "(LifePoints 5)", -1));
    const Bot& alive = AddBot(11, 11, 2);
    EXPECT_EQ(LookFrom(looker), (std::vector<std::pair<int, const Actor*>>{{1, &alive}}));
}

TEST_F(SightTest, EqualDistancesKeepTheListOrderAndTheLookerComesLast) {
    Player& hero = AddPlayer(10, 10, 2);
    hero.vision = 2;
    const Bot& first = AddBot(10, 10, 2);
    const Bot& east = AddBot(11, 10, 2);
    const Bot& second = AddBot(10, 10, 2);
    const Bot& north = AddBot(10, 11, 2);
    EXPECT_EQ(LookFrom(hero, true),
              (std::vector<std::pair<int, const Actor*>>{
                  {0, &first}, {0, &second}, {0, &hero}, {1, &east}, {1, &north}}));
}

// The bot at (0, 0, 0) would show up if a looker without a cell were taken to stand at the origin.
TEST_F(SightTest, AnActorWithoutACellSeesNobodyButItself) {
    Bot unplaced("Ghost", "(LifePoints 5)(Vision 5)", -1);
    AddBot(0, 0, 0);
    EXPECT_TRUE(LookFrom(unplaced).empty());
    EXPECT_EQ(LookFrom(unplaced, true),
              (std::vector<std::pair<int, const Actor*>>{{0, &unplaced}}));
}

}  // namespace
