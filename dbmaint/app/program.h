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
// report file, output database), `in` and `out` the console, where texts for
// the database are typed as `typed` says.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               TypedText typed = TypedText::AsBytes);
// The same with the outputs written through `files`.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               sds::FileSystem& files, TypedText typed = TypedText::AsBytes);

}  // namespace dbmaint
