#pragma once

#include <string>

namespace dbmaint {

// General floating-point notation with six significant digits: 2.5, 5,
// 3.33333, 1e+06.
std::string generalNotation(double value);

}  // namespace dbmaint
