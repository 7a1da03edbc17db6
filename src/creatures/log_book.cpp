// LogLabels: the labels the event log entries of one game name actors by.
#include "creatures/log_book.h"

std::uint32_t LogLabels::Add(std::string_view label) {
    text += label;
    ends.push_back(static_cast<std::uint32_t>(text.size()));
    return static_cast<std::uint32_t>(ends.size());
}

std::string_view LogLabels::Text(std::uint32_t ref) const {
    if (ref == 0 || ref > ends.size()) {
        return {};
    }
    const std::uint32_t begin = ref == 1 ? 0 : ends[ref - 2];
    return std::string_view(text).substr(begin, ends[ref - 1] - begin);
}

void LogLabels::Clear() {
    std::string().swap(text);
    std::vector<std::uint32_t>().swap(ends);
    std::string().swap(scratch);
    ++generation;
}

void LogLabels::Swap(LogLabels& other) noexcept {
    text.swap(other.text);
    ends.swap(other.ends);
    scratch.swap(other.scratch);
    // Neither table holds what it held: a number kept for either is no longer its.
    ++generation;
    ++other.generation;
}
