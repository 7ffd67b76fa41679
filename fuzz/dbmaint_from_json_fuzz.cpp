// libFuzzer entry point: see checkJsonDocument for what is checked.
#include <cstddef>
#include <cstdint>

#include "support/dbmaint_checks.h"
#include "support/fuzz_main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stopOn(fuzzing::checkJsonDocument({data, size}));
    return 0;
}
