// Tests of EscapeXml: the three markup characters become entity references, what XML cannot hold
// becomes U+FFFD, nothing else moves.
#include "utils/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeXml, ReplacesOnlyTheMarkupCharacters) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"Orc", "Orc"},
        {"Big <Orc> & Co", "Big &lt;Orc&gt; &amp; Co"},
        {"&amp;", "&amp;amp;"},  // already escaped text is escaped again: the input is plain text
        {"say \"hi\" 'there'", "say \"hi\" 'there'"},
        {"<<>>&&", "&lt;&lt;&gt;&gt;&amp;&amp;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
    }
}

// A control character or a byte that is not UTF-8 in a description (found by fuzzing the game
// content) made the zone document ill-formed.
TEST(EscapeXml, ReplacesWhatXmlCannotHold) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"tab\tLF\nCR\r", "tab\tLF\nCR\r"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"bell\x07\x1F", "bell" + r + r},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89"},
        {"\xC3", r},                            // cut sequence
        {"\xC0\xAF", r + r},                    // overlong '/'
        {"\xED\xA0\x80", r + r + r},            // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},    // beyond U+10FFFF
        {"\xEF\xBF\xBE<", r + r + r + "&lt;"},  // U+FFFE
        {"\x80x", r + "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
    }
}

}  // namespace
