#pragma once

#include <cstdint>
#include <span>

#include "problem.h"

namespace fuzzing {

// A whole cleaner run on the bytes as Qrv7Spd.sds, with its files in memory.
// The run ends with one of its statuses; a complete run's output is never
// longer than its input, and cleaning it ends with one of the statuses too; a
// failed run leaves no output; on inputs of up to 4 KiB the plain token-by-token cleaner
// prints the same transcript, ends with the same status and leaves the same
// output.
Problem checkCleanerRun(std::span<const std::uint8_t> bytes);

}  // namespace fuzzing
