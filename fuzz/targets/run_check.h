// What every fuzz target does with its input: run its check and stop on the first problem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checks/checks.h"

inline int RunCheck(Check check, const std::uint8_t* data, std::size_t size) {
    const std::string problem = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "check failed: %s\n", problem.c_str());
        std::abort();  // libFuzzer keeps the input as a crash
    }
    return 0;
}
