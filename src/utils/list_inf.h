// ListInf: a parsed list-text file and its top-level lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ListInf {
public:
    // nullptr gives an empty, unloaded list; a file name parses that file.
    explicit ListInf(const char* file = nullptr);
    virtual ~ListInf();

    // Parses the file, replacing what was loaded before. False, and nothing loaded, when the
    // file is missing or unreadable or its parentheses or strings do not balance.
    bool Load(const char* file);
    // Parses text that is already in memory, by the same rules as Load.
    bool LoadText(std::string text);

    // True once a file was parsed.
    bool IsLoaded() const { return loaded; }

    // The elements after key of the first top-level list headed by key (comments removed);
    // "" when there is none.
    std::string FindComb(const std::string& key) const;

private:
    struct Comb {
        std::string key;
        std::size_t begin;  // of the elements after the key, in text
        std::size_t length;
    };

    bool loaded = false;
    std::string text;  // the file with its comments removed
    std::vector<Comb> combs;
};
