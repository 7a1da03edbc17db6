// The library entry function and the two name rules it applies to the library's file name.
#include "core/entry.h"

#include <ios>
#include <ostream>

#include "core/lifetime.h"
#include "platform/fault_seam.h"
#include "platform/module.h"

namespace {

constexpr const char* kProcessAttachLine = "***DLL_PROCESS_ATTACH";
constexpr const char* kThreadAttachLine = "---DLL_THREAD_ATTACH";
constexpr const char* kThreadDetachLine = "---DLL_THREAD_DETACH";
constexpr const char* kProcessDetachLine = "***DLL_PROCESS_DETACH";

constexpr int kSuccess = 1;

// Each line is flushed at once, so the log is complete even when the process dies. The log
// is written as it goes, not replaced as a whole, so it asks the file steps' fault seam itself;
// a line that could not be written is lost and the next is tried.
void WriteTraceLine(const char* line) {
    if (!traceLog.is_open()) {
        return;
    }
    if (platform::FileStepFails(platform::FileStep::kWrite)) {
        return;
    }
    traceLog << line << '\n';
    if (platform::FileStepFails(platform::FileStep::kFlush)) {
        return;
    }
    traceLog.flush();
    traceLog.clear();  // a failed line leaves no error state behind for the next one
}

}  // namespace

void TraceLine(const std::string& line) {
    WriteTraceLine(line.c_str());
}

namespace {

void DetachLibrary() {
    WriteTraceLine(kProcessDetachLine);
    if (traceLog.is_open()) {
        platform::FileStepFails(platform::FileStep::kClose);
        traceLog.close();
    }
}

}  // namespace

std::string BasePathOf(const std::string& moduleFile) {
    const std::size_t separator = moduleFile.find_last_of("\\/");
    if (separator == std::string::npos) {
        return "./";
    }
    return moduleFile.substr(0, separator) + "/";
}

std::string TraceLogNameOf(const std::string& moduleFile) {
    // Only a "." of the file name counts: one in a folder name would put the log outside.
    const std::size_t separator = moduleFile.find_last_of("\\/");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = moduleFile.find_last_of('.');
    const bool dotInName = dot != std::string::npos && dot >= nameStart;
    return moduleFile.substr(0, dotInName ? dot : std::string::npos) + ".txt";
}

void AttachLibraryFile(const std::string& moduleFile) {
    basePath = BasePathOf(moduleFile);
    if (traceLog.is_open()) {
        traceLog.close();
    }
    // A library whose file name the platform cannot tell has no place for its log.
    if (!moduleFile.empty() && !platform::FileStepFails(platform::FileStep::kOpen)) {
        traceLog.open(TraceLogNameOf(moduleFile),
                      std::ios::out | std::ios::trunc | std::ios::binary);
    }
    WriteTraceLine(kProcessAttachLine);
}

int DrovaEntry(void* module, unsigned reason) {
    try {
        switch (reason) {
            case platform::kProcessAttach:
                AttachLibraryFile(platform::ModuleFileName(module));
                break;
            case platform::kThreadAttach:
                WriteTraceLine(kThreadAttachLine);
                break;
            case platform::kThreadDetach:
                WriteTraceLine(kThreadDetachLine);
                break;
            case platform::kProcessDetach:
                DetachLibrary();
                break;
            default:
                break;
        }
    } catch (...) {
        // The loader must not see an exception; a lost log line is all that can go wrong.
    }
    return kSuccess;
}
