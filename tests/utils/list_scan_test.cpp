// The grammar's scans held against a look at every character.
#include "utils/list_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Texts of every length up to 40 with stops at varied places, and bytes of the upper half (which
// a word-wide look must not take for stops); from every position.
TEST(ListScan, NextSpecialFindsTheFirstStopFromEveryPosition) {
    const std::string alphabet = std::string("ab \t\n\"();\\") + '\x80' + '\xa8' + '\xff' + '\x29';
    std::uint32_t state = 7;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const std::size_t length = round % 41;
        for (std::size_t i = 0; i < length; ++i) {
            state = state * 1664525U + 1013904223U;
            // mostly plain bytes, so that runs longer than a word come up
            const std::size_t pick = (state >> 24) % (alphabet.size() * 4);
            text += pick < alphabet.size() ? alphabet[pick] : static_cast<char>('c' + pick % 20);
        }
        for (std::size_t pos = 0; pos <= text.size(); ++pos) {
            std::size_t expected = pos;
            while (expected < text.size() &&
                   std::string("\"();").find(text[expected]) == std::string::npos) {
                ++expected;
            }
            ASSERT_EQ(Scheme::scan::NextSpecial(text, pos), expected) << text << " from " << pos;
        }
    }
}

}  // namespace
