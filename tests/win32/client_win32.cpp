// The 32-bit Windows test client: loads DrovaCore.dll with LoadLibraryA from a temporary game
// directory and drives it through GetProcAddress alone. It checks the trace log of loading, of
// a thread it starts and ends and of unloading, and plays the scenario, whose transcript it
// writes for the comparison with the Linux one. Prints a closing "N passed, N failed" line.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario.h"
#include "turn_timing.h"

namespace {

// The full lines the trace log must hold; CheckTrace compares them character by character.
constexpr const char* kAttach = "***DLL_PROCESS_ATTACH";
constexpr const char* kThreadAttach = "---DLL_THREAD_ATTACH";
constexpr const char* kThreadDetach = "---DLL_THREAD_DETACH";
constexpr const char* kDetach = "***DLL_PROCESS_DETACH";

// Counted by Check; main prints both and derives the exit code from failed. They have no lock, so
// Check belongs on the main thread, where all its calls are.
int passed = 0;
int failed = 0;

// A failed check is only counted and printed, it does not stop the run. Where later steps depend
// on it, the caller has to test the condition again, as PlayScenario does for missing exports.
void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// The lines of the trace log, whatever their line ends.
std::vector<std::string> TraceLines(const std::filesystem::path& file) {
    // Binary mode keeps the carriage returns, which are then cut off below. A file that cannot be
    // opened gives no lines, so a missing log fails the comparison.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // Text after the last line end is marked, so an unfinished line can never equal an expected
    // one.
    if (start < text.size()) {
        lines.push_back(text.substr(start) + " (no line end)");
    }
    return lines;
}

// The whole log is compared, so an extra, repeated or misplaced line fails just like a missing
// one. The message shows all lines found.
void CheckTrace(const std::filesystem::path& file, const std::vector<std::string>& expected,
                const std::string& when) {
    const std::vector<std::string> lines = TraceLines(file);
    std::string shown;
    for (const std::string& line : lines) {
        shown += " [" + line + "]";
    }
    Check(lines == expected, "trace log " + when + ":" + shown);
}

// It has nothing to do: its start and end alone make Windows notify the loaded DLL.
DWORD WINAPI ThreadThatEnds(LPVOID /*unused*/) {
    return 0;
}

void RunAThread() {
    HANDLE thread = CreateThread(nullptr, 0, &ThreadThatEnds, nullptr, 0, nullptr);
    Check(thread != nullptr, "CreateThread");
    if (thread != nullptr) {
        // Windows sends the detach notice before the thread's handle is signalled, so after this
        // wait both thread lines can be expected in the log.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

std::string ModuleFolder(HMODULE module) {
    char name[MAX_PATH * 4] = "";
    const DWORD length = GetModuleFileNameA(module, name, sizeof name);
    std::string text(name, length);
    // Cuts the file name off at the last separator of either kind: C:\t\game\DrovaCore.dll gives
    // C:\t\game.
    return text.substr(0, text.find_last_of("\\/"));
}

void PlayScenario(HMODULE module, const std::filesystem::path& gameDir,
                  const char* transcriptFile) {
    scenario::Exports exports;
    const std::string missing = scenario::FindExports(
        [module](const char* name) {
            return reinterpret_cast<void*>(GetProcAddress(module, name));
        },
        exports);
    Check(missing.empty(), "GetProcAddress finds the twelve exports; missing: " + missing);
    // The scenario calls through these pointers, so it must not start while one of them is null.
    if (!missing.empty()) {
        return;
    }
    const std::string folder = ModuleFolder(module);
    char dataPath[DROVACORE_PATH_CAPACITY] = "";
    exports.GetDataPath(dataPath);
    // The folder keeps the separators Windows reports, but the part the DLL appends must begin
    // with a forward slash.
    Check(std::string(dataPath) == folder + "/data",
          "the base path is the folder of the DLL: " + std::string(dataPath));

    std::ofstream transcript(transcriptFile, std::ios::binary);
    Check(scenario::Play(exports, gameDir, {gameDir.string(), folder}, transcript),
          "the scenario's own checks held");
    // Looked at after playing, the stream's state tells of a failed opening as well as of a failed
    // write up to here.
    Check(static_cast<bool>(transcript), std::string("transcript written to ") + transcriptFile);
}

// The crowded turn timed instead of the checks (--turns), as the Linux driver times it.
void TimeTurns(const char* library, const char* cfgFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("drova-turns-" + std::to_string(GetCurrentProcessId()));
    // A process id can come round again, so a folder left by an earlier run under the same one is
    // cleared first.
    scenario::RemoveFolder(root);
    const std::filesystem::path gameDir = root / "game";
    const std::string copy =
        scenario::LayOutGameDirectory(gameDir, library, "DrovaCore.dll", cfgFolder).string();
    HMODULE module = LoadLibraryA(copy.c_str());
    Check(module != nullptr, "LoadLibraryA " + copy);
    if (module != nullptr) {
        scenario::Exports exports;
        const std::string missing = scenario::FindExports(
            [module](const char* name) {
                return reinterpret_cast<void*>(GetProcAddress(module, name));
            },
            exports);
        // The turns are timed only when every export was found; a missing one fails this check
        // without a call.
        Check(missing.empty() && scenario::TimeTurns(exports, gameDir, 2000, 41, std::cout),
              "the crowded turns were timed");
        // The DLL lies in the folder removed below, and Windows does not delete a file that is
        // loaded as a module.
        FreeLibrary(module);
    }
    scenario::RemoveFolder(root);
}

// Each trace check expects the whole log up to that moment, so the steps depend on their order: a
// thread started or a library loaded in between would change every later expectation.
void Run(const char* library, const char* cfgFolder, const char* transcriptFile) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("drova-client-" + std::to_string(GetCurrentProcessId()));
    scenario::RemoveFolder(root);
    const std::filesystem::path gameDir = root / "game";
    const std::string copy =
        scenario::LayOutGameDirectory(gameDir, library, "DrovaCore.dll", cfgFolder).string();
    const std::filesystem::path trace = gameDir / "DrovaCore.txt";

    HMODULE module = LoadLibraryA(copy.c_str());
    Check(module != nullptr, "LoadLibraryA " + copy);
    if (module == nullptr) {
        scenario::RemoveFolder(root);
        return;
    }
    CheckTrace(trace, {kAttach}, "after LoadLibraryA");
    RunAThread();
    CheckTrace(trace, {kAttach, kThreadAttach, kThreadDetach}, "after a thread ran");
    PlayScenario(module, gameDir, transcriptFile);
    // The same three lines as before: playing the scenario must add nothing to the log.
    CheckTrace(trace, {kAttach, kThreadAttach, kThreadDetach}, "after the scenario");
    Check(FreeLibrary(module) != 0, "FreeLibrary");
    // FreeLibrary only drops one reference and succeeds even if others remain. That the module is
    // no longer found shows it really went, without which the second loading would meet the old
    // state.
    Check(GetModuleHandleA(copy.c_str()) == nullptr, "FreeLibrary unloads the DLL");
    CheckTrace(trace, {kAttach, kThreadAttach, kThreadDetach, kDetach}, "after FreeLibrary");

    // Loaded again, the library starts afresh: a new log, and no templates before Setup.
    module = LoadLibraryA(copy.c_str());
    Check(module != nullptr, "LoadLibraryA again");
    if (module != nullptr) {
        // A single line is expected although the file held four before, so loading must begin the
        // log anew and not append to it.
        CheckTrace(trace, {kAttach}, "after loading again");
        auto getPlayerTemplate = reinterpret_cast<DrovaGetPlayerTemplateFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "GetPlayerTemplate")));
        char name[256] = "";
        Check(getPlayerTemplate != nullptr && getPlayerTemplate(0, name) == 0,
              "a reloaded library has no templates before Setup");
        FreeLibrary(module);
        // No thread ran this time, so the log goes straight from attach to detach.
        CheckTrace(trace, {kAttach, kDetach}, "after the second FreeLibrary");
    }
    scenario::RemoveFolder(root);
}

}  // namespace

int main(int argc, char** argv) {
    // Both forms have three arguments, so the count is tested first and the first argument then
    // tells them apart. Wrong usage ends with 2, to differ from the 1 of failed checks.
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s DrovaCore.dll CFG-FOLDER TRANSCRIPT\n"
                     "       %s --turns DrovaCore.dll CFG-FOLDER\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        if (std::string(argv[1]) == "--turns") {
            TimeTurns(argv[2], argv[3]);
        } else {
            Run(argv[1], argv[2], argv[3]);
        }
    } catch (const std::exception& error) {
        // An exception becomes a failed check, so the closing line is still printed and the exit
        // code is 1.
        Check(false, std::string("the client stopped: ") + error.what());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
