#pragma once

#include <string_view>

#include "problem.h"

namespace fuzzing {

// What a strict reading of the text as one JSON document (RFC 8259) finds
// wrong with it: nothing when it is one. Strict beyond the grammar: strings
// must be valid UTF-8 without surrogates, no object may name a member twice,
// and nesting stops at 64 levels.
Problem jsonProblem(std::string_view text);

}  // namespace fuzzing
