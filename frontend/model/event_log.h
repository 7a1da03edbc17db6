// The event log's entries as the front end reads them: the label the log gives a creature, the
// kind of an entry, and the row an entry makes in a list.
#pragma once

#include <string>

#include "frontend/model/zone.h"

// A creature's label as the event log writes it: "Orc (12)".
std::string CreatureLabel(const CreatureInfo& creature);

// The kind of a log entry, by the category the library logs it under.
enum class LogKind { Kill, Attack, Combat, Movement, Idle, Other };
LogKind KindOfAction(const std::string& action);

// "12:01:33 ATTACK Hero (1) Damaged Orc (12)"; an entry whose text does not name its owner
// gets the owner's label in front when the zone knows it: "Orc (12): Fight against Hero (1)".
std::string LogRow(const LogEntry& entry, const Zone* zone = nullptr);
