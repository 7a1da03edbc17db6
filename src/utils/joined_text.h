// Texts joined into one constant at compile time: a record's head such as "(Profile (CurLP " is
// then appended at once and still spells each key from the one place where that key stands.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

struct JoinedText {
    static constexpr std::size_t kCapacity = 48;
    std::array<char, kCapacity> chars{};
    std::size_t size = 0;
    constexpr std::string_view View() const { return {chars.data(), size}; }
};

// The parts one after the other; a text longer than the capacity does not compile.
consteval JoinedText Join(std::initializer_list<std::string_view> parts) {
    JoinedText text;
    for (const std::string_view part : parts) {
        if (text.size + part.size() > JoinedText::kCapacity) {
            throw "a joined text longer than its capacity";
        }
        for (const char c : part) {
            text.chars[text.size++] = c;
        }
    }
    return text;
}
