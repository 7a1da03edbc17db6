// Tests of CreateActor: the two ways of resolving templates, the draws, "UserTemplate", cycles.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_fixture.h"

namespace {

class FactoryTest : public GameFixture {
protected:
    // Loads the templates of bots and player into theGame.
    void Templates(const std::string& bots, const std::string& player = kTestPlayer) {
        folder.WriteConfig("bots.cfg", bots);
        folder.WriteConfig("player.cfg", player);
        // The qualified call runs the Build of Parameters itself, even if the game's class has a
        // Build of its own. It must follow both writes, since it is what loads the new texts.
        theGame.Parameters::Build();
    }
};

TEST_F(FactoryTest, PlayerTemplatesGoInFrontAndBotTemplatesReplaceTheirReference) {
    // Both descriptions hold their own life points and then a reference to (LifePoints 20):
    // the first LifePoints of the resolved text is the actor's own, the other makes an object.
    Templates(R"((Bots (Orc 1))
(Templates (Base (LifePoints 20) (Attack 3)))
(Orc (LifePoints 5) (Template Base)))",
              R"((PlayerType (Hero))
(Templates (Base (LifePoints 20) (Attack 3)))
(Hero (LifePoints 5) (Template Base)))");

    // Type 2 is a player. With Base in front, the resolved text runs LifePoints 20, Attack 3,
    // LifePoints 5: the 20 becomes the hero's own value, and the second LifePoints opens a
    // contained object with 5.
    std::unique_ptr<Actor> hero = theGame.CreateActor(2, "Hero", -1);
    ASSERT_EQ(hero->GetType(), 2);
    EXPECT_EQ(hero->maxLP, 20) << "the template text stands in front";
    EXPECT_EQ(hero->attack, 3);
    ASSERT_EQ(hero->Contents().size(), 1U);
    EXPECT_EQ(hero->Contents()[0]->maxLP, 5);

    // Type 1 is a bot. Base now stands in the place of its reference, giving LifePoints 5,
    // LifePoints 20, Attack 3, so the two life point values change roles compared with the hero.
    std::unique_ptr<Actor> orc = theGame.CreateActor(1, "Orc", -1);
    ASSERT_EQ(orc->GetType(), 1);
    EXPECT_EQ(orc->maxLP, 5) << "the template text stands where its reference stood";
    EXPECT_EQ(orc->attack, 3);
    ASSERT_EQ(orc->Contents().size(), 1U);
    EXPECT_EQ(orc->Contents()[0]->maxLP, 20);
}

TEST_F(FactoryTest, EveryBotGetsItsSpecialTemplateAndOnlyANamelessOneDrawsItsType) {
    // Weights of 0 and 1 fix the outcome of both draws without a seed: Orc and Plain can never be
    // drawn, Goblin and Big must be.
    Templates(R"((Bots (Orc 0) (Goblin 1))
(SpecialTemplates (Plain 0) (Big 1))
(Templates (Big (LifePoints 3) (Qualifier "Big")))
(Orc (LifePoints 12))
(Goblin (LifePoints 6)))");

    std::unique_ptr<Actor> drawn = theGame.CreateActor(1, "", -1);
    EXPECT_EQ(drawn->templateName, "Goblin");
    EXPECT_EQ(drawn->GetIDStr(), "BigGoblin");

    // A given name bypasses the type draw, so Orc is made despite its weight of 0. The ID 77 is
    // taken as given, whereas the -1 used elsewhere leaves the choice of ID to the game.
    std::unique_ptr<Actor> named = theGame.CreateActor(1, "Orc", 77);
    EXPECT_EQ(named->id, 77);
    EXPECT_EQ(named->templateName, "Orc");
    // Orc already has its own LifePoints 12, so the LifePoints 3 of the special template opens a
    // contained object, which then also holds the qualifier "Big".
    ASSERT_EQ(named->Contents().size(), 1U) << "the special template is the last item";
    EXPECT_EQ(named->Contents()[0]->maxLP, 3);
    EXPECT_EQ(named->GetIDStr(), "BigOrc");
}

// A crowd of one kind holds its texts once: the creatures share their template's name,
// description and qualifiers, and their contained objects share "None".
TEST_F(FactoryTest, CreaturesOfOneTemplateShareItsTexts) {
    Templates(R"((Bots (Orc 1))
(SpecialTemplates (Big 1))
(Templates (Big (LifePoints 3) (Qualifier "Big")))
(Orc (Description "An orc of the deep hills") (LifePoints 12) (Qualifier "Grim")))");
    std::unique_ptr<Actor> first = theGame.CreateActor(1, "Orc", -1);
    std::unique_ptr<Actor> second = theGame.CreateActor(1, "Orc", -1);
    EXPECT_TRUE(first->templateName.SharesWith(second->templateName));
    EXPECT_TRUE(first->description.SharesWith(second->description));
    EXPECT_TRUE(first->Qualifier.SharesWith(second->Qualifier));
    ASSERT_EQ(first->Contents().size(), 1U);
    ASSERT_EQ(second->Contents().size(), 1U);
    EXPECT_TRUE(first->Contents()[0]->Qualifier.SharesWith(second->Contents()[0]->Qualifier));
    // Neither the contained object nor the venom is given a description in the templates, so both
    // fall back on the same default text, even across two different creatures.
    EXPECT_TRUE(first->Contents()[0]->description.SharesWith(second->venom.description));
    // The contained object's qualifier comes before the creature's own, and the name follows last:
    // "Big", then "Grim", then "Orc".
    EXPECT_EQ(second->GetIDStr(), "Big GrimOrc");
    EXPECT_EQ(second->GetDescription(), "An orc of the deep hills");
}

TEST_F(FactoryTest, EmptyDrawListsGiveANamelessBotWithoutSpecialTemplate) {
    // There is neither a Bots nor a SpecialTemplates list here, so both draws have nothing to
    // choose from and must still yield a usable creature.
    Templates("(Templates (Big (LifePoints 3)))\n");
    std::unique_ptr<Actor> bot = theGame.CreateActor(1, "", -1);
    EXPECT_EQ(bot->templateName, "");
    EXPECT_EQ(bot->GetDescription(), "");
    EXPECT_EQ(bot->maxLP, 1) << "an empty description";
    EXPECT_TRUE(bot->Contents().empty());
}

// A refers to B and B back to A, so plain expansion would go A, B, A, B without end. Each path
// must stop and still deliver the LifePoints 4 of A and the Attack 2 of B.
TEST_F(FactoryTest, TemplateCyclesEndInBothPaths) {
    Templates(R"((Bots (Orc 1))
(Templates (A (LifePoints 4) (Template B)) (B (Attack 2) (Template A)))
(Orc (Template A)))",
              R"((PlayerType (Hero))
(Templates (A (LifePoints 4) (Template B)) (B (Attack 2) (Template A)))
(Hero (Template A)))");

    std::unique_ptr<Actor> orc = theGame.CreateActor(1, "Orc", -1);
    EXPECT_EQ(orc->maxLP, 4);
    EXPECT_EQ(orc->attack, 2);
    std::unique_ptr<Actor> hero = theGame.CreateActor(2, "Hero", -1);
    EXPECT_EQ(hero->attack, 2) << "B stands in front of A's rest";
    EXPECT_EQ(hero->maxLP, 4);
}

TEST_F(FactoryTest, AnUnknownReferenceResolvesToEmptyTextAndLeavesAnEmptyEntry) {
    Templates("(Bots (Orc 1))\n(Orc (LifePoints 9) (Template Missing))\n");
    std::unique_ptr<Actor> orc = theGame.CreateActor(1, "Orc", -1);
    EXPECT_EQ(orc->maxLP, 9);
    EXPECT_TRUE(orc->Contents().empty());
    // Checked before the test itself asks for "Missing" below, so the entry can only come from
    // resolving Orc's reference.
    ASSERT_EQ(theGame.botTemplates.count("Missing"), 1U);
    EXPECT_EQ(theGame.botTemplates.at("Missing"), "");
    EXPECT_EQ(theGame.GetTemplate("Missing"), "");
}

TEST_F(FactoryTest, ANamelessPlayerReadsUserTemplateAnewCutTo49Characters) {
    const std::string longName(60, 'N');
    const std::string cut(49, 'N');
    Templates(kTestBots,
              "(PlayerType (" + cut + "))\n(" + cut + " (LifePoints 30))\n(Mage (LifePoints 8))\n");

    // The setting holds 60 characters while the template's name has 49. The life points of 30 show
    // that the cut name was really used to find the template, not just stored.
    WriteSettings(longName, 0);
    std::unique_ptr<Actor> first = theGame.CreateActor(2, "", -1);
    EXPECT_EQ(first->templateName, cut);
    EXPECT_EQ(first->maxLP, 30);

    // The settings change without another call of Templates. Mage was loaded with the other player
    // templates, so only the setting has to be read again.
    WriteSettings("Mage", 0);
    EXPECT_EQ(theGame.CreateActor(2, "", -1)->templateName, "Mage") << "read at every call";
    EXPECT_EQ(theGame.CreateActor(2, cut, -1)->templateName, cut) << "a name wins";
}

}  // namespace

namespace {

// An actor as a list of what it is: its values and those of its contents, IDs as offsets from
// its own, so two creatures made one after the other compare equal when they were made alike.
std::string Made(const Actor& actor) {
    std::ostringstream out;
    // Takes the common base type, so one function prints the actor itself as well as the objects
    // it holds. The ID is printed relative to the actor's, the only part that differs between two
    // equal creatures.
    const auto values = [&out, &actor](const DrovaObj& o) {
        out << o.id - actor.id << ' ' << o.description << ' ' << o.vision << ' ' << o.attack << ' '
            << o.damage << ' ' << o.dodge << ' ' << o.regen << ' ' << o.diceAttack << ' '
            << o.diceDamage << ' ' << o.diceDodge << ' ' << o.diceRegen << ' ' << o.armor << ' '
            << o.maxLP << ' ' << o.CurLP << " [" << o.Qualifier << "]\n";
    };
    out << actor.templateName << ' ' << actor.Movement << ' ' << actor.ActionCredit << '\n';
    values(actor);
    values(actor.venom);
    values(actor.bm);
    for (const auto& object : actor.Contents()) {
        values(*object);
    }
    return out.str();
}

// Creatures are made from templates read once per Build and copied: each is made as the
// constructors make it from the resolved text, IDs and the dropped last object included.
TEST_F(FactoryTest, CreaturesAreMadeAsFromTheirResolvedTextWithTheSameIds) {
    // The second LifePoints of Orc opens a contained object. Bare is in the draw list but has no
    // template text, and Stray ends in an item that is no known keyword.
    Templates(R"((Bots (Orc 1) (Bare 1) (Stray 1))
(SpecialTemplates (Big 1))
(Templates (Big (LifePoints 3) (Qualifier "Big") (Attack 1)) (Claws (Attack 2 (Dice 6))))
(Orc (Description "An orc") (Movement 2) (LifePoints 12) (Template Claws) (LifePoints 4))
(Stray (LifePoints 5) (ActionCredit 3) (junk)))");
    for (const int type : {1, 2}) {
        // Every name is tried for both types, so names without a template of that type are
        // compared as well.
        for (const std::string name : {"Orc", "Bare", "Stray", "Hero", "Mage", "Unknown"}) {
            SCOPED_TRACE(std::to_string(type) + " " + name);
            for (int copy = 0; copy < 2; ++copy) {  // read anew, then copied
                std::string text = theGame.TemplateText(type, name);
                // The lambda captures nothing: theGame is a global object, and references left in
                // the text are looked up there.
                const ItemTemplates items = [](const std::string& item) {
                    return theGame.GetTemplate(item);
                };
                std::unique_ptr<Actor> reference;
                if (type == 2) {
                    reference = std::make_unique<Player>(name, text, -1, items);
                } else {
                    // Big is the only special template and has a weight of 1, so each bot made by
                    // CreateActor gets it. The reference adds it by hand at the end of the text; a
                    // player gets none.
                    reference = std::make_unique<Bot>(name, text + "(Template Big)", -1, items);
                }
                // Counts the IDs handed out after the actor's own while it was being made. It has
                // to be taken before CreateActor moves lastObjectId on. Comparing the counts also
                // covers objects that used up an ID but were dropped, which the printed contents
                // cannot show.
                const int idsOfReference = lastObjectId - reference->id;
                std::unique_ptr<Actor> made = theGame.CreateActor(type, name, -1);
                EXPECT_EQ(Made(*made), Made(*reference));
                EXPECT_EQ(lastObjectId - made->id, idsOfReference);
            }
        }
    }
}

}  // namespace
