// The steps of replacing a file through a temporary file beside it, one small function each so
// that each can be made to fail on its own. Used by files.cpp only.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

namespace platform::replace {

// A temporary file being written; name is empty while none exists.
struct TemporaryFile {
    std::string name;
    int handle = -1;  // open while 0 or more
};

// The names a temporary file is tried under before Open gives up.
inline constexpr int kNameAttempts = 100;
// The name of a temporary file of target for one attempt: target, ".tmp", ThisProcess(), the
// number of the call and the attempt, joined by "-", so that names differ by process and by call
// and a name taken by an old leftover is skipped. Defined in files.cpp, beside its reader.
std::string TemporaryName(const std::string& target, int attempt);
// The number of this process, which the name of a temporary file holds.
unsigned long ThisProcess();

// Creates a new temporary file with a unique name in the folder of target, with the
// permissions target has when it exists.
bool Open(const std::string& target, TemporaryFile& file);
// Open's trial of names: createNew(name) creates the file of that name, which must not exist
// yet, and gives its handle, or -1 with errno set. A name taken already (EEXIST) is passed
// over for the next; any other failure ends the trial.
template <class CreateNew>
bool OpenUnderFreeName(const std::string& target, TemporaryFile& file, CreateNew createNew) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TemporaryName(target, attempt);
        const int handle = createNew(name);
        if (handle >= 0) {
            file.name = std::move(name);
            file.handle = handle;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}
// Writes all of contents, also when the system takes it in parts.
bool Write(TemporaryFile& file, std::string_view contents);
// Puts the contents on the disk, so that a crash after the rename cannot leave an empty file.
bool Flush(TemporaryFile& file);
bool Close(TemporaryFile& file);
// Puts the temporary file in the place of target in one step; the file then has no temporary
// name any more.
bool Rename(TemporaryFile& file, const std::string& target);
// Closes and removes what is left of the temporary file after a failed step.
void Discard(TemporaryFile& file);
// Whether the process of that number still runs (a temporary file's name holds it).
bool ProcessRuns(unsigned long process);

}  // namespace platform::replace
