// ListInf: a parsed list-text file and its top-level lists.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // From the next load on, the load notes in each element of a top-level list the first card
    // headed by key (in the order of the opening parentheses, the element itself included), as
    // Scheme::FindCrdOf would find it. "" notes nothing.
    void MarkCards(std::string key) { markedKey = std::move(key); }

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

    // One element of a top-level list: its text as Scheme::Car takes it off the list, and what
    // Scheme::FindCrdOf gives for the marked key in it (nothing when no card has that key).
    struct Element {
        std::string_view text;
        std::optional<std::string_view> marked;
    };
    // The elements after key of the first top-level list headed by key, in order, as views into
    // the loaded text (valid until the next load); none when there is no such list. The load
    // found them: nothing is scanned again.
    std::vector<Element> Elements(const std::string& key) const;
    // The elements of a list moved out of the loaded text, in blocks that are let go one by one
    // as their elements are taken: a reader that makes something of each element in turn holds
    // the text of the elements still to come, not the whole file, beside what it made.
    class ElementQueue {
    public:
        bool Empty() const { return blocks.empty(); }
        // The first element not yet taken; valid until the next Pop.
        std::string_view Front() const;
        // Takes the first element off; a block whose last element it was is let go.
        void Pop();

    private:
        friend class ListInf;
        struct Block {
            std::string text;
            std::vector<std::size_t> ends;  // where each element ends; the next one starts there
        };
        std::vector<Block> blocks;  // in reverse order: the block in use is the last
        std::size_t next = 0;       // the element of the last block that Front gives
    };
    // The elements after key of the first top-level list headed by key, moved out of the text
    // into blocks of about blockSize bytes; the list then holds no elements (FindComb gives "")
    // and every other list stays as it was. An empty queue when there is no such list.
    ElementQueue TakeElements(const std::string& key, std::size_t blockSize = std::size_t{1} << 16);

    // Whether the loaded text noted the cards headed by key in its elements.
    bool Marks(std::string_view key) const { return !key.empty() && key == markedKeyOfText; }

private:
    // Where the load found an element of a top-level list and the first marked card in it.
    struct ElementSpan {
        std::size_t begin;
        std::size_t end;
        std::size_t markOpen;   // the "(" of the marked card, kNone when it has none
        std::size_t markClose;  // its ")"
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The elements of one top-level list after its key, in text, and each of them.
    struct Comb {
        std::size_t begin = 0;
        std::size_t length = 0;
        std::vector<ElementSpan> elements;
    };
    class Scan;

    void Clear();
    void CutOut(Comb& cut);

    bool loaded = false;
    std::string text;                             // the file with its comments removed
    std::unordered_map<std::string, Comb> combs;  // by key; the first list of a key wins
    std::string markedKey;                        // what the next load marks
    std::string markedKeyOfText;                  // what the loaded text marked
};
