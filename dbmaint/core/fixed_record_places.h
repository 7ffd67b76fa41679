#pragma once

#include <cstddef>
#include <string>

#include "record_header.h"
#include "save_database.h"

// The fixed records by their places among the reading notes' offsets: the
// campaign, the map, each hex in turn, then the political record.
namespace dbmaint {

// "campaign record", "hex record at (1,0)", ...
std::string fixedRecordName(const SaveDatabase& db, std::size_t place);

const RecordHeader& fixedRecordHeader(const SaveDatabase& db, std::size_t place);

}  // namespace dbmaint
