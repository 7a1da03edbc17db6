// The event log's entries as the front end reads them: the one table of the texts the library
// writes, the typed event each entry says, the label the log gives a creature, the kind of an
// entry and the row an entry makes in a list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/model/zone.h"

// What an entry of the event log says.
struct LogEvent {
    enum class Kind { Attack, Kill, Dodge, Fight, Move, Idle, Unknown };
    enum class Outcome { None, Hit, Missed, NotDodgedAtAll, NotDodgedCorrectly, Dodged };
    Kind kind = Kind::Unknown;
    Outcome outcome = Outcome::None;  // of an attack or a dodge
    std::string actor;                // who acted, by its label ("Orc (12)"), when the text says
    std::string target;               // whom it was aimed at, when the text says
};

// The categories the library logs entries under.
namespace log_action {
inline constexpr std::string_view kAttack = "ATTACK";
inline constexpr std::string_view kKill = "KILL";
inline constexpr std::string_view kCombat = "COMBAT";
inline constexpr std::string_view kMoveTo = "MOVE TO";
inline constexpr std::string_view kMovement = "MOVEMENT";
inline constexpr std::string_view kNothing = "NOTHING";
}  // namespace log_action

// One text the library writes in its event log: the category, then the description, made of
// head, the first label, middle, the second label and tail (a label the text does not hold is
// left out), read as the event kind, outcome and the labels' roles say.
struct LogText {
    enum class Label { None, Actor, Target };
    std::string_view action;
    std::string_view head;
    Label first;
    std::string_view middle;
    Label second;
    std::string_view tail;
    LogEvent::Kind kind;
    LogEvent::Outcome outcome;
};

// Every text the library writes, in one place; the library's own tests (tests/actions) hold it
// against the entries the library makes.
inline constexpr std::array<LogText, 10> kLogTexts = {{
    {log_action::kAttack, "", LogText::Label::Actor, " Damaged ", LogText::Label::Target, "",
     LogEvent::Kind::Attack, LogEvent::Outcome::Hit},
    {log_action::kAttack, "", LogText::Label::Actor, " has attacked  ", LogText::Label::Target,
     " without any success", LogEvent::Kind::Attack, LogEvent::Outcome::Missed},
    {log_action::kKill, "", LogText::Label::Actor, " dismantled ", LogText::Label::Target, "",
     LogEvent::Kind::Kill, LogEvent::Outcome::None},
    {log_action::kCombat, "", LogText::Label::Actor, " was unable to dodge the attack at all!!!",
     LogText::Label::None, "", LogEvent::Kind::Dodge, LogEvent::Outcome::NotDodgedAtAll},
    {log_action::kCombat, "", LogText::Label::Actor, " was unable to dodge correctly the attack",
     LogText::Label::None, "", LogEvent::Kind::Dodge, LogEvent::Outcome::NotDodgedCorrectly},
    {log_action::kCombat, "", LogText::Label::Actor, " Dodged perfectly the attack",
     LogText::Label::None, "", LogEvent::Kind::Dodge, LogEvent::Outcome::Dodged},
    {log_action::kCombat, "Fight against ", LogText::Label::Target, "", LogText::Label::None, "",
     LogEvent::Kind::Fight, LogEvent::Outcome::None},
    {log_action::kMoveTo, "target ", LogText::Label::Target, "", LogText::Label::None, "",
     LogEvent::Kind::Move, LogEvent::Outcome::None},
    {log_action::kMovement, "wondered around", LogText::Label::None, "", LogText::Label::None, "",
     LogEvent::Kind::Move, LogEvent::Outcome::None},
    {log_action::kNothing, "Just got lazy for a while", LogText::Label::None, "",
     LogText::Label::None, "", LogEvent::Kind::Idle, LogEvent::Outcome::None},
}};

// The event of an entry, by the first text of kLogTexts it has the shape of; Unknown when none.
LogEvent ReadLogEvent(const LogEntry& entry);

// A creature's label as the event log writes it: "Orc (12)".
std::string CreatureLabel(const CreatureInfo& creature);
// The ID a label ends with: 12 for "Orc (12)"; nothing when it ends with none.
std::optional<int> IdOfLabel(const std::string& label);

// A creature's name split into what never changes and what does: the library puts the
// qualifiers of its living parts in front of the template name ("OldRootwyrm", "Big
// OldRootwyrm"), and drops each as the part is lost (a dead creature has none). Qualifiers are
// words of one capital each; the template name is what follows the last lower-case letter that a
// capital follows, when what stands before it is such words (a name of several capitalised parts,
// "RootwyrmOfTheDeep", stays whole). The state is the qualifiers in lower case ("old", "big
// old"), "" when none.
struct NameAndState {
    std::string name;
    std::string state;
};
NameAndState SplitName(const std::string& name);
// A name as the lists and the log show it: "Rootwyrm (old)", "Rootwyrm".
std::string ShownName(const std::string& name);
// A label as the log shows it, the fixed name first and the state as a tag after the ID:
// "OldRootwyrm (121)" gives "Rootwyrm (121, old)"; a label with no ID is left as it is. With
// withState false, the state is left out: "Rootwyrm (121)" (also of a label already shown,
// "Rootwyrm (121, old)").
std::string ShownLabel(const std::string& label, bool withState = true);

// The kind of a log entry, by the category the library logs it under.
enum class LogKind { Kill, Attack, Combat, Movement, Idle, Other };
LogKind KindOfAction(const std::string& action);

// "12:01:33 ATTACK Hero (1) Damaged Orc (12)"; an entry whose text does not name its owner
// gets the owner's label in front when the zone knows it: "Orc (12): Fight against Hero (1)".
std::string LogRow(const LogEntry& entry, const Zone* zone = nullptr);
