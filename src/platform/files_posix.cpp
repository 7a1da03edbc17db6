// The steps of replacing a file, for POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/replace_steps.h"

namespace platform::replace {

namespace {

// A replaced file keeps its permissions; a new one gets those of any newly created file.
void TakePermissions(const std::string& target, int handle) {
    struct stat status {};
    if (stat(target.c_str(), &status) == 0) {
        fchmod(handle, status.st_mode & 07777);
    }
}

}  // namespace

unsigned long ThisProcess() {
    return static_cast<unsigned long>(getpid());
}

bool Open(const std::string& target, TemporaryFile& file) {
    const bool opened = OpenUnderFreeName(target, file, [](const std::string& name) {
        return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (opened) {
        TakePermissions(target, file.handle);
    }
    return opened;
}

bool Write(TemporaryFile& file, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = write(file.handle, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Flush(TemporaryFile& file) {
    return fsync(file.handle) == 0;
}

bool Close(TemporaryFile& file) {
    int handle = file.handle;
    file.handle = -1;  // closed even when close reports an error: it must not be closed twice
    return close(handle) == 0;
}

bool Rename(TemporaryFile& file, const std::string& target) {
    if (std::rename(file.name.c_str(), target.c_str()) != 0) {
        return false;
    }
    file.name.clear();
    return true;
}

void Discard(TemporaryFile& file) {
    if (file.handle >= 0) {
        close(file.handle);
        file.handle = -1;
    }
    if (!file.name.empty()) {
        unlink(file.name.c_str());
        file.name.clear();
    }
}

bool ProcessRuns(unsigned long process) {
    if (process == 0 || process > static_cast<unsigned long>(INT32_MAX)) {
        return false;
    }
    // No signal is sent; EPERM: it runs, under another user.
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

}  // namespace platform::replace
