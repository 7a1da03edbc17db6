// Escaping of text for XML element content.
#pragma once

#include <string>
#include <string_view>

// The text with '&', '<' and '>' replaced by their entity references, so that it stands as
// character data in an element. Quotes are left as they are: they need no escape outside
// attribute values.
std::string EscapeXml(std::string_view text);
