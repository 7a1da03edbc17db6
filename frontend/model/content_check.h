// ContentCheck: the bundled or edited content files looked over before a game starts, so that a
// file the library cannot use is named instead of giving a world without creatures or places.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The game directory's content folder.
std::filesystem::path ContentFolder(const std::filesystem::path& gameDirectory);

// The warnings about the content folder (data/cfg): files that are missing or do not parse,
// and files that give no creature types, no player types or no special places.
std::vector<std::string> CheckContent(const std::filesystem::path& contentFolder);
