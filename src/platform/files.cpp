// Whole files replaced atomically, and the folders they go into.
#include "platform/files.h"

#include <filesystem>
#include <system_error>

#include "platform/replace_steps.h"

namespace platform {

namespace {

// Each step runs only when the one before it succeeded.
bool WriteThroughTemporary(const std::string& path, std::string_view contents,
                           replace::TemporaryFile& file) {
    return replace::Open(path, file) && replace::Write(file, contents) && replace::Flush(file) &&
           replace::Close(file) && replace::Rename(file, path);
}

}  // namespace

bool MakeParentFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        return true;  // a bare file name: the current folder
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

bool ReplaceFile(const std::string& path, std::string_view contents) {
    if (path.empty() || !MakeParentFolder(path)) {
        return false;
    }
    replace::TemporaryFile file;
    if (WriteThroughTemporary(path, contents, file)) {
        return true;
    }
    replace::Discard(file);
    return false;
}

}  // namespace platform
