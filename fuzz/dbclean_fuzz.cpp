// libFuzzer entry point: see checkCleanerRun for what is checked.
#include <cstddef>
#include <cstdint>

#include "support/dbclean_checks.h"
#include "support/fuzz_main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stopOn(fuzzing::checkCleanerRun({data, size}));
    return 0;
}
