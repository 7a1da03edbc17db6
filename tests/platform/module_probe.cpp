// A small library for the module tests: tells its own file name and records its load and
// unload hooks in a file beside itself.
#include <cstring>
#include <fstream>
#include <string>

#include "platform/module.h"

namespace {

int ProbeEntry(void* module, unsigned reason);

platform::LibraryHook probeHook(&ProbeEntry);

// The name learnt at load time: detach runs after the test has changed folder.
void Record(const char* event) {
    std::ofstream(probeHook.ModuleFile() + ".events", std::ios::app) << event << '\n';
}

int ProbeEntry(void* module, unsigned reason) {
    if (module != nullptr) {
        Record("module handle");
    }
    Record(reason == platform::kProcessAttach   ? "attach"
           : reason == platform::kProcessDetach ? "detach"
                                                : "other");
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ProbeModuleFileName(char* buffer,
                                                                          int capacity) {
    const std::string& name = probeHook.ModuleFile();
    if (capacity <= 0 || name.size() >= static_cast<std::size_t>(capacity)) {
        return -1;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<int>(name.size());
}
