// A small well-formedness checker for the documents the library writes (no DTD, no CDATA).
#pragma once

#include <string>
#include <string_view>

// "" when document is well-formed XML: an optional declaration, comments and blanks around one
// root element, elements properly nested with matching end tags, attributes with quoted values
// and unique names, no '<' or stray '&' in text or values, only the five named entities and
// character references, and only characters XML allows. Otherwise what is wrong and where.
std::string XmlProblem(std::string_view document);
