// The load and unload hooks where the platform has no entry point of its own (POSIX systems and
// the browser): the constructor and destructor of a static object of the library stand in for
// process attach and detach, and threads send no events. In the browser the module's static
// objects are constructed when the page instantiates it; the runtime never exits and a page
// that goes away destroys nothing, so detach runs only in a build that lets the runtime exit.
#include "platform/module.h"

namespace platform {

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
