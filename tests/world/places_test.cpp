// The special-place tables: filling them from the Templates list, and place descriptions.
#include "world/places.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using PlacesTest = WorldFixture;

// A card's place in the list becomes its index in placeTypes, the number an area's Type refers to,
// so the order is checked exactly. The escaped quotes around "old" must come back as plain quotes.
TEST_F(PlacesTest, CardsFillTypesInOrderAndCardsById) {
    LoadPlaceTemplates(R"(  (Plain (Description "Open ground"))
        (Temple (Description "An \"old\" temple") (Size 3))
        (Cave)  )");
    EXPECT_EQ(placeTypes, (std::vector<std::string>{"Plain", "Temple", "Cave"}));
    ASSERT_EQ(placeCards.size(), 3u);
    EXPECT_EQ(PlaceDescription("Plain"), "Open ground");
    EXPECT_EQ(PlaceDescription("Temple"), "An \"old\" temple");
    EXPECT_EQ(PlaceDescription("Cave"), "");   // a card without a Description
    EXPECT_EQ(PlaceDescription("Swamp"), "");  // no card at all
}

TEST_F(PlacesTest, EmptyListEmptiesBothTables) {
    // The first load leaves a card behind, so the checks below prove that a load replaces the
    // tables and does not add to them.
    LoadPlaceTemplates("(Old (Description \"x\"))");
    LoadPlaceTemplates("");
    EXPECT_TRUE(placeTypes.empty());
    EXPECT_TRUE(placeCards.empty());
    // Blanks, line breaks and tabs alone count as no cards.
    LoadPlaceTemplates(" \n\t ");
    EXPECT_TRUE(placeTypes.empty());
    EXPECT_TRUE(placeCards.empty());
}

TEST_F(PlacesTest, RepeatedIdTakesTwoIndicesAndKeepsTheLaterCard) {
    // Indices 1 and 2 both name Well, while the cards are keyed by id: three types, two cards, and
    // both indices describe themselves as "second".
    LoadPlaceTemplates(R"((Plain) (Well (Description "first")) (Well (Description "second")))");
    EXPECT_EQ(placeTypes, (std::vector<std::string>{"Plain", "Well", "Well"}));
    EXPECT_EQ(placeCards.size(), 2u);
    EXPECT_EQ(PlaceDescription("Well"), "second");
}

TEST_F(PlacesTest, LongListLoadsEveryCard) {
    std::string list;
    constexpr int kCards = 20000;
    for (int i = 0; i < kCards; ++i) {
        list += "(T" + std::to_string(i) + " (Description \"d" + std::to_string(i) + "\"))\n";
    }
    LoadPlaceTemplates(list);
    ASSERT_EQ(placeTypes.size(), static_cast<std::size_t>(kCards));
    EXPECT_EQ(placeTypes.back(), "T19999");
    EXPECT_EQ(PlaceDescription("T12345"), "d12345");
}

}  // namespace
