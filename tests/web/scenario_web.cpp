// The scenario played on the WebAssembly core under node: the core is linked in, its game
// directory is the fixed folder of the virtual file system, and the transcript goes to the
// standard output for run.sh to compare with the one of libDrovaCore.so.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "DrovaCore.h"
#include "scenario.h"
#include "turn_timing.h"

namespace {

// Where the build embeds the bundled data/cfg, apart from the game directory it is copied to.
constexpr const char* kBundledCfg = "/bundle/cfg";
constexpr const char* kGameDir = "/drova";

void* ExportByName(const char* name) {
    static const std::map<std::string, void*> exports = {
        {"Setup", reinterpret_cast<void*>(&Setup)},
        {"NewGame", reinterpret_cast<void*>(&NewGame)},
        {"ResetGame", reinterpret_cast<void*>(&ResetGame)},
        {"LoadGame", reinterpret_cast<void*>(&LoadGame)},
        {"SaveGame", reinterpret_cast<void*>(&SaveGame)},
        {"ProcessTurn", reinterpret_cast<void*>(&ProcessTurn)},
        {"GenZoneInfo", reinterpret_cast<void*>(&GenZoneInfo)},
        {"GetSetting", reinterpret_cast<void*>(&GetSetting)},
        {"SetSetting", reinterpret_cast<void*>(&SetSetting)},
        {"GetSaveGamePath", reinterpret_cast<void*>(&GetSaveGamePath)},
        {"GetDataPath", reinterpret_cast<void*>(&GetDataPath)},
        {"GetPlayerTemplate", reinterpret_cast<void*>(&GetPlayerTemplate)},
    };
    const auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
}

// timed: the crowded turn timed instead of the scenario (--turns), as the Linux driver times it.
int Run(bool timed) {
    // The module has no file of its own to copy into the game directory: a stand-in does.
    const std::string standIn = "/bundle/DrovaCore.wasm";
    std::ofstream(standIn, std::ios::binary) << "";
    scenario::LayOutGameDirectory(kGameDir, standIn, "DrovaCore.wasm", kBundledCfg);
    scenario::Exports exports;
    const std::string missing = scenario::FindExports(ExportByName, exports);
    if (!missing.empty()) {
        std::fprintf(stderr, "exports missing: %s\n", missing.c_str());
        return 1;
    }
    if (timed) {
        return scenario::TimeTurns(exports, kGameDir, 2000, 41, std::cout) ? 0 : 1;
    }
    const bool held = scenario::Play(exports, kGameDir, {kGameDir}, std::cout);
    std::cout.flush();
    return std::cout && held ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc == 2 && std::string(argv[1]) == "--turns");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scenario failed: %s\n", error.what());
        return 1;
    }
}
