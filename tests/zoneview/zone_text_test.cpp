// Tests of the zone document's buffer: numbers and escaped texts appended as the stream gave them.
#include "zoneview/zone_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "utils/xml_text.h"

namespace {

TEST(ZoneTextTest, EscapedTextIsWhatEscapeXmlGives) {
    // The plain texts pass as they stand; the others go through EscapeXml, whatever their bytes.
    const std::string cases[] = {
        "",
        "Old well",
        "tab\tline\nreturn\r",
        "Fish & <chips>",
        "&amp; already",
        "del\x7F",
        "bell\x07",
        std::string("nul\0byte", 8),
        "caf\xC3\xA9",
        "broken \xC3",
        "\xEF\xBF\xBE not a character",
    };
    for (const std::string& text : cases) {
        std::string out = "head:";
        ZoneText(out).Escaped(text);
        EXPECT_EQ(out, "head:" + EscapeXml(text)) << "text \"" << text << "\"";
    }
}

TEST(ZoneTextTest, NumbersAreWrittenInFull) {
    std::string out;
    ZoneText(out) << 0 << ' ' << -1 << ' ' << std::numeric_limits<int>::min() << ' '
                  << std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(out, "0 -1 -2147483648 9223372036854775807");
}

}  // namespace
