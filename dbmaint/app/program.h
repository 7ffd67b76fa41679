#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "../core/console.h"
#include "../core/exit_status.h"
#include "file_system.h"

namespace dbmaint {

// One run of dbmaint: `args` are the positional names (input database,
// report file, output database), `in` and `out` the console, which speaks
// as `text` says.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               ConsoleText text = {});
// The same with the outputs written through `files`.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               sds::FileSystem& files, ConsoleText text = {});

}  // namespace dbmaint
