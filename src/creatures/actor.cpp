// Actor, Player and Bot: construction from a template, the three turn passes, moving and damage.
#include "creatures/actor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "core/lifetime.h"
#include "creatures/actor_list.h"
#include "creatures/log_book.h"
#include "utils/saturate.h"
#include "utils/scheme.h"
#include "world/area.h"
#include "world/die.h"

namespace {

// Keys of an actor template read by the actor itself; the profile keys are read by DrovaObj.
const std::string kDescriptionKey = "Description";
const std::string kMovementKey = "Movement";
const std::string kActionCreditKey = "ActionCredit";
const std::string kTemplateKey = "Template";
// Regeneration and running effects count only their three-sided dice.
constexpr int kEffectDie = 3;

std::string TakeDescription(std::string& templateText) {
    return Scheme::GetStr(Scheme::XtractCrdOf(templateText, kDescriptionKey), "");
}

// Takes every list headed by key out of text: the leading number of the last one (0 for a list
// without one), nothing without such a list.
std::optional<int> TakeEveryNumber(std::string& text, const std::string& key) {
    std::optional<int> value;
    for (;;) {
        const std::size_t before = text.size();
        std::string content = Scheme::XtractCrdOf(text, key);
        if (text.size() == before) {
            return value;
        }
        value = Scheme::GetInt(content, 0);
    }
}

}  // namespace

Actor::Actor(std::string& templateText, int id, const std::string& templateName,
             const ItemTemplates& items)
    : DrovaObj(TakeDescription(templateText), id),
      venom(ContainedDescription(), -1),
      bm(ContainedDescription(), -1),
      templateName(templateName) {
    InitFrom(ReadActorTemplate(templateText, items));
}

Actor::Actor(const CreatureTemplate& made, int id, const std::string& templateName)
    : DrovaObj(made.description, id),
      venom(ContainedDescription(), -1),
      bm(ContainedDescription(), -1),
      templateName(made.name == templateName ? made.name : SharedText(templateName)) {
    InitFrom(made.keys);
}

Actor::~Actor() = default;

void Actor::SetLocation(TArea* cell) {
    SetSettled(false);  // its idle decisions depend on the cell
    TArea* const from = location;
    DrovaObj::SetLocation(cell);
    if (list != nullptr) {
        list->Moved(*this, from);
    }
}

void Actor::SetSettled(bool now) {
    if (settled != now) {
        CatchUpTraining();
        trainingFrom = 0;
        settled = now;
        // What the turn did not visit the actor for becomes entries of its own.
        eventLog.CloseIdleRun();
        if (list != nullptr) {
            list->MarkSettled(listOrder, now);
        }
    }
}

void Actor::CountTrainingFrom(std::uint32_t turn) {
    CatchUpTraining();
    // Only a bot in a cell decides, and so trains.
    if (settled && CanTrain() && location != nullptr && eventLog.Book() != nullptr) {
        trainingFrom = turn;
        trainingAt = listOrder;
    }
}

void Actor::CatchUpTraining() {
    if (trainingFrom == 0) {
        return;
    }
    const LogBook* book = eventLog.Book();
    const std::uint32_t passed = book != nullptr ? book->dates.LastTurnPassed(trainingAt) : 0;
    for (; trainingFrom <= passed && CanTrain(); ++trainingFrom) {
        Train();
    }
    if (!CanTrain()) {
        trainingFrom = 0;
    }
}

int Actor::TrainInDecision() {
    // The decision trains for its own turn: the count goes on from the next one.
    CatchUpTraining();
    if (trainingFrom != 0) {
        trainingFrom = eventLog.Book()->dates.Turn() + 1;
    }
    return Train();
}

const Experience& Actor::Experienced() {
    CatchUpTraining();
    return *this;
}

void Actor::NoteLifeChange() {
    if (list != nullptr && resting && CurLifePoints() >= 1) {
        list->Wake(*this);
    }
}

bool Actor::IsWithin(const SightBox& box) const {
    // The cheap cell test first: the life points are a sum over the whole object tree.
    return DrovaObj::IsWithin(box) && CurLifePoints() >= 1;
}

void Actor::InitFromTemplate(std::string& text) {
    InitFrom(ReadActorTemplate(text, {}));
}

void Actor::InitFrom(const ActorTemplate& keys) {
    Movement = keys.movement.value_or(Movement);
    ActionCredit = keys.actionCredit.value_or(ActionCredit);
    DrovaObj::InitFrom(keys.own);
    for (const ProfileTemplate& item : keys.contents) {
        auto object = std::make_unique<DrovaObj>(ContainedDescription(), -1);
        object->InitFrom(item);
        Add(std::move(object));
    }
    if (keys.dropsLastObject) {
        DrovaObj dropped(ContainedDescription(), -1);  // made and dropped, as its ID was taken
    }
    TreeChanged();
}

ActorTemplate ReadActorTemplate(std::string& text, const ItemTemplates& items) {
    ActorTemplate keys;
    keys.movement = TakeEveryNumber(text, kMovementKey);
    keys.actionCredit = TakeEveryNumber(text, kActionCreditKey);
    keys.own = ReadProfileTemplate(text);
    // One contained object per (Template name) list. Only the profile keys of an item template
    // count; its own Template lists are not followed, as a DrovaObj reads none.
    for (;;) {
        const std::size_t before = text.size();
        std::string content = Scheme::XtractCrdOf(text, kTemplateKey);
        if (text.size() == before) {
            break;
        }
        std::string itemText = items ? items(Scheme::GetId(content)) : std::string();
        keys.contents.push_back(ReadProfileTemplate(itemText));
    }
    // Then one per further set of profile keys. A pass that takes nothing out (leftover text
    // without profile keys) ends the reading, and its empty object is dropped.
    while (!Scheme::strip(text).empty()) {
        const std::size_t before = text.size();
        ProfileTemplate further = ReadProfileTemplate(text);
        if (text.size() == before) {
            keys.dropsLastObject = true;
            break;
        }
        keys.contents.push_back(std::move(further));
    }
    return keys;
}

CreatureTemplate ReadCreatureTemplate(std::string text, const ItemTemplates& items) {
    CreatureTemplate made;
    made.description = TakeDescription(text);
    made.keys = ReadActorTemplate(text, items);
    return made;
}

bool Actor::VenomCountsDown() const {
    return venom.maxLP == 1 || !venom.Contents().empty();
}

void Actor::BeginTurn() {
    // Only timed objects count down: without any, the walks of venom and of the tree would
    // change nothing, and the kept life points stay true.
    if (VenomCountsDown()) {
        venom.BeginTurn();
    }
    if (maxLP == 1 || Totals().timedContents) {
        DrovaObj::BeginTurn();
        LifeChanged();
    }
    actionPoints = CurLifePoints() >= 1 ? ActionCredit : 0;
}

void Actor::PlayTurn() {
    while (Act(actionPoints)) {
    }
    // The objects an actor holds (its own, venom's, bm's) are plain objects, made only as
    // DrovaObj: their play pass does nothing, so it is not walked for every actor every turn.
}

void Actor::EndTurn() {
    // The count is of three-sided regeneration dice, the roll with the actor's own die.
    const int healDice = Totals().regen;
    const BonusMalusTotals bmNow = BmTotals();
    const int bmHeal = bmNow.regen;
    int heal = RollTableDie(GetDiceRegen(), healDice) + bmHeal;
    ChangeLifePoints(heal);
    const int effects = bmNow.armour - venom.DamageFor(kEffectDie) + Totals().armour;
    int armourAndEffects = effects;
    ChangeLifePoints(armourAndEffects);
    // The pass removes expired timed objects and passes itself on; without any timed object it
    // changes nothing.
    if (!venom.Contents().empty()) {
        venom.EndTurn();
    }
    if (Totals().timedContents) {
        DrovaObj::EndTurn();
        TreeChanged();  // worn-off objects removed
    }
    NoteLifeChange();
    SetSettled(PassesChangeNothing(healDice, bmHeal, effects));
}

bool Actor::TrainingCounted() const {
    return !CanTrain() || (location != nullptr && eventLog.Book() != nullptr);
}

bool Actor::PassesChangeNothing(int healDice, int heal, int effects) const {
    // BeginTurn counts down nothing, the decision with no action points does not move (and trains
    // only as its turns are counted), and EndTurn rolls no die, changes no life points and removes
    // nothing.
    const bool lifePointsAsTheyStay = maxLP < 2 || (CurLP >= 0 && CurLP <= maxLP);
    return GetType() == kBotType && healDice < 1 && heal == 0 && effects == 0 && Movement > 0 &&
           lifePointsAsTheyStay && venom.Contents().empty() &&
           !(venom.maxLP == 1 && venom.CurLP >= 1) && TrainingCounted() &&
           !Totals().timedContents && CurLifePoints() < 1;
}

Actor::BonusMalusTotals Actor::BmTotals() const {
    const ObjectList& held = bm.Contents();
    const std::size_t objects = held.size();
    if (bmTotals.count == objects && !bmTotals.repeatAdded) {
        return bmTotals;  // nothing added since
    }
    const std::size_t repeats = held.Repeats();
    // Summed on only while the objects summed in stand as they were: the same last object with
    // at least as many repeats, or further objects behind a last one that had none.
    const bool grown = bmTotals.count == objects
                           ? bmTotals.repeats <= repeats
                           : bmTotals.count < objects && bmTotals.repeats == 0;
    if (!grown) {
        // Summed from the start: bm's own values, then each object's total, as the walks sum.
        bmTotals = {.count = 0,
                    .armourSum = bm.GetDiceArmor() == 0 ? bm.armor : 0,
                    .regenSum = bm.GetDiceRegen() == kEffectDie ? bm.regen : 0};
    }
    for (std::size_t i = bmTotals.count; i < objects; ++i) {
        bmTotals.armourSum += held[i]->ArmorFor(0);
        bmTotals.regenSum += held[i]->RegenFor(kEffectDie);
    }
    if (objects != 0 && repeats != bmTotals.repeats) {
        const auto added = static_cast<std::int64_t>(repeats - bmTotals.repeats);
        bmTotals.armourSum += std::int64_t{held.back()->ArmorFor(0)} * added;
        bmTotals.regenSum += std::int64_t{held.back()->RegenFor(kEffectDie)} * added;
    }
    bmTotals.count = objects;
    bmTotals.repeats = repeats;
    bmTotals.repeatAdded = false;
    bmTotals.armour = ClampToInt(bmTotals.armourSum);
    bmTotals.regen = ClampToInt(bmTotals.regenSum);
    return bmTotals;
}

void Actor::Clear() {
    SetSettled(false);
    bmTotals = {};
    DrovaObj::Clear();
    TreeChanged();
    venom.Clear();
    bm.Clear();
    eventLog.clear();
}

const TreeTotals& Actor::Totals() const {
    if (!totalsKept) {
        totals = TreeTotals::Of(*this);
        totalsKept = lifeKept = true;
    } else if (!lifeKept) {
        totals.curLP = DrovaObj::CurLifePoints();
        lifeKept = true;
    }
    return totals;
}

int Actor::ChangeLifePoints(int& delta) {
    const int left = DrovaObj::ChangeLifePoints(delta);
    LifeChanged();
    return left;
}

DrovaObj& Actor::Add(std::unique_ptr<DrovaObj> object) {
    TreeChanged();
    return DrovaObj::Add(std::move(object));
}

int Actor::RollAttack() const {
    return RollFromTotals(Totals().attack);
}

int Actor::RollDamage() const {
    return RollFromTotals(Totals().damage);
}

int Actor::RollDodge() const {
    return RollFromTotals(Totals().dodge);
}

bool Actor::Act(int& /*points*/) {
    return false;
}

bool Actor::TakeDamage(int damage) {
    SetSettled(false);
    int change = BmTotals().armour - damage + Totals().armour;
    ChangeLifePoints(change);
    NoteLifeChange();
    return CurLifePoints() < 1;
}

bool Actor::TryMove(const Drovanek& world, int x, int y, int z) {
    if (actionPoints < Movement) {
        return false;
    }
    // Compared before MoveTo clamps: a step off the grid is paid even if it lands in place.
    if (location != nullptr && location->X == x && location->Y == y && location->Z == z) {
        return false;
    }
    actionPoints = SaturatingSubtract(actionPoints, Movement);
    MoveTo(world, x, y, z);
    return true;
}

std::string Actor::GetIDStr() const {
    std::string text = QualifierText() + templateName;
    return Scheme::strip(text);
}

std::string Actor::GetLabel() const {
    std::string label;
    AppendLabel(label);
    return label;
}

void Actor::AppendLabel(std::string& out) const {
    const std::size_t begin = out.size();
    AppendQualifierText(out);
    out += templateName;
    Scheme::strip(out, begin);
    out += " (";
    Scheme::AppendInt(out, id);
    out += ')';
}

namespace {

// Whether some object within object's contents carries a qualifier: only then does the label
// depend on more than whether the whole tree lives.
bool ContentsQualified(const DrovaObj& object) {
    for (const auto& inner : object.Contents()) {
        if (!inner->Qualifier.empty() || ContentsQualified(*inner)) {
            return true;
        }
    }
    return false;
}

// Label stored in labels, or latest when that one reads the same.
std::uint32_t StoredLabel(LogLabels& labels, std::uint32_t latest, const std::string& label) {
    return latest != 0 && labels.Text(latest) == label ? latest : labels.Add(label);
}

}  // namespace

void Actor::TreeChanged() {
    totalsKept = lifeKept = false;
    eventLog.KeptOwnerLabels().Forget();  // the label goes with the tree
}

std::uint32_t Actor::LabelRef(LogLabels& labels) const {
    EventLog::OwnerLabels& kept = eventLog.KeptOwnerLabels();
    if (kept.table != &labels || kept.generation != labels.Generation()) {
        kept = {&labels, labels.Generation()};
        kept.followsContents = ContentsQualified(*this);
    }
    std::string& label = labels.Scratch();
    if (kept.followsContents) {
        label.clear();
        AppendLabel(label);
        kept.latest = StoredLabel(labels, kept.latest, label);
        return kept.latest;
    }
    // The own qualifier goes with the life of the whole tree.
    std::uint32_t& ref = CurLifePoints() > 0 ? kept.alive : kept.dead;
    if (ref == 0) {
        label.clear();
        AppendLabel(label);
        ref = labels.Add(label);
    }
    return ref;
}

Player::Player(const std::string& templateName, std::string& templateText, int id,
               const ItemTemplates& items)
    : Actor(templateText, id, templateName, items) {}

Bot::Bot(const std::string& templateName, std::string templateText, int id,
         const ItemTemplates& items)
    : Actor(templateText, id, templateName, items) {}

Player::Player(const std::string& templateName, const CreatureTemplate& made, int id)
    : Actor(made, id, templateName) {}

Bot::Bot(const std::string& templateName, const CreatureTemplate& made, int id)
    : Actor(made, id, templateName) {}
