// Escaping of text for XML element content.
#pragma once

#include <string>
#include <string_view>

// The text with '&', '<' and '>' replaced by their entity references, so that it stands as
// character data in an element. Quotes are left as they are: they need no escape outside
// attribute values. What a UTF-8 XML document cannot hold at all, control characters other than
// tab, LF and CR, and bytes that are not valid UTF-8, each becomes U+FFFD, the replacement
// character, so that data from any file keeps the document well-formed.
std::string EscapeXml(std::string_view text);

// Whether text is what EscapeXml gives for some text: character data that may stand in a
// document as it is.
bool IsEscapedXml(std::string_view text);
