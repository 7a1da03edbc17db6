// ListInf: loading a list-text file in one scan that removes its comments, checks its balance and
// finds its top-level lists and their elements.
#include "utils/list_inf.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "utils/list_scan.h"
#include "utils/scheme.h"

namespace {

using namespace Scheme::scan;

// The whole file, or nothing when it is not a regular file (a symbolic link counts as the file
// it names) or cannot be opened or read: a device or a FIFO could be endless or block for ever.
// Read through istream::read, which reports a failing read (a device error) as a bad stream, not
// as an exception.
std::optional<std::string> ReadFile(const char* file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content;
    // Where its size is known the file is read straight into one buffer of that size, in one
    // read; what it holds beyond that size (a file that grew) is read after it.
    if (const auto size = std::filesystem::file_size(file, error); !error) {
        content.resize(static_cast<std::size_t>(size));
        in.read(content.data(), static_cast<std::streamsize>(size));
        content.resize(static_cast<std::size_t>(in.gcount()));  // a file that shrank: no more
    }
    std::array<char, 1 << 12> chunk;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        content.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace

// One pass over a file's text: comments are removed in place, the balance is checked, and every
// top-level list with a key is noted with its elements (and their marked cards) as it closes, so
// no list or string is looked for again afterwards. Positions are those of the text as it stands
// after the comments are gone.
class ListInf::Scan {
public:
    Scan(std::string& text, std::string_view markedKey,
         std::unordered_map<std::string, Comb>& combs)
        : text(text), raw(text), markedKey(markedKey), combs(combs) {}

    // False when a string or a list is left open, a ")" closes nothing or lists nest deeper than
    // kMostDepth; the text is then partly changed.
    bool Run() {
        while (pos < raw.size()) {
            if (!Step()) {
                return false;
            }
        }
        text.resize(kept);
        return depth == 0;
    }

private:
    // One element of text, or one character of a list or a run of blanks.
    bool Step() {
        const char c = raw[pos];
        if (c == ';') {
            pos = std::min(raw.find('\n', pos), raw.size());  // the line end itself stays
            return true;
        }
        if (c == '"') {
            const std::size_t end = StringClose(raw, pos) + 1;
            if (end > raw.size()) {
                return false;
            }
            Element(end, false);
            return true;
        }
        if (c == '(') {
            return Open();
        }
        if (c == ')') {
            return Close();
        }
        if (depth == 1 && comb != kNoComb) {
            if (IsBlank(c)) {
                std::size_t end = pos + 1;
                while (end < raw.size() && IsBlank(raw[end])) {
                    ++end;
                }
                Keep(end);
            } else {
                Element(AtomEnd(raw, pos), true);
            }
            return true;
        }
        Keep(NextSpecial(raw, pos));
        return true;
    }

    // An atom or a string up to end: the key of a top-level list that waits for one (an atom),
    // or one of its elements.
    void Element(std::size_t end, bool atom) {
        const std::size_t begin = kept;
        Keep(end);
        if (depth != 1 || comb == kNoComb) {
            return;
        }
        if (comb == kAwaitingKey) {
            if (atom) {
                StartComb(std::string_view(text).substr(begin, kept - begin));
            } else {
                comb = kNoComb;  // its first element is no atom: the list has no key
            }
            return;
        }
        Elements().push_back({begin, kept, kNone, kNone});
    }

    bool Open() {
        if (++depth > kMostDepth) {
            return false;
        }
        const std::size_t open = kept;
        if (depth == 1) {
            comb = kAwaitingKey;
        } else if (depth == 2 && comb == kAwaitingKey) {
            comb = kNoComb;  // its first element is no atom: the list has no key
        } else if (depth == 2 && comb != kNoComb) {
            Elements().push_back({open, kNone, kNone, kNone});
        }
        if (depth >= 2 && comb != kNoComb && markDepth == 0 && !markedKey.empty() &&
            Elements().back().markOpen == kNone && KeyIsMarked()) {
            Elements().back().markOpen = open;
            markDepth = depth;
        }
        Keep(pos + 1);
        return true;
    }

    bool Close() {
        if (depth == 0) {
            return false;
        }
        const std::size_t close = kept;
        Keep(pos + 1);
        if (comb >= 0) {
            if (depth == markDepth) {
                Elements().back().markClose = close;
                markDepth = 0;
            }
            if (depth == 2) {
                Elements().back().end = kept;
            } else if (depth == 1) {
                Comb& closing = *combList[static_cast<std::size_t>(comb)];
                closing.length = close - closing.begin;
            }
        }
        if (depth == 1) {
            comb = kNoComb;
        }
        --depth;
        return true;
    }

    // A top-level list whose key was just kept: noted when it is the first of its key.
    void StartComb(std::string_view key) {
        const auto [found, fresh] = combs.try_emplace(std::string(key));
        if (!fresh) {
            comb = kNoComb;
            return;
        }
        found->second.begin = kept;
        combList.push_back(&found->second);
        comb = static_cast<std::ptrdiff_t>(combList.size() - 1);
    }

    // Whether the list opening at pos is headed by the marked key.
    bool KeyIsMarked() const {
        const std::size_t at = SkipBlanks(raw, pos + 1);
        const std::size_t end = at + markedKey.size();
        return raw.compare(at, markedKey.size(), markedKey) == 0 &&
               (end == raw.size() || EndsAtom(raw[end]));
    }

    std::vector<ElementSpan>& Elements() {
        return combList[static_cast<std::size_t>(comb)]->elements;
    }

    // Keeps the text from pos to end, moved over the comments removed before it.
    void Keep(std::size_t end) {
        if (kept != pos) {  // nothing moves before the first comment
            std::char_traits<char>::move(text.data() + kept, raw.data() + pos, end - pos);
        }
        kept += end - pos;
        pos = end;
    }

    // What comb holds besides an index into combList.
    static constexpr std::ptrdiff_t kNoComb = -1;       // outside a noted top-level list
    static constexpr std::ptrdiff_t kAwaitingKey = -2;  // in a top-level list before its key

    std::string& text;
    const std::string_view raw;
    const std::string_view markedKey;
    std::unordered_map<std::string, Comb>& combs;
    std::vector<Comb*> combList;  // in text order; the map's nodes stay where they are
    std::size_t pos = 0;          // where the scan is in raw
    std::size_t kept = 0;         // the text kept so far is text[0, kept)
    std::size_t depth = 0;
    std::size_t markDepth = 0;  // the depth of the marked card open now, 0 when none
    std::ptrdiff_t comb = kNoComb;
};

ListInf::ListInf(const char* file) {
    if (file != nullptr) {
        Load(file);
    }
}

ListInf::~ListInf() = default;

bool ListInf::Load(const char* file) {
    std::optional<std::string> content = file != nullptr ? ReadFile(file) : std::nullopt;
    if (!content) {
        Clear();
        return false;
    }
    return LoadText(std::move(*content));
}

bool ListInf::LoadText(std::string raw) {
    Clear();
    if (!Scan(raw, markedKey, combs).Run()) {
        Clear();
        return false;
    }
    text = std::move(raw);
    markedKeyOfText = markedKey;
    loaded = true;
    return true;
}

std::string ListInf::FindComb(const std::string& key) const {
    return std::string(FindCombView(key));
}

std::string_view ListInf::FindCombView(const std::string& key) const {
    const auto found = combs.find(key);
    if (found == combs.end()) {
        return {};
    }
    std::string_view elements =
        std::string_view(text).substr(found->second.begin, found->second.length);
    return Scheme::strip(elements);
}

std::vector<ListInf::Element> ListInf::Elements(const std::string& key) const {
    std::vector<Element> elements;
    const auto found = combs.find(key);
    if (found == combs.end()) {
        return elements;
    }
    const std::string_view view = text;
    elements.reserve(found->second.elements.size());
    for (const ElementSpan& span : found->second.elements) {
        Element element{view.substr(span.begin, span.end - span.begin), std::nullopt};
        if (span.markOpen != kNone) {
            std::size_t keyEnd = 0;
            KeyAt(view, span.markOpen, keyEnd);
            std::string_view content = view.substr(keyEnd, span.markClose - keyEnd);
            element.marked = Scheme::strip(content);
        }
        elements.push_back(element);
    }
    return elements;
}

std::string_view ListInf::ElementQueue::Front() const {
    if (blocks.empty()) {
        return {};
    }
    const Block& block = blocks.back();
    const std::size_t begin = next == 0 ? 0 : block.ends[next - 1];
    return std::string_view(block.text).substr(begin, block.ends[next] - begin);
}

void ListInf::ElementQueue::Pop() {
    if (blocks.empty()) {
        return;
    }
    if (++next == blocks.back().ends.size()) {
        blocks.pop_back();
        next = 0;
    }
}

ListInf::ElementQueue ListInf::TakeElements(const std::string& key, std::size_t blockSize) {
    ElementQueue queue;
    const auto found = combs.find(key);
    if (found == combs.end()) {
        return queue;
    }
    Comb& taken = found->second;
    const std::vector<ElementSpan>& spans = taken.elements;
    for (std::size_t first = 0; first < spans.size();) {
        std::size_t last = first;
        std::size_t size = 0;
        while (last < spans.size() && (last == first || size < blockSize)) {
            size += spans[last].end - spans[last].begin;
            ++last;
        }
        ElementQueue::Block block;
        block.text.reserve(size);
        block.ends.reserve(last - first);
        for (std::size_t i = first; i < last; ++i) {
            block.text.append(text, spans[i].begin, spans[i].end - spans[i].begin);
            block.ends.push_back(block.text.size());
        }
        queue.blocks.push_back(std::move(block));
        first = last;
    }
    std::reverse(queue.blocks.begin(), queue.blocks.end());
    CutOut(taken);
    return queue;
}

// Removes the elements of a list from the text and lets go of the room they took; the lists
// after it move up.
void ListInf::CutOut(Comb& cut) {
    const std::size_t begin = cut.begin;
    const std::size_t length = cut.length;
    text.erase(begin, length);
    text.shrink_to_fit();
    cut.length = 0;
    cut.elements.clear();
    cut.elements.shrink_to_fit();
    const auto moveUp = [begin, length](std::size_t& pos) {
        if (pos != kNone && pos > begin) {
            pos -= length;
        }
    };
    for (auto& [key, comb] : combs) {
        moveUp(comb.begin);
        for (ElementSpan& span : comb.elements) {
            moveUp(span.begin);
            moveUp(span.end);
            moveUp(span.markOpen);
            moveUp(span.markClose);
        }
    }
}

void ListInf::Swap(ListInf& other) noexcept {
    std::swap(loaded, other.loaded);
    text.swap(other.text);
    combs.swap(other.combs);
    markedKey.swap(other.markedKey);
    markedKeyOfText.swap(other.markedKeyOfText);
}

void ListInf::Clear() {
    loaded = false;
    text.clear();
    combs.clear();
    markedKeyOfText.clear();
}
