#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dbclean {

// The status of a command line that asks for anything but a cleaning run.
inline constexpr int kStatusUsage = 2;

// Answers the options --help (also -h and /?) and --version, and refuses any
// other argument: dbclean always works on the database in the current directory,
// so a name on its command line would only mislead. Returns the exit status
// when the command line is answered here; nothing when the cleaner is to run.
// "--" ends the options.
std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out);

}  // namespace dbclean
