// libFuzzer target: the game content check.
#include "targets/run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunCheck(CheckGameContent, data, size);
}
