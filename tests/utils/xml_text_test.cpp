// Tests of EscapeXml: the three markup characters become entity references, nothing else moves.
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
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
    }
}

}  // namespace
