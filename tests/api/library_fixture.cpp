// LibraryFixture: temporary game directories and the library loaded from them.
#include "library_fixture.h"

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {

// The fixture copies the built library into its own temporary folder and holds at most one dlopen
// handle, which all symbol lookups go through. MakeGameDirectory must run before Load without a
// name, since it sets the path that is opened.
std::string LoaderError() {
    const char* error = dlerror();
    return error == nullptr ? "unknown loader error" : error;
}

}  // namespace

LibraryFixture::LibraryFixture() : startFolder(fs::current_path()) {}

// The temporary folder goes after this, when root is destroyed.
LibraryFixture::~LibraryFixture() {
    // Comes first, so that the library's unload steps still find the game directory in place.
    Unload();
    std::error_code ignored;
    // The error_code form keeps a failure from throwing out of the destructor.
    fs::current_path(startFolder, ignored);
}

void LibraryFixture::MakeGameDirectory(const GameLayout& layout) {
    gameDir = root / layout.folderName;
    libraryFile = gameDir / layout.libraryName;
    fs::create_directories(gameDir / "data/cfg");
    for (const auto& [name, text] : layout.configFiles) {
        WriteTextFile(gameDir / "data/cfg" / name, text);
    }
    fs::copy_file(DROVA_BUILT_LIBRARY, libraryFile, fs::copy_options::overwrite_existing);
}

void LibraryFixture::Load() {
    Load(libraryFile.string());
}

void LibraryFixture::Load(const std::string& loadName) {
    Unload();
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call.
    handle = dlopen(loadName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw std::runtime_error("cannot load " + loadName + ": " + LoaderError());
    }
}

void LibraryFixture::Start(const GameLayout& layout) {
    MakeGameDirectory(layout);
    Load();
}

void LibraryFixture::Unload() {
    if (handle != nullptr) {
        dlclose(handle);
        // Clearing the handle makes a second Unload harmless and lets FindSymbol report a missing
        // library.
        handle = nullptr;
    }
}

void* LibraryFixture::FindSymbol(const char* name) const {
    if (handle == nullptr) {
        throw std::runtime_error(std::string("no library loaded to look up ") + name);
    }
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("the library has no ") + name);
    }
    return symbol;
}
