#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "../core/input_file.h"

namespace dbmaint {

// Reads an input database whole. Where it cannot be had, says why in one line
// and sets the status the run ends with.
std::optional<InputFile> readInput(const std::string& name, std::ostream& out, int& status);

}  // namespace dbmaint
