// Whole files replaced atomically, the names of their temporary files, the folders they go into,
// the fault seam of the steps and the fuzz targets' seam.
#include "platform/files.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/fault_seam.h"
#include "platform/fuzz_seam.h"
#include "platform/lifetime.h"
#include "platform/replace_steps.h"

namespace platform {

namespace {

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
    return !FileStepFails(FileStep::kFlush) &&
           (platformState.fuzzShortcuts || replace::Flush(file));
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

// More links than this in a row are a loop, as the system counts them.
constexpr int kMostLinks = 40;

// The file path names, following symbolic links (a relative link from its own folder); nothing
// for a loop. A link to a missing file names that file.
std::optional<std::filesystem::path> LinkedFile(std::filesystem::path path) {
    std::error_code error;
    for (int links = 0; links < kMostLinks; ++links) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

constexpr const char* kTemporaryMark = ".tmp";

}  // namespace

namespace replace {

std::string TemporaryName(const std::string& target, int attempt) {
    return target + kTemporaryMark + std::to_string(ThisProcess()) + "-" +
           std::to_string(++platformState.temporaryNames) + "-" + std::to_string(attempt);
}

}  // namespace replace

namespace {

// Digits, "-", digits, "-", digits: what a temporary file's name has after kTemporaryMark (the
// process number, the call, the attempt). The process number when text has that form.
std::optional<unsigned long> TemporaryProcess(const std::string& text) {
    int groups = 0;
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digit = true;
        } else if (c == '-' && digit && groups < 2) {
            ++groups;
            digit = false;
        } else {
            return std::nullopt;
        }
    }
    if (groups != 2 || !digit) {
        return std::nullopt;
    }
    return std::stoul(text.substr(0, text.find('-')));
}

// Removes the temporary files of target that a process left when it was stopped during a save:
// files of this naming only, and only those of processes that no longer run (a running one may
// still be writing its own).
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + kTemporaryMark;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !entries->is_regular_file(error)) {
            continue;
        }
        const std::optional<unsigned long> process = TemporaryProcess(name.substr(prefix.size()));
        if (process && !replace::ProcessRuns(*process)) {
            std::error_code ignored;
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

}  // namespace

void FailFileStep(int k) {
    platformState.failingStep = k;
    platformState.stepsTaken = 0;
}

int FileStepsTaken() {
    return platformState.stepsTaken;
}

bool FileStepFails(FileStep /*step*/) {
    if (platformState.failingStep == 0) {
        return false;  // not armed: no count, which could run over in a long game
    }
    return ++platformState.stepsTaken == platformState.failingStep;
}

void UseFuzzShortcuts(bool on) {
    platformState.fuzzShortcuts = on;
}

bool FuzzShortcutsOn() {
    return platformState.fuzzShortcuts;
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
    if (path.empty()) {
        return false;
    }
    // A link is written through, so the file it names is replaced and the link stays; a device,
    // a FIFO or a folder is never replaced by a file.
    const std::optional<std::filesystem::path> linked = LinkedFile(path);
    std::error_code error;
    if (!linked || (std::filesystem::exists(*linked, error) &&
                    !std::filesystem::is_regular_file(*linked, error))) {
        return false;
    }
    const std::string target = linked->string();
    if (!MakeParentFolder(target)) {
        return false;
    }
    RemoveStaleTemporaries(*linked);
    replace::TemporaryFile file;
    if (WriteThroughTemporary(target, contents, file)) {
        return true;
    }
    replace::Discard(file);
    return false;
}

}  // namespace platform
