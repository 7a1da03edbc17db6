// OwnFiles on POSIX: flock, open with O_EXCL, getpid and localtime_r.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "frontend/model/own_files.h"

FileLock::FileLock(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A signal can interrupt the wait for the lock (EINTR), so it is asked for again; any other
    // error ends the loop with the file open but unlocked. When open gives -1 the loop is skipped
    // and handle stays -1.
    while (descriptor >= 0 && ::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
    handle = descriptor;
}

FileLock::~FileLock() {
    if (handle >= 0) {
        ::close(static_cast<int>(handle));  // lets the lock go
    }
}

Creation CreateNewFile(const std::filesystem::path& file) {
    const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made >= 0) {
        ::close(made);
        return Creation::Made;
    }
    // A directory or a symbolic link of that name counts as Exists too.
    return errno == EEXIST ? Creation::Exists : Creation::Failed;
}

unsigned long ProcessNumber() {
    return static_cast<unsigned long>(::getpid());
}

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}
