// JsonText: commas, escapes and nesting of the page's JSON answers.
#include "frontend/page/json_text.h"

#include <cstdio>

// One flag is enough for any nesting: Open sets it, so the first value inside gets no comma, and
// Close clears it, so whatever follows the closed bracket gets one.
void JsonText::Separate() {
    if (!first) {
        text += ',';
    }
    first = false;
}

JsonText& JsonText::Open(char bracket) {
    Separate();
    text += bracket;
    first = true;
    return *this;
}

JsonText& JsonText::Close(char bracket) {
    text += bracket;
    first = false;
    return *this;
}

// The name goes through String, which places the comma before the member; setting first again
// keeps the value from getting one after the colon. Key("a"), Number(1), Key("b") inside an object
// gives "a":1,"b":
JsonText& JsonText::Key(std::string_view name) {
    String(name);
    text += ':';
    first = true;
    return *this;
}

JsonText& JsonText::String(std::string_view value) {
    Separate();
    text += '"';
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below 0x20; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            (void)std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    text += '"';
    return *this;
}

JsonText& JsonText::Number(long long value) {
    Separate();
    text += std::to_string(value);
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    Separate();
    text += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null() {
    Separate();
    text += "null";
    return *this;
}
