// The steps of replacing a file through a temporary file beside it, one small function each so
// that each can be made to fail on its own. Used by files.cpp only.
#pragma once

#include <string>
#include <string_view>

namespace platform::replace {

// A temporary file being written; name is empty while none exists.
struct TemporaryFile {
    std::string name;
    int handle = -1;  // open while 0 or more
};

// Creates a new temporary file with a unique name in the folder of target, with the
// permissions target has when it exists.
bool Open(const std::string& target, TemporaryFile& file);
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
