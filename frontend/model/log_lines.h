// The log as a person reads it: each entry told in words with the turn it happened in, equal
// entries of one turn as one line with their count, the bots' idle entries left out unless asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/history.h"
#include "frontend/model/zone.h"

struct LogLine {
    int turn = 0;
    std::string text;      // "T12 Stonejaw (12) hits you ×2"
    std::string action;    // the category of the entries, for the style they are shown in
    int count = 1;         // how many equal entries of the turn the line stands for
    bool earlier = false;  // some time before the turn: "before T19 …" (a loaded save's past)
};

struct LogChoice {
    bool ownOnly = false;   // only the player's own log
    bool idle = false;      // with the entries of creatures that only idled
    std::size_t limit = 0;  // at most this many lines (0: all)
};

// An entry in words: "Stonejaw (12) hits you", "You kill Leechkin (7)", "Puffcap (57) got
// lazy". Creatures go by their fixed name with the state the entry gave them as a tag
// ("Rootwyrm (121, old)"); an owner the text does not name has the state of ownerLabel (its label
// when the entry was seen), else the name it was last seen with and no state. A blow of known
// damage says it: "Stonejaw (12) hits you for 5".
std::string EntryText(const LogEntry& entry, const MessageHistory& history, int playerId,
                      const std::string& ownerLabel = "", std::optional<int> damage = std::nullopt);

// The turns in which the player was hit, newest first (at most count of them): who struck and
// how much life the turn took: "T41 Stonejaw (12) kills you: 9 damage (life 7 → -2)". A blow of a
// creature out of sight, known only by the player's failed dodge, is "an unseen attacker".
std::vector<std::string> BlowsTaken(const MessageHistory& history, int playerId, std::size_t count);

// The history's lines, newest turn first.
std::vector<LogLine> ReadableLog(const MessageHistory& history, const Zone& zone,
                                 const LogChoice& choice);
