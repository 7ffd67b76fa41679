#pragma once

#include "byte_cursor.h"
#include "class_tags.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr std::string_view kPreparedMissionsTag = sds::tags::kPreparedMissions;

// The missions themselves are not parsed: everything after the object id is
// kept as tail bytes.
struct tPreparedMissions {
    RecordHeader header;
    Bytes tail;
};

void read(ByteCursor& in, const RecordFrame& frame, tPreparedMissions& missions);
void write(ByteSink& out, const tPreparedMissions& missions);

}  // namespace dbmaint
