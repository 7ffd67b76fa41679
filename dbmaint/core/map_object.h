#pragma once

#include <cstdint>

#include "byte_cursor.h"
#include "fields.h"
#include "record_header.h"

namespace dbmaint {

// The size of the galaxy map; columns x rows hex records follow it.
struct tMapObject {
    RecordHeader header;
    std::int32_t unknown1 = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    Bytes tail;
};

// columns x rows, computed wide so that no product overflows.
std::int64_t hexCount(const tMapObject& map);

// The fields between the record's header and its tail.
template <typename Fields, Described<tMapObject> Map>
void describeFields(Fields& f, Map& map) {
    f.word("unknown_1", map.unknown1);
    f.word(labelled("columns", "size").joinedAs(Joined::Size), map.columns);
    f.word(labelled("rows", "size").joinedAs(Joined::Size), map.rows);
    f.derivedNumber("hex_count", hexCount(map));
}

void read(ByteCursor& in, tMapObject& map);
void write(ByteSink& out, const tMapObject& map);

// How many hex records follow the map: none when either dimension is negative.
std::int64_t hexRecordsToRead(const tMapObject& map);

}  // namespace dbmaint
