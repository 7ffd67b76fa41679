#pragma once

#include <string>
#include <vector>

#include "../core/console.h"
#include "file_system.h"

namespace dbmaint {

// The run the operator answers at the console: reads the database named
// first in `names` (or asked for), asks what to do and cleans, edits or
// writes a report; returns the exit status.
int runInteractive(const std::vector<std::string>& names, Console& console, sds::FileSystem& files);

}  // namespace dbmaint
