// ContentCheck: the bundled or edited content files looked over before a game starts, so that a
// file the library cannot use is named instead of giving a world without creatures or places.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One item of a list text: a word, a quoted text or a list of items.
struct ListItem {
    std::string word;  // the word or the text, empty for a list
    bool isList = false;
    std::vector<ListItem> items;

    // The first sublist headed by this word, if any.
    const ListItem* Find(const std::string& head) const;
};

// The items of a list text (';' comments to the end of the line, "..." texts); nothing and the
// reason in error when the parentheses or quotes do not close.
std::optional<ListItem> ParseListText(const std::string& text, std::string& error);

// The game directory's content folder.
std::filesystem::path ContentFolder(const std::filesystem::path& gameDirectory);

// The warnings about the content folder (data/cfg): files that are missing or do not parse,
// and files that give no creature types, no player types or no special places.
std::vector<std::string> CheckContent(const std::filesystem::path& contentFolder);
