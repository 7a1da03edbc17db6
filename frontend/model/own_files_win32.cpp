// OwnFiles on Windows: LockFileEx, CreateFileW with CREATE_NEW, GetCurrentProcessId and
// localtime_s.
#include <windows.h>

#include "frontend/model/own_files.h"

namespace {

// The whole file, whatever its length.
constexpr DWORD kAllBytes = MAXDWORD;

}  // namespace

FileLock::FileLock(const std::filesystem::path& file) {
    // Sharing lets other holders open the same file and then wait in LockFileEx; without it their
    // CreateFileW would fail while this handle is open, and they would go on unlocked.
    HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return;
    }
    // Zeroed, so that the locked range starts at byte 0.
    OVERLAPPED whole{};
    // Waits for the lock: LOCKFILE_FAIL_IMMEDIATELY is not given.
    if (LockFileEx(opened, LOCKFILE_EXCLUSIVE_LOCK, 0, kAllBytes, kAllBytes, &whole) == 0) {
        // Closed here because handle keeps its -1, and the destructor then has nothing to close.
        CloseHandle(opened);
        return;
    }
    handle = reinterpret_cast<long long>(opened);
}

FileLock::~FileLock() {
    if (handle >= 0) {
        CloseHandle(reinterpret_cast<HANDLE>(handle));  // lets the lock go
    }
}

Creation CreateNewFile(const std::filesystem::path& file) {
    HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
        CloseHandle(made);
        return Creation::Made;
    }
    // Read at once, before another system call can overwrite it.
    const DWORD reason = GetLastError();
    return reason == ERROR_FILE_EXISTS || reason == ERROR_ALREADY_EXISTS ? Creation::Exists
                                                                         : Creation::Failed;
}

unsigned long ProcessNumber() {
    return GetCurrentProcessId();
}

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    // The result comes first here and the time second, the reverse of localtime_r.
    localtime_s(&local, &when);
    return local;
}
