// NoCaseString: the command text, whose searches ignore letter case.
#pragma once

#include <cstddef>
#include <cwctype>
#include <string>

#include "creatures/actor.h"

// Compares characters by their wide upper-case forms, each byte taken as an unsigned value.
struct NoCaseTraits : std::char_traits<char> {
    static wint_t Upper(char c) { return std::towupper(static_cast<unsigned char>(c)); }

    static bool eq(char a, char b) { return Upper(a) == Upper(b); }
    static bool lt(char a, char b) { return Upper(a) < Upper(b); }

    static int compare(const char* a, const char* b, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (lt(a[i], b[i])) {
                return -1;
            }
            if (lt(b[i], a[i])) {
                return 1;
            }
        }
        return 0;
    }

    static const char* find(const char* text, std::size_t count, char c) {
        for (std::size_t i = 0; i < count; ++i) {
            if (eq(text[i], c)) {
                return text + i;
            }
        }
        return nullptr;
    }
};
