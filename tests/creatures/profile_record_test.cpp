// The Profile record held against its reader, and the profile keys of templates.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "creatures/drova_obj.h"
#include "utils/scheme.h"

namespace {

// Builds small trees of DrovaObj by hand, writes them with AppendProfile in the short or the full
// form, and compares the text character by character. The way back takes the content of the outer
// Profile list from that text and hands it to Restore, whose result is checked field by field or
// by writing it again. The last two tests give InitFromTemplate a text and check both the fields
// it sets and what it leaves of the text. The tests share no state, as each builds its own
// objects.
std::string Written(const DrovaObj& object, bool full) {
    std::string out;
    object.AppendProfile(out, full);
    return out;
}

// What the actor record hands to Restore: the content after the key "Profile".
std::string Content(const std::string& record) {
    return Scheme::FindCrdOf(record, "Profile");
}

// maxLP is 1 because a record without maxLP also restores to 1, so such an object looks the same
// built here or read back. The caller owns the result until it moves it into Add.
std::unique_ptr<DrovaObj> Timed(int turns, int dodge) {
    auto object = std::make_unique<DrovaObj>("None", -1);
    object->maxLP = 1;
    object->CurLP = turns;
    object->dodge = dodge;
    return object;
}

// Every field of the full form set, none to 0.
void FillProfile(DrovaObj& object, int base) {
    // The fields are numbered in the order the full record lists them, so base 1 runs from CurLP 1
    // to diceRegen 13 and base -20 from -20 to -8. A base from -12 to 0 would give one field 0. A
    // field added to the record belongs in this list at the same place.
    int next = base;
    for (int DrovaObj::*field :
         {&DrovaObj::CurLP, &DrovaObj::maxLP, &DrovaObj::maxRound, &DrovaObj::armor,
          &DrovaObj::vision, &DrovaObj::attack, &DrovaObj::damage, &DrovaObj::dodge,
          &DrovaObj::regen, &DrovaObj::diceAttack, &DrovaObj::diceDamage, &DrovaObj::diceDodge,
          &DrovaObj::diceRegen}) {
        object.*field = next++;
    }
}

TEST(ProfileRecordTest, ShortFormOfAnActorWithATimedObject) {
    DrovaObj actor("Orc", -1);
    actor.CurLP = 7;
    actor.maxLP = 12;  // the short form leaves everything but CurLP to the template
    actor.attack = 3;
    actor.Qualifier = "Big";
    // The short form holds for the outer object alone: its contents are still written in full, so
    // maxLP 1 and dodge 1 of this one appear in the record.
    actor.Add(Timed(2, 1));
    EXPECT_EQ(Written(actor, false),
              "(Profile (CurLP 7)\n"
              "\t\t\t((Profile (CurLP 2)(maxLP 1)(dodge 1))))");
}

TEST(ProfileRecordTest, FullFormWritesEveryNonZeroFieldInOrder) {
    DrovaObj object("None", -1);
    FillProfile(object, 1);
    object.diceArmor = 5;  // no record holds the armour die
    object.Qualifier = "Big";
    EXPECT_EQ(Written(object, true),
              "(Profile (CurLP 1)(maxLP 2)(maxRound 3)(armor 4)(vision 5)(attack 6)(damage 7)"
              "(dodge 8)(regen 9)(diceAttack 10)(diceDamage 11)(diceDodge 12)(diceRegen 13)"
              "(Qualifier \"Big\"))");
}

TEST(ProfileRecordTest, FullFormOfLifePointsOnly) {
    struct Case {
        int CurLP, maxLP, armor;
        const char* record;
    };
    // CurLP is written even when it is 0, while maxLP and armor are left out at 0 and written when
    // negative. In each case CurLP or maxLP is above 0, so there is a record to write.
    const Case cases[] = {
        {5, 9, 0, "(Profile (CurLP 5)(maxLP 9))"},
        {-2, 5, -1, "(Profile (CurLP -2)(maxLP 5)(armor -1))"},
        {0, 1, 0, "(Profile (CurLP 0)(maxLP 1))"},
        {3, 0, 0, "(Profile (CurLP 3))"},
    };
    for (const auto& c : cases) {
        DrovaObj object("None", -1);
        object.CurLP = c.CurLP;
        object.maxLP = c.maxLP;
        object.armor = c.armor;
        EXPECT_EQ(Written(object, true), c.record);
    }
}

TEST(ProfileRecordTest, ObjectWithoutLifePointsWritesNothingNotEvenItsContents) {
    DrovaObj container("None", -1);
    container.CurLP = 3;
    container.maxLP = 4;
    // Add returns the stored object, which the container now owns. The reference is still used
    // after the second Add below, so growing the contents must not move the objects themselves.
    DrovaObj& empty = container.Add(std::make_unique<DrovaObj>("None", -1));
    empty.maxLP = -1;
    empty.attack = 5;
    empty.Add(Timed(2, 1));
    container.Add(Timed(1, 0));
    EXPECT_EQ(Written(empty, true), "");
    // Its container keeps its empty frame, between the records of the others.
    const std::string record = Written(container, true);
    EXPECT_EQ(record,
              "(Profile (CurLP 3)(maxLP 4)\n\t\t\t()\n"
              "\t\t\t((Profile (CurLP 1)(maxLP 1))))");

    // ... and comes back as no object at all, so the next record has no frame for it.
    DrovaObj restored("None", -1);
    restored.CurLP = 3;
    restored.Restore(Content(record));
    ASSERT_EQ(restored.Contents().size(), 1U);
    EXPECT_EQ(restored.Contents()[0]->CurLP, 1);
    EXPECT_EQ(Written(restored, true),
              "(Profile (CurLP 3)(maxLP 4)\n\t\t\t((Profile (CurLP 1)(maxLP 1))))");
}

TEST(ProfileRecordTest, NestedContentsAndQualifiersRoundTrip) {
    DrovaObj original("None", -1);
    FillProfile(original, 1);
    // A quote and a backslash would end or change the string in the record unless each gets a
    // backslash before it, which the find below checks.
    original.Qualifier = "The \"Mad\" \\ One";
    DrovaObj& child = original.Add(std::make_unique<DrovaObj>("None", -1));
    FillProfile(child, -20);
    child.maxLP = 7;                           // written although CurLP is negative
    child.Qualifier = "(Profile (CurLP 99))";  // no key inside a string
    // The second Add is called on the object the first one returned, so Timed(1, -1) lies inside
    // Timed(3, 2), not beside it. The child therefore has one object in its contents, and that one
    // has one too.
    child.Add(Timed(3, 2)).Add(Timed(1, -1));
    original.Add(Timed(4, 0));

    const std::string record = Written(original, true);
    EXPECT_NE(record.find("(Qualifier \"The \\\"Mad\\\" \\\\ One\")"), std::string::npos);
    DrovaObj restored("None", -1);
    restored.Restore(Content(record));
    // Writing the restored tree again compares every written field at all depths in one step; the
    // checks after it look at single values that the text alone would not tie to their place.
    EXPECT_EQ(Written(restored, true), record);
    EXPECT_EQ(restored.Qualifier, original.Qualifier);
    ASSERT_EQ(restored.Contents().size(), 2u);
    const DrovaObj& restoredChild = *restored.Contents()[0];
    EXPECT_EQ(restoredChild.Qualifier, child.Qualifier);
    EXPECT_EQ(restoredChild.diceRegen, child.diceRegen);
    ASSERT_EQ(restoredChild.Contents().size(), 1u);
    EXPECT_EQ(restoredChild.Contents()[0]->Contents().size(), 1u);
    EXPECT_EQ(restored.Contents()[1]->CurLP, 4);
    EXPECT_EQ(restored.Contents()[1]->GetDescription(), "None");
}

TEST(ProfileRecordTest, ShortFormRestoresCurLPAndContentsAndKeepsTheRest) {
    DrovaObj actor("Orc", -1);
    actor.CurLP = 7;
    actor.Add(Timed(2, 1));
    DrovaObj restored("Orc", -1);
    // These values stand for what a template has set before the record is read. The short record
    // names CurLP alone, so maxLP and attack must come through untouched.
    restored.maxLP = 12;
    restored.attack = 3;
    restored.Qualifier = "Big";
    restored.Restore(Content(Written(actor, false)));
    EXPECT_EQ(restored.CurLP, 7);
    EXPECT_EQ(restored.maxLP, 12);
    EXPECT_EQ(restored.attack, 3);
    EXPECT_EQ(restored.Qualifier, "");  // an absent qualifier empties it
    ASSERT_EQ(restored.Contents().size(), 1u);
    EXPECT_EQ(Written(*restored.Contents()[0], true), "(Profile (CurLP 2)(maxLP 1)(dodge 1))");
}

TEST(ProfileRecordTest, RestoreWithoutMaxLPMakesATimedObject) {
    DrovaObj object("None", -1);
    object.Restore("(CurLP 3)(dodge 1)");
    EXPECT_EQ(object.CurLP, 3);
    EXPECT_EQ(object.dodge, 1);
    EXPECT_EQ(object.maxLP, 1);
    EXPECT_TRUE(object.Contents().empty());
}

TEST(ProfileRecordTest, RestoreAppendsToTheContentsPresent) {
    DrovaObj object("None", -1);
    object.Add(Timed(5, 0));
    // The text is the content of a Profile list without its outer frame: the object's own fields,
    // then one frame for each object inside. Restoring does not clear what is there, so a second
    // call would add the contents again.
    object.Restore("(CurLP 1)\n\t\t\t((Profile (CurLP 2)(maxLP 1)))");
    ASSERT_EQ(object.Contents().size(), 2u);
    EXPECT_EQ(object.Contents()[0]->CurLP, 5);
    EXPECT_EQ(object.Contents()[1]->CurLP, 2);
}

TEST(ProfileRecordTest, RestoreFindsRecordsAnywhereAndStopsAtAnEmptyOne) {
    DrovaObj object("None", -1);
    // The 9 is in a comment that runs to the end of the line and the 8 is in a string, so neither
    // is a record. The 2 is found although it sits inside Wrap. The empty Profile then ends the
    // search, so the 3 is not reached and two objects remain.
    object.Restore(
        "(CurLP 5) ; a comment (Profile (CurLP 9))\n"
        "(Profile (CurLP 1)(maxLP 1)) (Wrap (Profile (CurLP 2)(maxLP 1))) \"(Profile (CurLP 8))\""
        "(Profile) (Profile (CurLP 3)(maxLP 1))");
    ASSERT_EQ(object.Contents().size(), 2u);
    EXPECT_EQ(object.Contents()[0]->CurLP, 1);
    EXPECT_EQ(object.Contents()[1]->CurLP, 2);
    EXPECT_EQ(object.CurLP, 5);
}

TEST(TemplateReaderTest, TakesTheProfileKeysOutOfTheText) {
    std::string text =
        "(Description \"An orc\")(Vision 3)(Attack 2 (Dice 6))(Damage 1 (Dice 4))(Dodging 5)"
        "(Regenate 1 (Dice 3))(LifePoints 12)(Qualifier \"Big\")(Attack 9 (Dice 9))";
    DrovaObj object("None", -1);
    object.armor = 2;  // not a template key
    // The call changes the text it is given: a list it has read is cut out. Dodging has no Dice
    // list, so diceDodge becomes 0, and LifePoints sets both maxLP and CurLP.
    object.InitFromTemplate(text);
    EXPECT_EQ(object.vision, 3);
    EXPECT_EQ(object.attack, 2);
    EXPECT_EQ(object.diceAttack, 6);
    EXPECT_EQ(object.damage, 1);
    EXPECT_EQ(object.diceDamage, 4);
    EXPECT_EQ(object.dodge, 5);
    EXPECT_EQ(object.diceDodge, 0);
    EXPECT_EQ(object.regen, 1);
    EXPECT_EQ(object.diceRegen, 3);
    EXPECT_EQ(object.maxLP, 12);
    EXPECT_EQ(object.CurLP, 12);
    EXPECT_EQ(object.Qualifier, "Big");
    EXPECT_EQ(object.armor, 2);
    // Only the first of each key is taken; the rest stays for the caller.
    EXPECT_EQ(Scheme::FindCrdOf(text, "Attack"), "9 (Dice 9)");
    EXPECT_EQ(Scheme::FindCrdOf(text, "Description"), "\"An orc\"");
    EXPECT_EQ(Scheme::FindCrdOf(text, "Vision"), "");
    EXPECT_EQ(Scheme::FindCrdOf(text, "LifePoints"), "");
}

TEST(TemplateReaderTest, AbsentKeysGiveZeroAndNoLifePointsKeepCurLP) {
    DrovaObj object("None", -1);
    // The old values differ from the expected ones to show that absent keys overwrite them, for
    // example attack from 9 to 0. Without LifePoints maxLP drops from 20 to 1 but CurLP keeps its
    // 4, so CurLP may then be above maxLP.
    object.vision = 2;
    object.attack = 9;
    object.diceAttack = 6;
    object.maxLP = 20;
    object.CurLP = 4;
    object.Qualifier = "Old";
    std::string text = "(Damage 2)";
    object.InitFromTemplate(text);
    EXPECT_EQ(object.vision, 0);
    EXPECT_EQ(object.attack, 0);
    EXPECT_EQ(object.diceAttack, 0);
    EXPECT_EQ(object.damage, 2);
    EXPECT_EQ(object.Qualifier, "");
    EXPECT_EQ(object.maxLP, 1);
    EXPECT_EQ(object.CurLP, 4);
    EXPECT_EQ(Scheme::strip(text), "");
}

}  // namespace
