// JsonText: the page's answers written as JSON text, value by value.
#pragma once

#include <string>
#include <string_view>

class JsonText {
public:
    JsonText& Open(char bracket);   // '{' or '['
    JsonText& Close(char bracket);  // '}' or ']'
    // A member's name inside an object; the value follows.
    JsonText& Key(std::string_view name);
    JsonText& String(std::string_view text);
    JsonText& Number(long long value);
    JsonText& Bool(bool value);
    JsonText& Null();

    const std::string& Text() const { return text; }

private:
    void Separate();

    std::string text;
    bool first = true;  // no value yet at this level
};
