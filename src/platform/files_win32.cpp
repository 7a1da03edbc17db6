// The steps of replacing a file, for Windows.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/replace_steps.h"

namespace platform::replace {

unsigned long ThisProcess() {
    return static_cast<unsigned long>(GetCurrentProcessId());
}

// Binary mode: the contents go to the disk byte for byte, LF line ends included. The new file
// gets the access rights of the folder, as any new file there does.
bool Open(const std::string& target, TemporaryFile& file) {
    return OpenUnderFreeName(target, file, [](const std::string& name) {
        return _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
    });
}

bool Write(TemporaryFile& file, std::string_view contents) {
    while (!contents.empty()) {
        const auto part = static_cast<unsigned>(std::min<std::size_t>(contents.size(), INT_MAX));
        const int written = _write(file.handle, contents.data(), part);
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// _commit hands the file's buffers to the disk (FlushFileBuffers).
bool Flush(TemporaryFile& file) {
    return _commit(file.handle) == 0;
}

bool Close(TemporaryFile& file) {
    int handle = file.handle;
    file.handle = -1;  // closed even when close reports an error: it must not be closed twice
    return _close(handle) == 0;
}

// The rename is done on the disk before the call returns, so a save reported as done is there.
bool Rename(TemporaryFile& file, const std::string& target) {
    if (MoveFileExA(file.name.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return false;
    }
    file.name.clear();
    return true;
}

void Discard(TemporaryFile& file) {
    if (file.handle >= 0) {
        _close(file.handle);
        file.handle = -1;
    }
    if (!file.name.empty()) {
        DeleteFileA(file.name.c_str());
        file.name.clear();
    }
}

bool ProcessRuns(unsigned long process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        // Access denied: it runs, under another user.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(handle, &code) != 0 && code == STILL_ACTIVE;
    CloseHandle(handle);
    return runs;
}

}  // namespace platform::replace
