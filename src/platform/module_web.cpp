// The library's own module in the browser build: the core is one WebAssembly module whose game
// directory is a fixed folder of the virtual file system, and it has no unloading.
#include "platform/module.h"

namespace platform {

namespace {

// The folder that the page's bundled data is preloaded into; the module "file" stands in it,
// so the game directory, the trace log and every default path follow from it as elsewhere.
constexpr const char* kModuleFile = "/drova/DrovaCore.wasm";

}  // namespace

std::string ModuleFileName(void* /*module: a handle on Windows only*/) {
    return kModuleFile;
}

// The module's static objects are constructed when the page instantiates it: that is its
// process attach. The runtime never exits and a page that goes away destroys nothing, so
// detach runs only in a build that lets the runtime exit.
LibraryHook::LibraryHook(EntryFunction entry) : entry(entry), moduleFile(ModuleFileName(nullptr)) {
    if (entry != nullptr) {
        entry(nullptr, kProcessAttach);
    }
}

LibraryHook::~LibraryHook() {
    if (entry != nullptr) {
        entry(nullptr, kProcessDetach);
    }
}

}  // namespace platform
