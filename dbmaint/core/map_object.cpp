/*
 * Reads and writes the map record as header, described fields and tail, in the same order both
 * ways, and works out from its dimensions how many hex records follow.
 */
#include "map_object.h"

namespace dbmaint {

void read(ByteCursor& in, tMapObject& map) {
    const RecordFrame frame = readRecordHeader(in, map.header);
    readFields(in, map);
    map.tail = readTail(in, frame);
}

void write(ByteSink& out, const tMapObject& map) {
    writeRecordHeader(out, map.header);
    writeFields(out, map);
    out.bytes(map.tail);
}

std::int64_t hexCount(const tMapObject& map) {
    return std::int64_t{map.columns} * map.rows;
}

std::int64_t hexRecordsToRead(const tMapObject& map) {
    // Without this test two negative dimensions would give a positive count: -2 x -3 is 6.
    if (map.columns < 0 || map.rows < 0) return 0;
    return hexCount(map);
}

}  // namespace dbmaint
