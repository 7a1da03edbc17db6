// The steps of replacing a file in the browser's virtual file system. The files live in memory;
// what makes them last is the copy of data/Games in the browser's storage, so every replaced file
// is reported to the page's storage glue (web_storage.js), which writes that folder back.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/replace_steps.h"

namespace {

// clang-format off
EM_JS(void, DrovaFileReplaced, (const char* path), {
    if (Module["onFileReplaced"]) {
        Module["onFileReplaced"](UTF8ToString(path));
    }
});
// clang-format on

}  // namespace

namespace platform::replace {

// One module runs in a page and the page has no process number: the number of the call alone
// makes names unique.
unsigned long ThisProcess() {
    return 0;
}

bool Open(const std::string& target, TemporaryFile& file) {
    return OpenUnderFreeName(target, file, [](const std::string& name) {
        return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    });
}

bool Write(TemporaryFile& file, std::string_view contents) {
    // The memory file system takes everything at once, or nothing when memory runs out.
    const ssize_t written = write(file.handle, contents.data(), contents.size());
    return written == static_cast<ssize_t>(contents.size());
}

// Nothing lies between the memory file and its storage: the storage copy is made after the
// rename, from whole files only.
bool Flush(TemporaryFile& /*file*/) {
    return true;
}

bool Close(TemporaryFile& file) {
    const int handle = file.handle;
    file.handle = -1;
    return close(handle) == 0;
}

bool Rename(TemporaryFile& file, const std::string& target) {
    if (std::rename(file.name.c_str(), target.c_str()) != 0) {
        return false;
    }
    file.name.clear();
    DrovaFileReplaced(target.c_str());
    return true;
}

void Discard(TemporaryFile& file) {
    if (file.handle >= 0) {
        close(file.handle);
        file.handle = -1;
    }
    if (!file.name.empty()) {
        std::remove(file.name.c_str());
        file.name.clear();
    }
}

// The page is the only process that writes its file system, so no temporary file there belongs
// to a writer that still runs.
bool ProcessRuns(unsigned long /*process*/) {
    return false;
}

}  // namespace platform::replace
