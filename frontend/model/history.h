// MessageHistory: every event log entry the player saw, by the turn it was first seen, and the
// one-line summary of what a turn did to the player and around it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "frontend/model/zone.h"

struct HistoryLine {
    int turn = 0;
    LogEntry entry;
};

// The history keeps this many entries, the oldest going first, so a long game stays small.
inline constexpr std::size_t kHistoryLimit = 5000;

class MessageHistory {
public:
    // A game begins: what is in sight now is what was seen on this turn.
    void Begin(const Zone& zone, int turn);
    // The entries of after that before did not hold, seen on this turn.
    void Add(const Zone& before, const Zone& after, int turn);

    const std::deque<HistoryLine>& Lines() const { return lines; }
    // The entries the last Add found, oldest first.
    const std::vector<LogEntry>& Latest() const { return latest; }

private:
    void Append(const std::vector<LogEntry>& entries, int turn);

    std::deque<HistoryLine> lines;  // oldest first
    std::vector<LogEntry> latest;
};

// The entries of after that before did not hold, oldest first.
std::vector<LogEntry> NewEntries(const Zone& before, const Zone& after);

// One line on what the entries tell about the player: "Stonejaw hits you: 25 → 20; you hit
// Leechkin". Empty when nothing touched the player.
std::string TurnSummary(const Zone& before, const Zone& after, const std::vector<LogEntry>& news);

// "T12 ATTACK Hero (1) Damaged Orc (12)": a log row with the turn in place of the time.
std::string HistoryRow(const HistoryLine& line, const Zone* zone = nullptr);
