// XmlTree: a small XML reader that reads without recursion and bounds the nesting, so that no
// document can run it (or the tree it gives) out of stack.
#include "frontend/model/xml_tree.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t kFirstChildren = 4;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The characters of names, by byte: names are most of the markup read.
constexpr std::array<bool, 256> kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        table[static_cast<std::size_t>(byte)] = byte >= 0x80 || (c >= 'a' && c <= 'z') ||
                                                (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                                c == '_' || c == '-' || c == '.' || c == ':';
    }
    return table;
}();

bool IsNameCharacter(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)];
}

// The end of the run of character data from at: the next '<', '&' or CR, or the end of text;
// blank tells whether the run holds only blanks. One look at each character (a search for any
// of three characters looks at each character thrice).
std::size_t RunEnd(std::string_view text, std::size_t at, bool& blank) {
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '<' || c == '&' || c == '\r') {
            break;
        }
        blank = blank && IsBlank(c);
    }
    return at;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One reference after its '&' ("amp;", "#60;", "#x3C;"), appended decoded; false when it is
// none of those.
bool AppendReference(std::string_view body, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, character] : kNamed) {
        if (body == name) {
            out += character;
            return true;
        }
    }
    if (body.size() < 2 || body[0] != '#') {
        return false;
    }
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size() ||
        code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    AppendUtf8(code, out);
    return true;
}

class Reader {
public:
    Reader(std::string_view text, std::string& error) : text(text), error(error) {}

    std::optional<XmlElement> Document() {
        while (at < text.size()) {
            if (text[at] == '<') {
                if (!Markup()) {
                    return std::nullopt;
                }
            } else if (!CharacterData()) {
                return std::nullopt;
            }
        }
        if (!open.empty()) {
            return Fail("the element <" + open.back().element.name + "> is not closed");
        }
        if (!root) {
            return Fail("there is no root element");
        }
        return std::move(root);
    }

private:
    std::nullopt_t Fail(const std::string& why) {
        error = why + " at offset " + std::to_string(at);
        return std::nullopt;
    }

    bool Starts(std::string_view prefix) const { return text.substr(at).starts_with(prefix); }

    // Skips to after the end marker; false when it never comes.
    bool SkipPast(std::string_view end, const char* what) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos) {
            Fail(std::string("the ") + what + " is not closed");
            return false;
        }
        at = found + end.size();
        return true;
    }

    bool Markup() {
        if (Starts("<?")) {
            return SkipPast("?>", "processing instruction");
        }
        if (Starts("<!--")) {
            return SkipPast("-->", "comment");
        }
        if (Starts("<![CDATA[")) {
            const std::size_t begin = at + 9;
            if (!SkipPast("]]>", "CDATA section")) {
                return false;
            }
            return AddText(std::string(text.substr(begin, at - 3 - begin)), false);
        }
        if (Starts("<!")) {
            return SkipPast(">", "declaration");
        }
        if (Starts("</")) {
            return EndTag();
        }
        return StartTag();
    }

    std::string Name() {
        const std::size_t begin = at;
        while (at < text.size() && IsNameCharacter(text[at])) {
            ++at;
        }
        return std::string(text.substr(begin, at - begin));
    }

    void SkipBlanks() {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
    }

    // Attributes are read over: the zone document has none, and no value is needed.
    bool SkipAttributes() {
        for (;;) {
            SkipBlanks();
            if (at >= text.size()) {
                Fail("a start tag is not closed");
                return false;
            }
            if (text[at] == '>' || Starts("/>")) {
                return true;
            }
            if (Name().empty()) {
                Fail("a start tag holds something that is no attribute");
                return false;
            }
            SkipBlanks();
            if (at >= text.size() || text[at] != '=') {
                Fail("an attribute has no value");
                return false;
            }
            ++at;
            SkipBlanks();
            const char quote = at < text.size() ? text[at] : '\0';
            if (quote != '"' && quote != '\'') {
                Fail("an attribute value is not quoted");
                return false;
            }
            const std::size_t end = text.find(quote, at + 1);
            if (end == std::string_view::npos) {
                Fail("an attribute value is not closed");
                return false;
            }
            at = end + 1;
        }
    }

    bool StartTag() {
        ++at;
        XmlElement element;
        element.name = Name();
        if (element.name.empty()) {
            Fail("a '<' starts no element");
            return false;
        }
        if (open.empty() && root) {
            Fail("a second root element");
            return false;
        }
        if (open.size() >= kMostXmlDepth) {
            Fail("elements nest deeper than " + std::to_string(kMostXmlDepth));
            return false;
        }
        if (!SkipAttributes()) {
            return false;
        }
        const bool empty = text[at] == '/';
        at += empty ? 2 : 1;
        open.push_back({std::move(element), false});
        return !empty || Close();
    }

    bool EndTag() {
        at += 2;
        const std::string name = Name();
        SkipBlanks();
        if (at >= text.size() || text[at] != '>') {
            Fail("an end tag is not closed");
            return false;
        }
        ++at;
        if (open.empty() || open.back().element.name != name) {
            Fail("the end tag </" + name + "> closes no open element of that name");
            return false;
        }
        return Close();
    }

    bool Close() {
        XmlElement element = std::move(open.back().element);
        open.pop_back();
        if (open.empty()) {
            root = std::move(element);
            return true;
        }
        std::vector<XmlElement>& siblings = open.back().element.children;
        // Room for a few at once: the document's elements with children mostly hold four or
        // more (an event, a cell, an INFO block), and growing one at a time allocates thrice.
        if (siblings.empty()) {
            siblings.reserve(kFirstChildren);
        }
        siblings.push_back(std::move(element));
        return true;
    }

    bool CharacterData() {
        // Mostly a run up to the next tag without references or line ends: the indentation
        // between tags, which counts for nothing, or a text taken as it stands.
        bool blank = true;
        const std::size_t end = RunEnd(text, at, blank);
        if (end == text.size() || text[end] == '<') {
            const std::string_view run = text.substr(at, end - at);
            at = end;
            if (blank || (!open.empty() && open.back().hasText)) {
                return true;
            }
            return AddText(std::string(run), false);
        }
        return ResolvedCharacterData();
    }

    // Character data with references or CR, resolved as it is read.
    bool ResolvedCharacterData() {
        std::string data;
        bool blank = true;
        while (at < text.size() && text[at] != '<') {
            const char c = text[at];
            if (c == '&') {
                const std::size_t end = text.find(';', at);
                if (end == std::string_view::npos ||
                    !AppendReference(text.substr(at + 1, end - at - 1), data)) {
                    Fail("a bad reference");
                    return false;
                }
                at = end + 1;
                blank = false;
                continue;
            }
            if (c == '\r') {
                data += '\n';
                at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
                continue;
            }
            // The characters up to the next reference, line end or tag are taken as one run:
            // the document's indentation and most of its texts are nothing else.
            const std::size_t end = RunEnd(text, at, blank);
            data.append(text.substr(at, end - at));
            at = end;
        }
        return AddText(std::move(data), blank);
    }

    bool AddText(std::string data, bool blank) {
        if (blank) {
            return true;
        }
        if (open.empty()) {
            Fail("text outside the root element");
            return false;
        }
        Open& element = open.back();
        if (!element.hasText) {
            element.element.text = std::move(data);
            element.hasText = true;
        }
        return true;
    }

    std::string_view text;
    std::string& error;
    std::size_t at = 0;
    // The elements open at the reading point, innermost last.
    struct Open {
        XmlElement element;
        bool hasText = false;
    };
    std::vector<Open> open;
    std::optional<XmlElement> root;
};

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            return &child;
        }
    }
    return nullptr;
}

XmlElement* XmlElement::Child(std::string_view childName) {
    return const_cast<XmlElement*>(std::as_const(*this).Child(childName));
}

std::string XmlElement::ChildText(std::string_view childName) const {
    const XmlElement* child = Child(childName);
    return child != nullptr ? child->text : "";
}

std::optional<XmlElement> ParseXml(std::string_view text, std::string& error) {
    return Reader(text, error).Document();
}
