// libFuzzer's entry, built once per target with CRUMB_FUZZ_TARGET naming its function.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRUMB_FUZZ_TARGET(data, size);
    return 0;
}
