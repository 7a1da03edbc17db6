// Whole files replaced atomically, the folders they go into, and the fault seam of the steps.
#include "platform/files.h"

#include <filesystem>
#include <system_error>

#include "platform/fault_seam.h"
#include "platform/replace_steps.h"

namespace platform {

namespace {

int failingStep = 0;  // 0: none
int stepsTaken = 0;

// The steps as the seam lets them run: a failing open, flush or rename does nothing, a failing
// write writes half, a failing close closes (as close does when it reports an error).
bool SeamedOpen(const std::string& path, replace::TemporaryFile& file) {
    return !FileStepFails(FileStep::kOpen) && replace::Open(path, file);
}

bool SeamedWrite(replace::TemporaryFile& file, std::string_view contents) {
    if (FileStepFails(FileStep::kWrite)) {
        replace::Write(file, contents.substr(0, contents.size() / 2));
        return false;
    }
    return replace::Write(file, contents);
}

bool SeamedFlush(replace::TemporaryFile& file) {
    return !FileStepFails(FileStep::kFlush) && replace::Flush(file);
}

bool SeamedClose(replace::TemporaryFile& file) {
    const bool fails = FileStepFails(FileStep::kClose);
    return replace::Close(file) && !fails;
}

bool SeamedRename(replace::TemporaryFile& file, const std::string& path) {
    return !FileStepFails(FileStep::kRename) && replace::Rename(file, path);
}

// Each step runs only when the one before it succeeded.
bool WriteThroughTemporary(const std::string& path, std::string_view contents,
                           replace::TemporaryFile& file) {
    return SeamedOpen(path, file) && SeamedWrite(file, contents) && SeamedFlush(file) &&
           SeamedClose(file) && SeamedRename(file, path);
}

}  // namespace

void FailFileStep(int k) {
    failingStep = k;
    stepsTaken = 0;
}

int FileStepsTaken() {
    return stepsTaken;
}

bool FileStepFails(FileStep /*step*/) {
    if (failingStep == 0) {
        return false;  // not armed: no count, which could run over in a long game
    }
    return ++stepsTaken == failingStep;
}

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
