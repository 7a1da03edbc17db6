// Actor, Player and Bot: the creatures of the game.
//
// Some members are defined in the folder of the subsystem whose behaviour they are. The members
// of each class are grouped by the file that defines them, each group headed "Defined in FILE"
// (tests/layering holds each member to its file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "creatures/drova_obj.h"
#include "creatures/event_log.h"
#include "creatures/experience.h"
#include "creatures/tree_totals.h"

// The type codes of actors: what GetType gives, CreateActor takes and the zone document writes.
enum ActorType : int { kPlainActorType = 0, kBotType = 1, kPlayerType = 2 };

class Actor;
class ActorList;
struct NoCaseTraits;
// The command text: compares characters without regard to case (actions/no_case_string.h).
using NoCaseString = std::basic_string<char, NoCaseTraits>;

// Actors by distance, nearest first; equal distances keep their order of insertion.
using SightMap = std::multimap<int, Actor*>;

class Actor : public DrovaObj, public Experience {
public:
    // Defined in creatures/actor.cpp: the creature, its totals, rolls, steps and labels.

    // Takes the lists it reads out of templateText, its items' templates looked up in items.
    Actor(std::string& templateText, int id, const std::string& templateName,
          const ItemTemplates& items = {});
    // The same from the template as read from its text.
    Actor(const CreatureTemplate& made, int id, const std::string& templateName);
    ~Actor() override;

    // Keeps the cell index of the game's actor list in step.
    void SetLocation(TArea* cell) override;
    // False while the actor is dead.
    bool IsWithin(const SightBox& box) const override;
    void BeginTurn() override;
    void PlayTurn() override;
    void EndTurn() override;
    // Also empties venom, bm and the event log.
    void Clear() override;
    // Reads an actor template that names no item template.
    void InitFromTemplate(std::string& text) override;
    // InitFromTemplate of what was read from a template.
    void InitFrom(const ActorTemplate& keys);
    // 0 plain actor, 1 bot, 2 player.
    virtual int GetType() const { return kPlainActorType; }
    // One decision; true when the actor wants to decide again this turn.
    virtual bool Act(int& actionPoints);

    // The totals of the actor's own tree, kept from one walk until the tree changes: the rolls,
    // the turn passes and every sight search ask for them. These hide the walks of DrovaObj of
    // the same names, which stay what the tests hold them against; a change made to the tree
    // other than through these and the actor's own operations must call TreeChanged.
    const TreeTotals& Totals() const;
    void TreeChanged();
    int CurLifePoints() const { return Totals().curLP; }
    int LifePoints() const { return Totals().maxLP; }
    int RollAttack() const;
    int RollDamage() const;
    int RollDodge() const;
    int ChangeLifePoints(int& delta);
    DrovaObj& Add(std::unique_ptr<DrovaObj> object);

    // The totals of bm that every hit and every EndTurn ask for. Combat only ever adds to bm and
    // nothing changes what it holds, so only the objects added since are summed in (all of them
    // after Clear): a long-lived creature gathers many bonus-malus objects. Objects that only
    // repeat the last one are looked for when Dodge noted that it added one.
    struct BonusMalusTotals {
        std::size_t count = static_cast<std::size_t>(-1);  // the objects summed in
        std::size_t repeats = 0;                           // and the repeats of the last
        bool repeatAdded = false;                          // noted by Dodge
        std::int64_t armourSum = 0;                        // before ArmorFor's clamp to int
        std::int64_t regenSum = 0;
        int armour = 0;  // ArmorFor(0)
        int regen = 0;   // RegenFor(3)
    };
    BonusMalusTotals BmTotals() const;

    // Applies a hit softened by armour; true when the actor is dead afterwards.
    bool TakeDamage(int damage);
    // The paid step within world: true when the actor moved and paid Movement.
    bool TryMove(const Drovanek& world, int x, int y, int z);
    // The qualifiers followed by the template name, and that with " (ID)".
    std::string GetIDStr() const;
    std::string GetLabel() const;
    // GetLabel appended to out, building no string of its own: every entry of a fight names
    // its actors.
    void AppendLabel(std::string& out) const;
    // The number of the actor's label as it is now in labels, where it is stored the first time
    // an entry names the actor so: made again only after the tree changed (or, when its contents
    // carry qualifiers, its life), not for every entry.
    std::uint32_t LabelRef(LogLabels& labels) const;
    // Called after whatever may have brought a dead actor back to life, so that the searches of
    // the bots look at it again.
    void NoteLifeChange();
    // Whether the turn passes can change nothing of this actor but its idle log entry and its
    // counted trainings: a dead bot that does not heal or wear off, worked out at the end of its
    // last EndTurn. The game's turn then gives it only IdleTurn. Combat on it (Dodge, TakeDamage)
    // ends it.
    bool Settled() const { return settled; }
    // A settled bot's whole turn: the entry its decision with no action points logs.
    virtual void IdleTurn() {}
    // Whether someone coming to its cell could change what IdleTurn does: only then does the turn
    // look at a settled actor.
    virtual bool SeesOwnCell() const { return false; }
    // A settled dead bot may still train (its practice and kill experience pay for it, one
    // training a turn). Once the game's turn passes over its decisions (from turn on), their
    // trainings are counted by the turns whose deciding pass went beyond it, and made when the
    // bot stops being settled, changes its place in the list or its experience is read through
    // Experienced.
    void CountTrainingFrom(std::uint32_t turn);
    const Experience& Experienced();
    // Train of a decision that a turn runs, the counted trainings of the turns before made first.
    int TrainInDecision();
    // The actor's place in the game's actor list (0 when it is in none).
    std::size_t ListOrder() const { return listOrder; }
    // The game's actor list that holds this actor, or nullptr.
    const ActorList* List() const { return list; }

    // Defined in creatures/actor_record.cpp: the actor record.

    // Reads the actor record (after the loader took IDStr, ID and Position).
    void Restore(std::string text) override;
    // The actor record appended to out: the one writer of the record.
    void AppendRecord(std::string& out);
    // Restore of what was read from a record.
    void RestoreFrom(const ActorRecord& record);

    // Defined in actions/combat.cpp: the fight.

    // One attack on target; true when it hit.
    virtual bool Attack(Actor* target);
    // Tries to dodge an attack roll; true when dodged.
    bool Dodge(int attackRoll);

    // Defined in actions/log_entries.cpp: logging and the log's text.

    // Adds a dated entry at the front of the event log.
    void LogEvent(const std::string& action, const std::string& description);
    // The same of a description that names first and second (either may be absent) as they
    // are now.
    void LogDescribed(event_log::Category action, event_log::Description description,
                      const Actor* first, const Actor* second = nullptr);
    // LogEvent of an idle turn's entry ("NOTHING", "Just got lazy for a while"), without its
    // texts.
    void LogLazy();
    // Every entry, newest first, one per line, as XML: an entry of another shape than LogEvent
    // gives (a save file can hold anything in its log) stands there as escaped text.
    std::string EventLogText() const;
    // Whether entry, without blanks around it, has the shape LogEvent gives an entry: the XML
    // fragment of one event with escaped texts.
    static bool IsLogEntry(std::string_view entry);

    // Defined in actions/sight.cpp: the sight search.

    // Adds the living actors in this actor's vision box to out, by distance, equal distances in
    // list order: through the cell index, visiting only the cells of the box.
    void LookAround(SightMap& out, bool includeSelf);

    // Defined in zoneview/info_block.cpp: the actor in the zone document.

    // The zone document's line of action points.
    std::string ActionPointsLine() const;
    // The zone document's INFO element of this actor.
    std::string InfoBlock() const;

    // The actor's state, in the order of what a turn reads: the points, the flags and the kept
    // totals first, together in a few cache lines; venom, bm and the log behind them.

    // The action points an attack needs.
    static constexpr int kAttackNeeds = 4;

    int actionPoints = 6;
    int ActionCredit = 6;
    int Movement = 1;

private:
    friend class ActorList;

    std::uint32_t listOrder = 0;  // a list of more actors than this counts does not fit in memory
    bool resting = false;         // found dead, out of the bots' searches
    bool settled = false;
    mutable bool totalsKept = false;
    mutable bool lifeKept = false;  // totals.curLP; life points change more often than the rest
    ActorList* list = nullptr;      // the actor list that holds the actor, kept by that list
    mutable TreeTotals totals;
    mutable BonusMalusTotals bmTotals;
    // The trainings a settled bot has not made yet: one for each turn from trainingFrom on (0:
    // none) whose deciding pass went beyond list position trainingAt, as long as it can train.
    std::uint32_t trainingFrom = 0;
    std::uint32_t trainingAt = 0;

public:
    DrovaObj venom;               // running effects
    DrovaObj bm;                  // bonus-malus objects
    EventLog eventLog{this->id};  // newest first
    SharedText templateName;

private:
    // Defined in creatures/actor.cpp.

    void SetSettled(bool now);
    // Makes the trainings counted so far.
    void CatchUpTraining();
    // Whether the trainings of this actor's later decisions can be counted, if it can train.
    bool TrainingCounted() const;
    // Whether venom's BeginTurn can count anything down: its own CurLP or its contents'.
    bool VenomCountsDown() const;
    // Only current life points changed: the other totals stay.
    void LifeChanged() { lifeKept = false; }
    // Whether this dead actor's passes provably change nothing but its log; heal and effects are
    // what EndTurn just applied.
    bool PassesChangeNothing(int healDice, int heal, int effects) const;

    // Defined in actions/log_entries.cpp.

    // The book the entries go to: the log's own, else the running game's.
    LogBook& EntryBook();
    // Drops the oldest log entries beyond the book's bound.
    void KeepLogBound(const LogBook& book);
};

class Player : public Actor {
public:
    // Defined in creatures/actor.cpp.

    Player(const std::string& templateName, std::string& templateText, int id,
           const ItemTemplates& items = {});
    Player(const std::string& templateName, const CreatureTemplate& made, int id);
    int GetType() const override { return kPlayerType; }

    // Defined in actions/commands.cpp: the player's commands.

    // Applies one command; returns the action points left.
    int ExecuteCommand(const NoCaseString& text);
    // Applies a movement command.
    bool StepCommand(const std::string& text);
};

class Bot : public Actor {
public:
    // Defined in creatures/actor.cpp.

    Bot(const std::string& templateName, std::string templateText, int id,
        const ItemTemplates& items = {});
    Bot(const std::string& templateName, const CreatureTemplate& made, int id);
    int GetType() const override { return kBotType; }

    // Defined in actions/bot_behaviour.cpp: the bots' decision.

    bool Act(int& actionPoints) override;
    void IdleTurn() override;
    bool SeesOwnCell() const override;
};
