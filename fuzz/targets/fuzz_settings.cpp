// libFuzzer target: the settings check.
#include "targets/run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunCheck(CheckSettings, data, size);
}
