// The library's own file name and its entry point DllMain, for Windows.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/lifetime.h"
#include "platform/module.h"

namespace platform {

namespace {

// Any object of this module: the system tells which loaded module holds its address.
const char moduleAnchor = 0;

HMODULE ModuleOfThisCode() {
    HMODULE module = nullptr;
    const DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExA(flags, &moduleAnchor, &module) == 0) {
        return nullptr;
    }
    return module;
}

constexpr std::size_t kFirstCapacity = 1024;
// The longest path the system has, with its terminator.
constexpr std::size_t kLongestPath = 32768;

}  // namespace

// The system gives full names. A name that fills the buffer may have been cut, so the buffer
// grows until the name fits: a cut name would put the game directory somewhere else.
std::string ModuleFileName(void* module) {
    HMODULE handle = module != nullptr ? static_cast<HMODULE>(module) : ModuleOfThisCode();
    if (handle == nullptr) {
        return "";
    }
    std::vector<char> buffer(kFirstCapacity);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(handle, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return "";
        }
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        if (buffer.size() >= kLongestPath) {
            return "";
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The loader calls DllMain with every event, threads included: the hook only hands it entry.
// The hook is made while the library-lifetime objects are constructed, which the runtime does
// before it calls DllMain with process attach; at process detach DllMain runs before they are
// destroyed.
LibraryHook::LibraryHook(EntryFunction entry) : entry(entry), moduleFile(ModuleFileName(nullptr)) {
    platformState.libraryEntry = this->entry;
}

LibraryHook::~LibraryHook() {
    platformState.libraryEntry = nullptr;
}

}  // namespace platform

// Not listed in the export table: the loader finds it through the runtime's own entry point.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    const platform::EntryFunction entry = platform::platformState.libraryEntry;
    if (entry == nullptr) {
        return TRUE;
    }
    return entry(instance, reason) != 0 ? TRUE : FALSE;
}
