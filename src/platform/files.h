// Files the library writes: whole files replaced atomically, and the folders they go into.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes contents to a temporary file in the folder of path and renames it over path, so a
// failure part-way leaves any earlier file as it was; the folder is created when missing.
// False, with no temporary file left behind, when the file could not be written completely.
bool ReplaceFile(const std::string& path, std::string_view contents);

// Creates the folder of path (and its parents) when missing. False when it cannot be created.
bool MakeParentFolder(const std::string& path);

}  // namespace platform
