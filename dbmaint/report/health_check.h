#pragma once

#include <ostream>
#include <string>

#include "../core/input_file.h"

namespace dbmaint {

// The health check: reads the database exactly as every mode does, never
// writes anything, and prints a summary, the structural findings (with the
// byte offsets where they apply), the consistency findings and what a clean
// would do. Returns the exit status: 0 when nothing was found, 3 otherwise.
int checkDatabase(const std::string& name, InputFile input, std::ostream& out);

}  // namespace dbmaint
