// DrovaObj: a game object with a profile of fighting values and the objects it contains.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "creatures/object.h"
#include "creatures/object_list.h"
#include "creatures/records.h"

// Each value is a count of dice paired with the number of sides of each die; a die of 0 makes
// the value flat. Every total is taken over the object and everything it contains.
class DrovaObj : public TObject {
public:
    // The description of the objects a creature contains (items, effects, restored profiles).
    static constexpr const char* kContainedDescription = "None";

    DrovaObj(SharedText description, int id);
    // kContainedDescription as a text that every contained object shares.
    static const SharedText& ContainedDescription();
    // A bonus-malus object: description "Bonus-Malus", a fresh ID, every die 0.
    DrovaObj(int CurLP, int dodge, int armor, int attack, int damage, int regen, int vision);
    ~DrovaObj() override;

    virtual int TotalVision() const;
    virtual int AttackFor(int die) const;
    virtual int DodgeFor(int die) const;
    virtual int DamageFor(int die) const;
    virtual int RegenFor(int die) const;
    virtual int ArmorFor(int die) const;
    // The qualifiers of the contents (last first) and then the object's own, blank-separated,
    // stripped; nothing while the object's life points are gone.
    std::string QualifierText() const;
    // The same text appended to out, building no string of its own: the labels of every log
    // entry of a fight are made of it.
    void AppendQualifierText(std::string& out) const;
    virtual int GetDiceAttack() const { return diceAttack; }
    virtual int GetDiceDodge() const { return diceDodge; }
    virtual int GetDiceDamage() const { return diceDamage; }
    virtual int GetDiceRegen() const { return diceRegen; }
    virtual int GetDiceArmor() const { return diceArmor; }
    // The three turn passes: timed objects count down, act, and expired ones are removed.
    virtual void BeginTurn();
    virtual void PlayTurn();
    virtual void EndTurn();
    // Destroys all contained objects.
    virtual void Clear();
    // Reads the content of a Profile record; contained objects are appended.
    virtual void Restore(std::string text);
    // Takes the profile keys of a template out of text.
    virtual void InitFromTemplate(std::string& text);

    // The Profile record appended to out, short form (CurLP and contents) or full form: the one
    // writer of the record.
    void AppendProfile(std::string& out, bool full) const;
    // Restore and InitFromTemplate of what was read from the text.
    void RestoreFrom(const ProfileRecord& record);
    void InitFrom(const ProfileTemplate& keys);

    int CurLifePoints() const;
    int LifePoints() const;
    // Applies a change of life points, passing what the object cannot absorb to its contents in
    // order; delta ends as what nobody absorbed, which is also returned.
    int ChangeLifePoints(int& delta);
    int RollAttack() const;
    int RollDamage() const;
    int RollDodge() const;

    // Takes ownership of a contained object, appended after the others.
    DrovaObj& Add(std::unique_ptr<DrovaObj> object);
    // The same, but an object like the last contained one, which no pass can tell apart from it,
    // is only counted as one more of it (Contents().Repeats()): its ID stays taken, and the
    // object itself is let go. The bonus-malus objects of a long fight cost nothing each.
    void AddOrRepeat(std::unique_ptr<DrovaObj> object);
    // AddOrRepeat of a bonus-malus object made with these values, made only when it is not
    // like the last contained one: combat adds one for every complete failure to dodge.
    void AddBonusMalus(int CurLP, int dodge, int armor, int attack, int damage, int regen,
                       int vision);
    const ObjectList& Contents() const { return contents; }

    int vision = 0;
    int attack = 0;
    int damage = 0;
    int dodge = 0;
    int regen = 0;
    int diceAttack = 0;
    int diceDamage = 0;
    int diceDodge = 0;
    int diceRegen = 0;
    int diceArmor = 0;
    int armor = 0;
    int maxLP = 0;  // 1 marks a timed object
    int CurLP = 0;  // for a timed object, the turns it has left
    int maxRound = 0;

protected:
    ObjectList contents;  // beside the ints, in the room their alignment leaves

public:
    SharedText Qualifier;

private:
    // AppendQualifierText, returning CurLifePoints, which it finds on the way.
    int AppendLivingQualifiers(std::string& out) const;
    // Whether other is like this object in every value a pass reads, writes or changes, and
    // neither can ever tell itself apart from the other: no contents, no qualifier, and life
    // points that ChangeLifePoints passes over (maxLP below 2).
    bool Repeatable(const DrovaObj& other) const;
    // The repeats of the last contained object made objects of their own, each a copy of it.
    void MakeRepeatsObjects();
};
