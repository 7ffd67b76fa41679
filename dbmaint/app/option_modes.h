#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace dbmaint {

// A mode an option chooses: it takes its names from the command line, asks
// nothing and returns the run's exit status.
struct OptionMode {
    std::string_view option;       // "--check"
    std::string_view synopsis;     // its usage line after "dbmaint ": "--check input-db"
    std::string_view description;  // its paragraph of the usage text, with its line ends
    int (*run)(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files);
};

// Every mode an option chooses, in the order the usage text lists them.
std::span<const OptionMode> optionModes();

}  // namespace dbmaint
