// The library's own file name, for POSIX systems with dladdr.
#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

#include "platform/module.h"

namespace platform {

namespace {

// Any object of this module: dladdr tells which loaded file holds it.
const char moduleAnchor = 0;

// The running program's own file, for code linked into the program rather than a library.
std::string ProgramFileName() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

// The loader keeps the name a library was loaded under, which may be relative to the folder
// that was current then.
std::string AbsoluteFileName(const char* loadedName) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(loadedName, error);
    return error ? std::string(loadedName) : absolute.lexically_normal().string();
}

std::string LoadedFileName() {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(&moduleAnchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr) {
        return "";
    }
    // The program itself has an empty name in the loader's list.
    if (map->l_name == nullptr || map->l_name[0] == '\0') {
        return ProgramFileName();
    }
    return AbsoluteFileName(map->l_name);
}

}  // namespace

std::string ModuleFileName(void* /*module: a handle on Windows only*/) {
    return LoadedFileName();
}

}  // namespace platform
