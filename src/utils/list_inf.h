// ListInf: a parsed list-text file and its top-level lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class ListInf {
public:
    // nullptr gives an empty, unloaded list; a file name parses that file.
    explicit ListInf(const char* file = nullptr);
    virtual ~ListInf();

    // The deepest nesting of lists a file may have. What the game writes nests a few levels;
    // a deeper file is refused, so that no reader's cost or recursion depends on it.
    static constexpr std::size_t kMostDepth = 64;

    // Parses the file, replacing what was loaded before. False, and nothing loaded, when the
    // file is not a regular file, is missing or unreadable, its parentheses or strings do not
    // balance, or its lists nest deeper than kMostDepth.
    bool Load(const char* file);
    // Parses text that is already in memory, by the same rules as Load.
    bool LoadText(std::string text);

    // Exchanges what two lists hold.
    void Swap(ListInf& other) noexcept;

    // True once a file was parsed.
    bool IsLoaded() const { return loaded; }

    // The elements after key of the first top-level list headed by key, as they stand in the
    // file with its comments removed and without the blanks around them; "" when there is
    // none. Top-level elements that are not lists are ignored. Linear in the result.
    std::string FindComb(const std::string& key) const;
    // The same as a view into the loaded text, valid until the next load: for a combination
    // too long to copy (the bots of a large save).
    std::string_view FindCombView(const std::string& key) const;

private:
    // The elements of one top-level list after its key, in text.
    struct Span {
        std::size_t begin;
        std::size_t length;
    };

    void Clear();
    // Indexes the top-level lists of text, which is balanced.
    void IndexCombs();

    bool loaded = false;
    std::string text;                             // the file with its comments removed
    std::unordered_map<std::string, Span> combs;  // by key; the first list of a key wins
};
