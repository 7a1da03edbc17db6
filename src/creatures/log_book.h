// LogBook: what the event logs of one game share: the dates of their entries, the labels the
// entries name actors by, and how many entries each log keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "creatures/log_dates.h"

// The labels entries name actors by ("Orc (12)"), each stored once in one block of text and
// named by a number; 0 names no label. A label is stored when an entry first names an actor as
// it then is, so the entries of a turn make none as long as their actors keep their labels.
class LogLabels {
public:
    // Stores text as a new label and returns its number.
    std::uint32_t Add(std::string_view text);
    // The text of label ref; empty for 0 or a number no label was stored for.
    std::string_view Text(std::uint32_t ref) const;
    // Forgets every label. The numbers kept elsewhere are told apart from the new ones by the
    // generation, which changes.
    void Clear();
    // Exchanges the labels with other; the numbers kept elsewhere are made again, for either.
    void Swap(LogLabels& other) noexcept;
    std::uint32_t Generation() const { return generation; }
    std::size_t size() const { return ends.size(); }
    // Where a label is made before it is looked up or stored.
    std::string& Scratch() { return scratch; }
    std::size_t HeapBytes() const { return text.capacity() + ends.capacity() * sizeof(ends[0]); }

private:
    std::string text;                 // every label, one after the other
    std::vector<std::uint32_t> ends;  // the end of label n + 1 in text
    std::uint32_t generation = 0;
    std::string scratch;
};

struct LogBook {
    LogDates dates;
    LogLabels labels;
    int kept = 0;  // the newest entries each log keeps; 0 keeps all

    // The newest entries each log keeps, 0 for all.
    std::size_t KeptEntries() const { return kept >= 1 ? static_cast<std::size_t>(kept) : 0; }
    // The entries of all that a log of this book shows.
    std::size_t WithinLimit(std::size_t all) const {
        return kept >= 1 && all > static_cast<std::size_t>(kept) ? static_cast<std::size_t>(kept)
                                                                 : all;
    }
    // Forgets the game's dates and labels; keeps the clock and the limit.
    void Clear() {
        dates.Clear();
        labels.Clear();
    }
    // Exchanges what two games' logs name and keep; each book keeps its clock.
    void SwapGame(LogBook& other) noexcept {
        dates.SwapDates(other.dates);
        labels.Swap(other.labels);
        std::swap(kept, other.kept);
    }
};
