// libFuzzer target: the commands check.
#include "targets/run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunCheck(CheckCommands, data, size);
}
