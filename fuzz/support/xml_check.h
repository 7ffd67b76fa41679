#pragma once

#include <string_view>

#include "problem.h"

namespace fuzzing {

// What a real XML parser finds wrong with the text as an XML 1.0 document:
// nothing when it is well-formed. A build without the parser checks nothing.
Problem xmlProblem(std::string_view text);

}  // namespace fuzzing
