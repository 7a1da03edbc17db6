// The model's XML reader held against pugixml: the same elements and texts for documents of
// the zone document's kind; refusals with their place, and no stack limit on nesting.
#include "frontend/model/xml_tree.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

// The tree as one text, "name[text](children)", from either reader.
std::string Shape(const XmlElement& element) {
    std::string shape = element.name + "[" + element.text + "](";
    for (const XmlElement& child : element.children) {
        shape += Shape(child);
    }
    return shape + ")";
}

std::string Shape(const pugi::xml_node& node) {
    std::string shape = std::string(node.name()) + "[" + node.text().get() + "](";
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            shape += Shape(child);
        }
    }
    return shape + ")";
}

TEST(XmlTree, ReadsWhatPugixmlReads) {
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo>\n\t<Vision>1</Vision>\n"
        "\t<AP>2 / 6 Action Points</AP>\n</ZoneInfo>\n",
        "<ZoneInfo/>",
        "<a><b>Deep &amp; dark &lt;x&gt; &quot;q&quot; &apos;s&apos;</b><c> + 1</c><d>  </d></a>",
        "<a><b>&#65;&#x42;&#xe9;&#8364;</b></a>",
        "<a>\r\n<b>one\r\ntwo\rthree</b></a>",
        "<!-- before --><a><!-- inside --><b>x</b><![CDATA[<raw> & text]]></a>",
        "<a k=\"v\" l='w'><b m=\"1\"/>tail</a>",
        "<a><Special>n:1 Old Well</Special><SpecialDesc></SpecialDesc>\xC3\xA9</a>",
        // The first run counts, whichever way it is read: as it stands, or with references and
        // line ends resolved; blank runs before it do not.
        "<a>first<b/>second &amp; more</a>",
        "<a>\n\t<b/>\n\tlater</a>",
        "<a>  &amp; x<b/>y</a>",
        "<a>\t\r\n<b/>z\r</a>",
    };
    for (const char* text : documents) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text)) << text;
        std::string error;
        const std::optional<XmlElement> root = ParseXml(text, error);
        ASSERT_TRUE(root.has_value()) << text << ": " << error;
        EXPECT_EQ(Shape(*root), Shape(document.document_element())) << text;
    }
}

// Refused with the place; stricter than pugixml, which takes a bad reference as text and more
// than one root, none of which the library writes.
TEST(XmlTree, RefusesDocumentsThatAreNotWellFormed) {
    const char* const broken[] = {
        "",
        "<a>",
        "<a><b></a></b>",
        "<a></b>",
        "<a>&bogus;</a>",
        "<a>&#0;</a>",
        "<a></a><b></b>",
        "text",
        "<a><b></a>",
        "<a k=v></a>",
    };
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(ParseXml(text, error).has_value()) << text;
        EXPECT_NE(error.find("at offset"), std::string::npos) << text << ": " << error;
    }
}

TEST(XmlTree, NestingIsBoundedAndRunsNoStackOut) {
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += "<a>";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    std::string error;
    EXPECT_TRUE(ParseXml(nested(kMostXmlDepth), error).has_value()) << error;
    EXPECT_FALSE(ParseXml(nested(200000), error).has_value());
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
}

}  // namespace
