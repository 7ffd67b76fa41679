#pragma once

#include <cstdint>
#include <optional>

#include "../core/record_header.h"
#include "json_writer.h"

namespace dbmaint {

// The object id and, as the member "record", how the record is framed: its
// two size words as read, its class tag and the header word and bytes.
void writeRecordHeader(const RecordHeader& header, JsonWriter& json);
// The same for a record whose texts and lists move its size words: `record`
// also holds how many bytes they took when the record was read.
void writeRecordHeader(const RecordHeader& header, std::int64_t variableBytesAsRead,
                       JsonWriter& json);

}  // namespace dbmaint
