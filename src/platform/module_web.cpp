// The library's own file name in the browser build: the core is one WebAssembly module whose game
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

}  // namespace platform
