// libFuzzer target: the saved game check.
#include "targets/run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunCheck(CheckSavedGame, data, size);
}
