#pragma once

#include "../core/record_header.h"
#include "json_writer.h"

namespace dbmaint {

// The object id and, as the member "record", how the record is framed: its
// two size words as read, its class tag and the header word and bytes.
void writeRecordHeader(const RecordHeader& header, JsonWriter& json);

}  // namespace dbmaint
