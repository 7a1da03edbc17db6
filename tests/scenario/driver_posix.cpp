// The scenario played on libDrovaCore.so, loaded with dlopen from a temporary game directory:
// the Linux half of the comparison with the Windows test client.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "scenario.h"
#include "turn_timing.h"

namespace {

// The crowded turn timed instead of the scenario (--turns): what it costs here, to set beside
// the DLL under wine and the WebAssembly core under node.
constexpr int kTimedBots = 2000;
constexpr int kTimedTurns = 41;

int Run(const char* library, const char* cfgFolder, const char* transcriptFile) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("drova-scenario-" + std::to_string(getpid()));
    scenario::RemoveFolder(root);
    const std::filesystem::path gameDir = root / "game";
    const std::filesystem::path copy =
        scenario::LayOutGameDirectory(gameDir, library, "libDrovaCore.so", cfgFolder);

    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", copy.c_str(), dlerror());
        scenario::RemoveFolder(root);
        return 1;
    }
    scenario::Exports exports;
    const std::string missing =
        scenario::FindExports([handle](const char* name) { return dlsym(handle, name); }, exports);
    int status = 0;
    if (missing.empty() && transcriptFile == nullptr) {
        status = scenario::TimeTurns(exports, gameDir, kTimedBots, kTimedTurns, std::cout) ? 0 : 1;
    } else if (missing.empty()) {
        std::ofstream transcript(transcriptFile, std::ios::binary);
        const bool held = scenario::Play(exports, gameDir, {gameDir.string()}, transcript);
        status = transcript && held ? 0 : 1;
    } else {
        std::fprintf(stderr, "exports missing: %s\n", missing.c_str());
        status = 1;
    }
    dlclose(handle);
    scenario::RemoveFolder(root);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool timed = argc == 4 && std::string(argv[1]) == "--turns";
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s LIBRARY CFG-FOLDER TRANSCRIPT\n"
                     "       %s --turns LIBRARY CFG-FOLDER\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        return timed ? Run(argv[2], argv[3], nullptr) : Run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scenario failed: %s\n", error.what());
        return 1;
    }
}
