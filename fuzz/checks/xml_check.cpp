// A small well-formedness checker: a recursive walk over elements, with a stack of open names.
#include "xml_check.h"

#include <set>
#include <vector>

namespace {

// Walks the document from front to back with one shared cursor, at: the parsing methods take their
// part off the text there, and an empty string from them means no problem. Callers pass a message
// straight up, so the first problem ends the walk. Check handles what surrounds the root element,
// and Element loops over the tags, attributes and text inside it. The names kept on the way are
// views into the document, which must outlive the reader. The cursor is not set back, so a reader
// serves for one Check.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text(text) {}

    std::string Check() {
        // The declaration counts only at offset 0. After a leading blank, "<?xml" reaches Element,
        // where '?' starts no name and the answer is "bad element name".
        if (Starts("<?xml")) {
            if (!SkipPast("?>")) {
                return Fail("unfinished declaration");
            }
        }
        SkipMisc();
        // A comment without its end still stands here, passes this test as a '<', and gets its own
        // message from Element.
        if (!Starts("<") || Starts("</")) {
            return Fail("no root element");
        }
        if (std::string problem = Element(); !problem.empty()) {
            return problem;
        }
        SkipMisc();
        return at < text.size() ? Fail("text after the root element") : "";
    }

private:
    // The offset is where the cursor stands at the time of the call, which can be past the start
    // of the faulty part.
    std::string Fail(const std::string& what) const {
        return what + " at offset " + std::to_string(at);
    }

    // at may equal text.size(), where nothing matches, but must not exceed it: substr would throw.
    bool Starts(std::string_view prefix) const { return text.substr(at).starts_with(prefix); }

    // On failure the cursor stays put, so the message that follows gives the start of the
    // unfinished part.
    bool SkipPast(std::string_view end) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos) {
            return false;
        }
        at = found + end.size();
        return true;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void SkipBlanks() {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
    }

    // Blanks and comments between the top-level parts.
    void SkipMisc() {
        for (;;) {
            SkipBlanks();
            if (!Starts("<!--") || !SkipPast("-->")) {
                return;
            }
        }
    }

    static bool IsNameStart(char c) {
        // Bytes from 0x80 up count as letters, so a UTF-8 name passes without decoding. The cast
        // is needed because char may be signed, which would make those bytes negative.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    static bool IsNameChar(char c) {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    // Gives an empty view and moves nothing when no name starts here; the callers turn that into
    // their own message.
    std::string_view Name() {
        const std::size_t begin = at;
        if (at < text.size() && IsNameStart(text[at])) {
            while (at < text.size() && IsNameChar(text[at])) {
                ++at;
            }
        }
        return text.substr(begin, at - begin);
    }

    // Control characters other than tab, CR and LF are not XML characters.
    static bool IsAllowed(char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 0x20 || c == '\t' || c == '\r' || c == '\n';
    }

    std::string Reference() {
        static const std::set<std::string_view> kNamed = {"amp", "lt", "gt", "quot", "apos"};
        // Expects the cursor on '&'. For "&#x41;" at offset 0, end is 5, name is "#x41", digits is
        // "41", and the cursor moves to 6.
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) {
            return Fail("unfinished reference");
        }
        const std::string_view name = text.substr(at + 1, end - at - 1);
        bool valid = kNamed.contains(name);
        // The size test guards name[1]; a lone "#" is refused here, and "#x" below for want of
        // digits.
        if (!valid && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            valid = !digits.empty() &&
                    digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") ==
                        std::string_view::npos;
        }
        if (!valid) {
            return Fail("unknown reference &" + std::string(name) + ";");
        }
        at = end + 1;
        return "";
    }

    // Character data up to the next '<'.
    std::string Text() {
        while (at < text.size() && text[at] != '<') {
            if (!IsAllowed(text[at])) {
                return Fail("control character in text");
            }
            if (text[at] == '>' && Starts("]]>")) {
                return Fail("]]> in text");
            }
            if (text[at] == '&') {
                if (std::string problem = Reference(); !problem.empty()) {
                    return problem;
                }
                // Reference has already moved past the ';', so a further step would skip a
                // character unchecked.
                continue;
            }
            ++at;
        }
        return "";
    }

    std::string AttributeValue() {
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return Fail("attribute value without quotes");
        }
        // Only the same quote ends the value, so "it's" in double quotes is one value.
        const char quote = text[at++];
        while (at < text.size() && text[at] != quote) {
            if (text[at] == '<' || !IsAllowed(text[at])) {
                return Fail("'<' or a control character in an attribute value");
            }
            if (text[at] == '&') {
                if (std::string problem = Reference(); !problem.empty()) {
                    return problem;
                }
                continue;
            }
            ++at;
        }
        if (at >= text.size()) {
            return Fail("unfinished attribute value");
        }
        ++at;
        return "";
    }

    // A start tag after its name; empty is set for a tag that closes itself.
    std::string Attributes(bool& empty) {
        std::set<std::string_view> seen;
        for (;;) {
            const std::size_t before = at;
            SkipBlanks();
            if (Starts("/>") || Starts(">")) {
                empty = Starts("/>");
                at += empty ? 2 : 1;
                return "";
            }
            // Tested after the tag's end, so <a> needs no blank, while in <a b="1"c="2"> the c is
            // refused.
            if (at == before) {
                return Fail("no blank before an attribute");
            }
            const std::string_view name = Name();
            if (name.empty()) {
                return Fail("bad attribute name");
            }
            // The set lives for one tag, so different elements may use the same attribute name.
            if (!seen.insert(name).second) {
                return Fail("attribute " + std::string(name) + " given twice");
            }
            SkipBlanks();
            if (!Starts("=")) {
                return Fail("attribute without '='");
            }
            ++at;
            SkipBlanks();
            if (std::string problem = AttributeValue(); !problem.empty()) {
                return problem;
            }
        }
    }

    // One element from its '<'; the open elements are kept on a stack, not in recursion, so a
    // deep document cannot overflow the checker's own stack.
    std::string Element() {
        std::vector<std::string_view> open;
        // Each turn takes one comment or tag and then the text after it. In <a><b/>x</a> the first
        // turn pushes a, the second passes <b/> and reads x, and the third pops a, which ends the
        // loop.
        do {
            if (Starts("<!--")) {
                if (!SkipPast("-->")) {
                    return Fail("unfinished comment");
                }
            } else if (Starts("</")) {
                at += 2;
                const std::string_view name = Name();
                SkipBlanks();
                if (!Starts(">")) {
                    return Fail("bad end tag");
                }
                ++at;
                if (open.empty() || open.back() != name) {
                    return Fail("end tag </" + std::string(name) + "> does not match");
                }
                open.pop_back();
            } else if (Starts("<")) {
                ++at;
                const std::string_view name = Name();
                if (name.empty()) {
                    return Fail("bad element name");
                }
                bool empty = false;
                if (std::string problem = Attributes(empty); !problem.empty()) {
                    return problem;
                }
                if (!empty) {
                    open.push_back(name);
                }
            }
            // With nothing open the root is complete, and what follows is left to Check. Otherwise
            // Text stops at a '<' or at the end, so the next turn starts on markup.
            if (!open.empty()) {
                if (std::string problem = Text(); !problem.empty()) {
                    return problem;
                }
                if (at >= text.size()) {
                    return Fail("element <" + std::string(open.back()) + "> not closed");
                }
            }
        } while (!open.empty());
        return "";
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace

std::string XmlProblem(std::string_view document) {
    return XmlReader(document).Check();
}
