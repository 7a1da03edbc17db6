// Escaping of text for XML element content.
#include "utils/xml_text.h"

#include <cstddef>

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of a character XML allows at the start of text, 0 when
// there is none: no overlong forms, no surrogates, nothing beyond U+10FFFF, no U+FFFE or U+FFFF.
std::size_t XmlCharacterLength(std::string_view text) {
    // Reads the first byte unchecked, so text must not be empty; both callers loop only while some
    // is left.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Leads below 0xC2 are stray continuation bytes or overlong two-byte forms. The size test must
    // precede the loop, which reads up to text[length - 1].
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    const auto second = static_cast<unsigned char>(text[1]);
    // The second byte settles the range: E0 80 would be overlong, ED A0 starts the surrogates at
    // U+D800, F0 80 is overlong, and F4 90 is U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    if (lead == 0xEF && second == 0xBF && static_cast<unsigned char>(text[2]) >= 0xBE) {
        return 0;
    }
    return length;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = XmlCharacterLength(text);
        if (length == 0) {
            escaped += kReplacement;
            // Only one byte goes, so reading resumes at the next: E2 82 followed by 'A' gives two
            // replacements, then the 'A' intact.
            text.remove_prefix(1);
            continue;
        }
        switch (text[0]) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return escaped;
}

bool IsEscapedXml(std::string_view text) {
    static constexpr std::string_view kReferences[] = {"&amp;", "&lt;", "&gt;"};
    while (!text.empty()) {
        std::size_t length = XmlCharacterLength(text);
        if (text[0] == '&') {
            // A bare '&' counts as a valid character of length 1; zeroing it leaves only the three
            // references acceptable, so "&amp;" is skipped as 5 bytes and "&quot;" is refused.
            length = 0;
            for (const std::string_view reference : kReferences) {
                if (text.starts_with(reference)) {
                    length = reference.size();
                }
            }
        }
        if (length == 0 || text[0] == '<' || text[0] == '>') {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}
