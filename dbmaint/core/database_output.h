#pragma once

#include <iosfwd>

#include "file_system.h"
#include "replacement_file.h"
#include "save_database.h"

namespace dbmaint {

struct DatabaseOutputResult {
    bool databaseWritten = false;
    // The database could not be written, or an info file could not be
    // produced beside it.
    bool failed = false;
};

// Writes the database into `output`, which is open, and beside it the info
// files of its campaign. The database is staged first; the info files follow
// it into place. Reports on the console, ending with "Wrote N objects".
DatabaseOutputResult writeDatabaseOutput(const SaveDatabase& db, sds::ReplacementFile& output,
                                         sds::FileSystem& files, std::ostream& console);

}  // namespace dbmaint
