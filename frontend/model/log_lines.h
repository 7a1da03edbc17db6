// The log as a person reads it: each entry told in words with the turn it happened in, equal
// entries of one turn as one line with their count, the bots' idle entries left out unless asked.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/model/history.h"
#include "frontend/model/zone.h"

struct LogLine {
    int turn = 0;
    std::string text;    // "T12 Stonejaw (12) hits you ×2"
    std::string action;  // the category of the entries, for the style they are shown in
    int count = 1;       // how many equal entries of the turn the line stands for
};

struct LogChoice {
    bool ownOnly = false;   // only the player's own log
    bool idle = false;      // with the entries of creatures that only idled
    std::size_t limit = 0;  // at most this many lines (0: all)
};

// An entry in words: "Stonejaw (12) hits you", "You kill Leechkin (7)", "Puffcap (57) got
// lazy". A creature the text does not name is named by the label it was last seen with.
std::string EntryText(const LogEntry& entry, const MessageHistory& history, int playerId);

// The history's lines, newest turn first.
std::vector<LogLine> ReadableLog(const MessageHistory& history, const Zone& zone,
                                 const LogChoice& choice);
