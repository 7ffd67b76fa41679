#pragma once

#include <cstdint>

#include "../core/console.h"

namespace dbmaint {

// Asks the operator for the prestige needed to reach the rank of Captain,
// which the report leaves out of every captain's figures. An entry that is
// not a number counts as 0; the end of the input stops the run like any
// other prompt (Console throws InputEnded), before a report is begun.
std::int32_t askCaptainPrestige(Console& console);

}  // namespace dbmaint
