#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "../core/console.h"
#include "file_system.h"

namespace dbmaint {

// Exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInputEnded = 1;
inline constexpr int kExitCannotOpenInput = 2;
inline constexpr int kExitDatabaseUnreadable = 3;
inline constexpr int kExitWriteFailed = 4;

// One run of dbmaint: `args` are the positional names (input database,
// report file, output database), `in` and `out` the console, which speaks
// as `text` says.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               ConsoleText text = {});
// The same with the outputs written through `files`.
int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               sds::FileSystem& files, ConsoleText text = {});

}  // namespace dbmaint
