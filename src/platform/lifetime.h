// The platform layer's library-lifetime state: what the seams, the temporary file names and the
// Windows entry point keep between calls. Reach it through this header only.
#pragma once

#include <type_traits>

#include "platform/module.h"

namespace platform {

// Constant-initialised and never destroyed (it has no destructor): it is ready before the core's
// library-lifetime objects are constructed, which use it while they are, and still there after
// they are destroyed, when Windows may call the entry point once more.
struct PlatformState {
    // The fault seam of the file steps (fault_seam.h): the step to fail (0: none), and the
    // steps counted since it was set.
    int failingStep = 0;
    int stepsTaken = 0;
    // The fuzz targets' seam (fuzz_seam.h).
    bool fuzzShortcuts = false;
    // Temporary file names handed out, so that the names of one process differ by call.
    unsigned temporaryNames = 0;
    // Windows: the entry function DllMain hands every loader event to, set by the library hook.
    EntryFunction libraryEntry = nullptr;
};
static_assert(std::is_trivially_destructible_v<PlatformState>);

extern constinit PlatformState platformState;

}  // namespace platform
