// ListInf: loading a list-text file, checking its balance and indexing its top-level lists.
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

// Removes the comments of text in place. False when a string or a list is left open, a ")"
// closes nothing or lists nest deeper than ListInf::kMostDepth.
bool RemoveComments(std::string& text) {
    const std::string_view raw = text;
    std::size_t kept = 0;  // the text kept so far is text[0, kept)
    const auto keep = [&](std::size_t from, std::size_t count) {
        if (kept != from) {  // nothing moves before the first comment
            std::char_traits<char>::move(text.data() + kept, raw.data() + from, count);
        }
        kept += count;
    };
    std::size_t depth = 0;
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const char c = raw[pos];
        std::size_t end = pos + 1;
        if (c == '"') {
            end = StringClose(raw, pos) + 1;
            if (end > raw.size()) {
                return false;
            }
        } else if (c == ';') {
            pos = std::min(raw.find('\n', pos), raw.size());  // the line end itself stays
            continue;
        } else if (c == '(') {
            if (++depth > ListInf::kMostDepth) {
                return false;
            }
        } else if (c == ')') {
            if (depth == 0) {
                return false;
            }
            --depth;
        } else {
            end = NextSpecial(raw, pos);
        }
        keep(pos, end - pos);
        pos = end;
    }
    text.resize(kept);
    return depth == 0;
}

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
    // One allocation for the whole file where its size is known; reading stays the measure.
    if (const auto size = std::filesystem::file_size(file, error); !error) {
        content.reserve(static_cast<std::size_t>(size));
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
    if (!RemoveComments(raw)) {
        Clear();
        return false;
    }
    text = std::move(raw);
    IndexCombs();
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

void ListInf::Swap(ListInf& other) noexcept {
    std::swap(loaded, other.loaded);
    text.swap(other.text);
    combs.swap(other.combs);
}

void ListInf::Clear() {
    loaded = false;
    text.clear();
    combs.clear();
}

void ListInf::IndexCombs() {
    combs.clear();
    const std::string_view view = text;
    std::size_t pos = SkipBlanks(view, 0);
    while (pos < view.size()) {
        const std::size_t end = std::max(ElementEnd(view, pos), pos + 1);
        if (view[pos] == '(') {
            const std::size_t keyBegin = SkipBlanks(view, pos + 1);
            const std::size_t keyEnd = AtomEnd(view, keyBegin);
            if (keyEnd > keyBegin) {
                const std::size_t close = end - 1;  // the text is balanced
                combs.try_emplace(std::string(view.substr(keyBegin, keyEnd - keyBegin)),
                                  Span{keyEnd, close - keyEnd});
            }
        }
        pos = SkipBlanks(view, end);
    }
}
