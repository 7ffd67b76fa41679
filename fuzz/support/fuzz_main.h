#pragma once

#include <cstdio>
#include <cstdlib>

#include "problem.h"

// Ends the fuzz run on a problem; libFuzzer keeps the input that caused it.
inline void stopOn(const fuzzing::Problem& problem) {
    if (!problem) return;
    std::fprintf(stderr, "property failed: %s\n", problem->c_str());
    std::abort();
}
