// What every fuzz target does: turn the library's fuzz shortcuts on at start, then run its check
// on each input and stop on the first problem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "platform/fuzz_seam.h"

// libFuzzer calls it once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::UseFuzzShortcuts(true);
    return 0;
}

inline int RunCheck(Check check, const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        check(std::string_view(reinterpret_cast<const char*>(data), size), Depth::kSampled);
    if (!problem.empty()) {
        std::fprintf(stderr, "check failed: %s\n", problem.c_str());
        std::abort();  // libFuzzer keeps the input as a crash
    }
    return 0;
}
