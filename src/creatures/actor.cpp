// Actor, Player and Bot: construction from a template, the three turn passes, moving and damage.
#include "creatures/actor.h"

#include <memory>
#include <utility>

#include "core/lifetime.h"
#include "utils/scheme.h"
#include "world/area.h"
#include "world/die.h"

namespace {

// Keys of an actor template read by the actor itself; the profile keys are read by DrovaObj.
const std::string kDescriptionKey = "Description";
const std::string kMovementKey = "Movement";
const std::string kActionCreditKey = "ActionCredit";
const std::string kTemplateKey = "Template";
// Contained objects read from templates carry this description.
const std::string kContainedDescription = "None";
// Regeneration and running effects count only their three-sided dice.
constexpr int kEffectDie = 3;

std::string TakeDescription(std::string& templateText) {
    return Scheme::GetStr(Scheme::XtractCrdOf(templateText, kDescriptionKey), "");
}

// Takes every list headed by key out of text; value becomes the leading number of each in turn
// (0 for a list without one), so the last list counts. Without such a list value is kept.
void TakeEveryNumber(std::string& text, const std::string& key, int& value) {
    for (;;) {
        const std::size_t before = text.size();
        std::string content = Scheme::XtractCrdOf(text, key);
        if (text.size() == before) {
            return;
        }
        value = Scheme::GetInt(content, 0);
    }
}

}  // namespace

Actor::Actor(std::string& templateText, int id, std::string templateName)
    : DrovaObj(TakeDescription(templateText), id),
      templateName(std::move(templateName)),
      venom(kContainedDescription, -1),
      bm(kContainedDescription, -1) {
    Actor::InitFromTemplate(templateText);
}

Actor::~Actor() = default;

bool Actor::IsWithin(const SightBox& box) const {
    // The cheap cell test first: the life points are a sum over the whole object tree.
    return DrovaObj::IsWithin(box) && CurLifePoints() >= 1;
}

void Actor::InitFromTemplate(std::string& text) {
    TakeEveryNumber(text, kMovementKey, Movement);
    TakeEveryNumber(text, kActionCreditKey, ActionCredit);
    DrovaObj::InitFromTemplate(text);
    AddItemTemplates(text);
    AddFurtherProfiles(text);
}

void Actor::AddItemTemplates(std::string& text) {
    for (;;) {
        const std::size_t before = text.size();
        std::string content = Scheme::XtractCrdOf(text, kTemplateKey);
        if (text.size() == before) {
            return;
        }
        // Only the profile keys of an item template count; its own Template lists are not
        // followed, as a DrovaObj reads none.
        std::string itemText = GetItemTemplate(Scheme::GetId(content));
        auto item = std::make_unique<DrovaObj>(kContainedDescription, -1);
        item->InitFromTemplate(itemText);
        Add(std::move(item));
    }
}

void Actor::AddFurtherProfiles(std::string& text) {
    // A pass that takes nothing out (leftover text without profile keys) ends the reading, and
    // its empty object is dropped.
    while (!Scheme::strip(text).empty()) {
        const std::size_t before = text.size();
        auto object = std::make_unique<DrovaObj>(kContainedDescription, -1);
        object->InitFromTemplate(text);
        if (text.size() == before) {
            return;
        }
        Add(std::move(object));
    }
}

void Actor::BeginTurn() {
    venom.BeginTurn();
    DrovaObj::BeginTurn();
    actionPoints = CurLifePoints() >= 1 ? ActionCredit : 0;
}

void Actor::PlayTurn() {
    while (Act(actionPoints)) {
    }
    venom.PlayTurn();
    DrovaObj::PlayTurn();
}

void Actor::EndTurn() {
    // The count is of three-sided regeneration dice, the roll with the actor's own die.
    int heal = RollTableDie(GetDiceRegen(), RegenFor(kEffectDie)) + bm.RegenFor(kEffectDie);
    ChangeLifePoints(heal);
    int armourAndEffects = bm.ArmorFor(0) - venom.DamageFor(kEffectDie) + ArmorFor(0);
    ChangeLifePoints(armourAndEffects);
    venom.EndTurn();
    DrovaObj::EndTurn();
}

void Actor::Clear() {
    DrovaObj::Clear();
    venom.Clear();
    bm.Clear();
    eventLog.clear();
}

bool Actor::Act(int& /*points*/) {
    return false;
}

bool Actor::TakeDamage(int damage) {
    int change = bm.ArmorFor(0) - damage + ArmorFor(0);
    ChangeLifePoints(change);
    return CurLifePoints() < 1;
}

bool Actor::TryMove(int x, int y, int z) {
    if (actionPoints < Movement) {
        return false;
    }
    // Compared before MoveTo clamps: a step off the grid is paid even if it lands in place.
    if (location != nullptr && location->X == x && location->Y == y && location->Z == z) {
        return false;
    }
    actionPoints -= Movement;
    MoveTo(x, y, z);
    return true;
}

std::string Actor::GetIDStr() const {
    std::string text = QualifierText() + templateName;
    return Scheme::strip(text);
}

std::string Actor::GetLabel() const {
    return GetIDStr() + " (" + std::to_string(id) + ")";
}

Player::Player(std::string templateName, std::string& templateText, int id)
    : Actor(templateText, id, std::move(templateName)) {}

Bot::Bot(std::string templateName, std::string templateText, int id)
    : Actor(templateText, id, std::move(templateName)) {}

Bot::~Bot() {
    sightMap.clear();
}
