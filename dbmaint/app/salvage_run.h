#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "file_system.h"

namespace dbmaint {

// dbmaint --salvage [--without-suspects] DAMAGED OUT [OLDER]: writes into
// OUT everything of DAMAGED that is whole, says what was left out and what
// may be damaged, and returns the exit status.
int runSalvage(const std::vector<std::string>& arguments, std::ostream& out,
               sds::FileSystem& files);

}  // namespace dbmaint
