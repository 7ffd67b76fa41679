#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "file_system.h"

namespace dbmaint {

// dbmaint --from-json DOC OUT: writes the save database a JSON document
// describes, with its info files, as clean and edit write theirs.
int runFromJson(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files);

}  // namespace dbmaint
