// DrovaObj: profile totals over the object tree, dice rolls, life points and the turn passes.
#include "creatures/drova_obj.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "core/lifetime.h"
#include "utils/saturate.h"
#include "utils/scheme.h"
#include "world/die.h"

namespace {

constexpr const char* kBonusMalusDescription = "Bonus-Malus";

// Combat makes many bonus-malus objects: they share one text.
const SharedText& BonusMalusDescription() {
    static const SharedText text(kBonusMalusDescription);
    return text;
}

// Every value of an object's profile.
constexpr int DrovaObj::*kValueFields[] = {
    &DrovaObj::vision,    &DrovaObj::attack,     &DrovaObj::damage,     &DrovaObj::dodge,
    &DrovaObj::regen,     &DrovaObj::diceAttack, &DrovaObj::diceDamage, &DrovaObj::diceDodge,
    &DrovaObj::diceRegen, &DrovaObj::diceArmor,  &DrovaObj::armor,      &DrovaObj::maxLP,
    &DrovaObj::CurLP,     &DrovaObj::maxRound,
};

// The own value of object plus the totals of everything it contains.
template <typename OwnValue, typename ChildTotal>
int TreeTotal(const DrovaObj& object, OwnValue own, ChildTotal child) {
    std::int64_t sum = own(object);
    const ObjectList& held = object.Contents();
    for (std::size_t i = 0; i < held.size(); ++i) {
        sum += std::int64_t{child(*held[i])} * static_cast<std::int64_t>(held.TimesOf(i));
    }
    return ClampToInt(sum);
}

// The flat total plus one roll of each die of the table for its total.
template <typename TotalFor>
int RollTotals(TotalFor totalFor) {
    std::int64_t sum = totalFor(0);
    for (const auto& [sides, die] : diceTable) {
        sum += die->Roll(totalFor(sides));
    }
    return ClampToInt(sum);
}

// The totals a roll needs, for die 0 and for each die of diceTable in its order, summed in one
// walk of the tree: each subtree's sums are brought back into int range as TreeTotal does, so
// they equal AttackFor (and the others) of each die.
constexpr std::size_t kMostRollSlots = 16;
struct RollSums {
    std::array<int, kMostRollSlots> slot{};
};

// The dice of diceTable in its order, taken once for a roll; slot 0 stands for die 0.
struct RollDice {
    std::size_t slots = 1;
    std::array<int, kMostRollSlots> sides{};
    std::array<Die*, kMostRollSlots> dice{};

    // The slot of a die, or kMostRollSlots for one the table does not hold.
    std::size_t SlotOf(int die) const {
        if (die == 0) {
            return 0;
        }
        for (std::size_t slot = 1; slot < slots; ++slot) {
            if (sides[slot] == die) {
                return slot;
            }
        }
        return kMostRollSlots;
    }
};

template <typename OwnDie, typename OwnValue>
RollSums TreeRollSums(const DrovaObj& object, const RollDice& table, OwnDie ownDie,
                      OwnValue ownValue) {
    std::array<std::int64_t, kMostRollSlots> sum{};
    const std::size_t own = table.SlotOf(ownDie(object));
    if (own < table.slots) {
        sum[own] = ownValue(object);
    }
    const ObjectList& held = object.Contents();
    for (std::size_t held_i = 0; held_i < held.size(); ++held_i) {
        const RollSums child = TreeRollSums(*held[held_i], table, ownDie, ownValue);
        const auto times = static_cast<std::int64_t>(held.TimesOf(held_i));
        for (std::size_t i = 0; i < table.slots; ++i) {
            sum[i] += std::int64_t{child.slot[i]} * times;
        }
    }
    RollSums sums;
    for (std::size_t i = 0; i < table.slots; ++i) {
        sums.slot[i] = ClampToInt(sum[i]);
    }
    return sums;
}

// RollTotals of the sums of one walk; the same dice are thrown in the same order. A table too
// large for the slots and one with a die of 0 sides take the straightforward RollTotals.
template <typename OwnDie, typename OwnValue, typename TotalFor>
int RollTreeTotals(const DrovaObj& object, OwnDie ownDie, OwnValue ownValue, TotalFor totalFor) {
    if (diceTable.size() + 1 > kMostRollSlots || diceTable.count(0) != 0) {
        return RollTotals(totalFor);
    }
    RollDice table;
    for (const auto& [sides, die] : diceTable) {
        table.sides[table.slots] = sides;
        table.dice[table.slots] = die.get();
        ++table.slots;
    }
    const RollSums sums = TreeRollSums(object, table, ownDie, ownValue);
    std::int64_t sum = sums.slot[0];
    for (std::size_t slot = 1; slot < table.slots; ++slot) {
        sum += table.dice[slot]->Roll(sums.slot[slot]);
    }
    return ClampToInt(sum);
}

}  // namespace

DrovaObj::DrovaObj(SharedText description, int id) : TObject(std::move(description), id) {}

const SharedText& DrovaObj::ContainedDescription() {
    static const SharedText text(kContainedDescription);
    return text;
}

DrovaObj::DrovaObj(int CurLP, int dodge, int armor, int attack, int damage, int regen, int vision)
    : TObject(BonusMalusDescription(), -1),
      vision(vision),
      attack(attack),
      damage(damage),
      dodge(dodge),
      regen(regen),
      armor(armor),
      CurLP(CurLP) {}

DrovaObj::~DrovaObj() = default;

int DrovaObj::TotalVision() const {
    return TreeTotal(
        *this, [](const DrovaObj& o) { return o.vision; },
        [](const DrovaObj& o) { return o.TotalVision(); });
}

int DrovaObj::AttackFor(int die) const {
    return TreeTotal(
        *this, [die](const DrovaObj& o) { return o.GetDiceAttack() == die ? o.attack : 0; },
        [die](const DrovaObj& o) { return o.AttackFor(die); });
}

int DrovaObj::DodgeFor(int die) const {
    return TreeTotal(
        *this, [die](const DrovaObj& o) { return o.GetDiceDodge() == die ? o.dodge : 0; },
        [die](const DrovaObj& o) { return o.DodgeFor(die); });
}

int DrovaObj::DamageFor(int die) const {
    return TreeTotal(
        *this, [die](const DrovaObj& o) { return o.GetDiceDamage() == die ? o.damage : 0; },
        [die](const DrovaObj& o) { return o.DamageFor(die); });
}

int DrovaObj::RegenFor(int die) const {
    return TreeTotal(
        *this, [die](const DrovaObj& o) { return o.GetDiceRegen() == die ? o.regen : 0; },
        [die](const DrovaObj& o) { return o.RegenFor(die); });
}

int DrovaObj::ArmorFor(int die) const {
    return TreeTotal(
        *this, [die](const DrovaObj& o) { return o.GetDiceArmor() == die ? o.armor : 0; },
        [die](const DrovaObj& o) { return o.ArmorFor(die); });
}

int DrovaObj::CurLifePoints() const {
    return TreeTotal(
        *this, [](const DrovaObj& o) { return o.CurLP; },
        [](const DrovaObj& o) { return o.CurLifePoints(); });
}

int DrovaObj::LifePoints() const {
    return TreeTotal(
        *this, [](const DrovaObj& o) { return o.maxLP >= 2 ? o.maxLP : 0; },
        [](const DrovaObj& o) { return o.LifePoints(); });
}

std::string DrovaObj::QualifierText() const {
    std::string text;
    AppendQualifierText(text);
    return text;
}

void DrovaObj::AppendQualifierText(std::string& out) const {
    AppendLivingQualifiers(out);
}

int DrovaObj::AppendLivingQualifiers(std::string& out) const {
    // The contents' texts, last first, each followed by a blank, then the own qualifier; the
    // whole stripped, or dropped again when the object's life points (summed on the way as
    // CurLifePoints sums them) are gone.
    const std::size_t begin = out.size();
    std::int64_t lifePoints = CurLP;
    for (auto inner = contents.rbegin(); inner != contents.rend(); ++inner) {
        const std::size_t before = out.size();
        const int living = (*inner)->AppendLivingQualifiers(out);
        // Only the last object repeats, and a repeated object carries no qualifier.
        const std::size_t times = inner == contents.rbegin() ? 1 + contents.Repeats() : 1;
        lifePoints += std::int64_t{living} * static_cast<std::int64_t>(times);
        if (out.size() != before) {
            out += ' ';
        }
    }
    const int total = ClampToInt(lifePoints);
    if (total <= 0) {
        out.erase(begin);
        return total;
    }
    out += Qualifier;
    Scheme::strip(out, begin);
    return total;
}

int DrovaObj::ChangeLifePoints(int& delta) {
    if (maxLP >= 2) {
        const std::int64_t changed = std::int64_t{CurLP} + delta;
        if (changed > maxLP) {
            delta = ClampToInt(changed - maxLP);
        } else if (changed < 0) {
            delta = ClampToInt(changed);
        } else {
            delta = 0;
        }
        CurLP = static_cast<int>(std::clamp<std::int64_t>(changed, 0, maxLP));
    }
    if (delta != 0) {
        // The repeats of the last object pass delta on whole, as a repeated object does.
        for (const auto& object : contents) {
            object->ChangeLifePoints(delta);
        }
    }
    return delta;
}

int DrovaObj::RollAttack() const {
    return RollTreeTotals(
        *this, [](const DrovaObj& o) { return o.GetDiceAttack(); },
        [](const DrovaObj& o) { return o.attack; }, [this](int die) { return AttackFor(die); });
}

int DrovaObj::RollDamage() const {
    return RollTreeTotals(
        *this, [](const DrovaObj& o) { return o.GetDiceDamage(); },
        [](const DrovaObj& o) { return o.damage; }, [this](int die) { return DamageFor(die); });
}

int DrovaObj::RollDodge() const {
    return RollTreeTotals(
        *this, [](const DrovaObj& o) { return o.GetDiceDodge(); },
        [](const DrovaObj& o) { return o.dodge; }, [this](int die) { return DodgeFor(die); });
}

void DrovaObj::BeginTurn() {
    for (const auto& object : contents) {
        object->BeginTurn();
    }
    if (maxLP == 1 && CurLifePoints() >= 1 && CurLP > std::numeric_limits<int>::min()) {
        --CurLP;
    }
}

void DrovaObj::PlayTurn() {
    for (const auto& object : contents) {
        object->PlayTurn();
    }
}

void DrovaObj::EndTurn() {
    contents.EraseIf([](const std::unique_ptr<DrovaObj>& object) {
        return object->maxLP == 1 && object->CurLP < 1;
    });
    for (const auto& object : contents) {
        object->EndTurn();
    }
}

void DrovaObj::Clear() {
    for (const auto& object : contents) {
        object->Clear();
    }
    contents.clear();
}

DrovaObj& DrovaObj::Add(std::unique_ptr<DrovaObj> object) {
    MakeRepeatsObjects();
    contents.push_back(std::move(object));
    return *contents.back();
}

void DrovaObj::AddOrRepeat(std::unique_ptr<DrovaObj> object) {
    if (!contents.empty() && contents.back()->Repeatable(*object)) {
        contents.AddRepeat();
        return;
    }
    Add(std::move(object));
}

void DrovaObj::AddBonusMalus(int CurLP, int dodge, int armor, int attack, int damage, int regen,
                             int vision) {
    if (!contents.empty()) {
        // Alike when it holds what the bonus-malus constructor gives: these values, every other
        // value and every die 0, the description of bonus-malus objects.
        const DrovaObj& last = *contents.back();
        const bool alike = last.description == BonusMalusDescription() && last.CurLP == CurLP &&
                           last.dodge == dodge && last.armor == armor && last.attack == attack &&
                           last.damage == damage && last.regen == regen && last.vision == vision &&
                           last.maxLP == 0 && last.maxRound == 0 && last.GetDiceAttack() == 0 &&
                           last.GetDiceDodge() == 0 && last.GetDiceDamage() == 0 &&
                           last.GetDiceRegen() == 0 && last.GetDiceArmor() == 0 &&
                           last.Qualifier.empty() && last.location == nullptr &&
                           last.contents.empty();
        if (alike) {
            TakeFreshId();
            contents.AddRepeat();
            return;
        }
    }
    Add(std::make_unique<DrovaObj>(CurLP, dodge, armor, attack, damage, regen, vision));
}

bool DrovaObj::Repeatable(const DrovaObj& other) const {
    const bool valuesAlike =
        std::all_of(std::begin(kValueFields), std::end(kValueFields),
                    [&](int DrovaObj::*field) { return this->*field == other.*field; });
    return valuesAlike && maxLP < 2 && contents.empty() && other.contents.empty() &&
           Qualifier.empty() && other.Qualifier.empty() && location == other.location &&
           description == other.description && GetDiceAttack() == other.GetDiceAttack() &&
           GetDiceDodge() == other.GetDiceDodge() && GetDiceDamage() == other.GetDiceDamage() &&
           GetDiceRegen() == other.GetDiceRegen() && GetDiceArmor() == other.GetDiceArmor();
}

void DrovaObj::MakeRepeatsObjects() {
    const std::size_t repeats = contents.Repeats();
    if (repeats == 0) {
        return;
    }
    contents.DropRepeats();
    // The copies carry the last object's ID: repeats never had IDs of their own in the
    // registry, and taking the same ID again leaves the registry and the ID counter as they are.
    const DrovaObj& last = *contents.back();
    for (std::size_t i = 0; i < repeats; ++i) {
        auto copy = std::make_unique<DrovaObj>(last.description, last.id);
        for (int DrovaObj::*field : kValueFields) {
            copy.get()->*field = last.*field;
        }
        copy->location = last.location;
        contents.push_back(std::move(copy));
    }
}
