// ZoneText: the buffer the zone document is appended to, a piece at a time.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "utils/xml_text.h"

class ZoneText {
public:
    explicit ZoneText(std::string& out) : out(out) {}

    ZoneText& operator<<(std::string_view text) {
        out.append(text);
        return *this;
    }
    ZoneText& operator<<(char c) {
        out.push_back(c);
        return *this;
    }
    template <typename Number>
    requires(std::is_integral_v<Number> && !std::is_same_v<Number, char> &&
             !std::is_same_v<Number, bool>) ZoneText&
    operator<<(Number number) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        out.append(digits, result.ptr);
        return *this;
    }

    // text as EscapeXml gives it; plain ASCII without markup characters (most names and
    // descriptions) is appended as it is, without a copy.
    ZoneText& Escaped(std::string_view text) {
        if (IsPlainAscii(text)) {
            out.append(text);
        } else {
            out.append(EscapeXml(text));
        }
        return *this;
    }

    std::string& Buffer() { return out; }

private:
    static bool IsPlainAscii(std::string_view text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            const bool printable = byte >= 0x20 && byte < 0x7F && c != '&' && c != '<' && c != '>';
            if (!printable && c != '\t' && c != '\n' && c != '\r') {
                return false;
            }
        }
        return true;
    }

    std::string& out;
};
