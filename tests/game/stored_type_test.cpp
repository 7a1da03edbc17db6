// Tests of working out a stored creature's type from its name, its record and the types.
#include "game/stored_type.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

// Each case pairs a stored name, with its life and qualifiers, with the type list it is judged
// against and the choice it must yield. The one parameterised test hands these to StoredType along
// with Look, a fixed table standing in for the real types, so a result depends on nothing but the
// case.
struct StoredTypeCase {
    const char* name;
    StoredName stored;
    std::vector<std::string> listed;
    // The flag beside the type is true in just one case, where no type ends the name and
    // "BigDragon" itself comes back.
    TypeChoice expected;
};

// The types of the cases: Orc has a card and a qualifier of its own; Puffcap and gPuffcap end
// one another; Wisp is a card that no list names (a player of the "UserTemplate" setting).
TypeLook Look(const std::string& type) {
    static const std::map<std::string, TypeLook> looks = {
        {"Orc", {true, "Red", 12}},  {"RatOrc", {true, "", 5}}, {"Puffcap", {true, "", 4}},
        {"gPuffcap", {true, "", 4}}, {"Wisp", {true, "", 1}},   {"Ghost", {false, "", 0}},
    };
    const auto found = looks.find(type);
    // A type outside the table gets a default TypeLook rather than failing the test.
    return found == looks.end() ? TypeLook{} : found->second;
}

class StoredTypeTest : public ::testing::TestWithParam<StoredTypeCase> {};

TEST_P(StoredTypeTest, GivesTheTypeWhoseCreatureHasTheStoredName) {
    const StoredTypeCase& c = GetParam();
    EXPECT_EQ(StoredType(c.stored, c.listed, Look), c.expected);
}

const std::vector<std::string> kTypes = {"Orc", "RatOrc", "Puffcap", "gPuffcap", "Ghost"};

// The expected names are the contents' qualifiers, then the type's own, then the type: "Old Big" +
// "Red" + "Orc" is "Old BigRedOrc". A blank left at the end of the qualifiers drops out, so "Big "
// gives "BigPuffcap" with Puffcap, while "Bi " gives it with gPuffcap.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTypeTest,
    ::testing::Values(
        StoredTypeCase{"the name of a type", {"Puffcap", 4, 0, ""}, kTypes, {"Puffcap", false}},
        StoredTypeCase{
            "the template's own qualifier", {"RedOrc", 9, 0, ""}, kTypes, {"Orc", false}},
        StoredTypeCase{"qualifiers of the contents",
                       {"Old BigRedOrc", 9, 3, "Old Big"},
                       kTypes,
                       {"Orc", false}},
        StoredTypeCase{"the longest type does not fit",
                       {"BigPuffcap", 4, 2, "Big "},
                       kTypes,
                       {"Puffcap", false}},
        StoredTypeCase{
            "the longer one fits", {"BigPuffcap", 4, 2, "Bi "}, kTypes, {"gPuffcap", false}},
        StoredTypeCase{"no life: no qualifiers", {"Orc", 0, 0, "Big "}, kTypes, {"Orc", false}},
        StoredTypeCase{
            "life from the template", {"RedOrc", std::nullopt, 0, ""}, kTypes, {"Orc", false}},
        StoredTypeCase{
            "life of the contents alone", {"Big RedOrc", -4, 5, "Big "}, kTypes, {"Orc", false}},
        StoredTypeCase{"an unlisted card", {"Wisp", 1, 0, ""}, kTypes, {"Wisp", false}},
        StoredTypeCase{
            "qualifiers that fit no type", {"OldRatOrc", 5, 0, ""}, kTypes, {"RatOrc", false}},
        StoredTypeCase{
            "no type ends the name", {"BigDragon", 7, 2, "Big "}, kTypes, {"BigDragon", true}},
        StoredTypeCase{
            "a listed type without a card", {"Ghost", 3, 0, ""}, kTypes, {"Ghost", false}},
        StoredTypeCase{"no name: the factory's choice", {"", 5, 0, ""}, kTypes, {"", false}}),
    [](const ::testing::TestParamInfo<StoredTypeCase>& info) {
        // GoogleTest takes only letters, digits and underscores here and needs unique names, so
        // two cases must differ in more than punctuation: "no life: no qualifiers" becomes
        // "no_life__no_qualifiers".
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            // The cast matters because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

}  // namespace
