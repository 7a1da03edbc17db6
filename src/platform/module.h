// The library's own module: its file name and the hooks that run when it is loaded and unloaded.
#pragma once

#include <string>

namespace platform {

// Reason codes of the library entry function, as the loader passes them.
enum EntryReason : unsigned {
    kProcessDetach = 0,
    kProcessAttach = 1,
    kThreadAttach = 2,
    kThreadDetach = 3,
};

// The library's entry function: module handle (may be null where the platform has none) and
// reason code. Returns 1 for success.
using EntryFunction = int (*)(void* module, unsigned reason);

// The full (absolute) file name of the module that holds this code: the library itself when
// the code is linked into it, the program when it is linked into a program; "" when the
// platform cannot tell. A library loaded under a relative name is told by the folder that is
// current at the call: ask at load time (the entry function's attach), or ask the hook.
std::string ModuleFileName(void* module);

// Calls entry with process attach when it is constructed and with process detach when it is
// destroyed, where the platform has no entry point of its own; on Windows it only hands entry
// to DllMain, which the loader calls with every reason. Define exactly one, as the last of the
// library-lifetime objects, so that attach runs after they are all constructed and detach
// before any is destroyed.
class LibraryHook {
public:
    explicit LibraryHook(EntryFunction entry);
    ~LibraryHook();
    LibraryHook(const LibraryHook&) = delete;
    LibraryHook& operator=(const LibraryHook&) = delete;

    // ModuleFileName as it was when the hook was made, before entry's attach: at load time,
    // whatever folder the program changes to afterwards.
    const std::string& ModuleFile() const { return moduleFile; }

private:
    EntryFunction entry;
    std::string moduleFile;
};

}  // namespace platform
