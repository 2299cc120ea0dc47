// libFuzzer's entry, bound to one target by TENFOLD_FUZZ_TARGET when each fuzzer is built.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tenfold::fuzz::TENFOLD_FUZZ_TARGET(data, size);
}
