// XmlTree: the model's own reader of the zone document, the XML the library writes: elements,
// character data with the predefined and numeric references, CDATA sections, and the
// declaration, comments and doctype passed over. One reader for the terminal and the page, so
// that the browser build needs no XML library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Elements nest at most this deep (the zone document nests four deep); deeper text is refused.
inline constexpr std::size_t kMostXmlDepth = 64;

struct XmlElement {
    std::string name;
    // The element's first run of character data, references resolved and CR LF read as LF;
    // runs of blanks only between child elements do not count.
    std::string text;
    std::vector<XmlElement> children;

    // The first child element of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    XmlElement* Child(std::string_view childName);
    // The text of the first child of that name, "" when there is none.
    std::string ChildText(std::string_view childName) const;
};

// The root element of a document; nothing, with the reason and its byte offset in error, when
// the text is not well-formed (unclosed or crossed elements, a bad reference, text outside the
// root, no root) or nests deeper than kMostXmlDepth.
std::optional<XmlElement> ParseXml(std::string_view text, std::string& error);
