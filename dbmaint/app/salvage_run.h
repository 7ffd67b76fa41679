#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "file_system.h"

namespace dbmaint {

// dbmaint --salvage DAMAGED OUT [OLDER]: writes into OUT everything of
// DAMAGED that is whole, says what was left out, and returns the exit status.
int runSalvage(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files);

}  // namespace dbmaint
