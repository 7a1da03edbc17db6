// Counts in words: the plural rule every printed count follows.
#pragma once

#include <string>
#include <string_view>

// "1 checkpoint", "0 checkpoints", "3 checkpoints": the count and the word of its number.
inline std::string Counted(long long count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 || count == -1 ? one : many;
    return text;
}
