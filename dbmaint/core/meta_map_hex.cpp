/*
 * Reads and writes one hex record as header, described fields and tail, in the same order both
 * ways.
 */
#include "meta_map_hex.h"

namespace dbmaint {

void read(ByteCursor& in, tMetaMapHex& hex) {
    const RecordFrame frame = readRecordHeader(in, hex.header);
    readFields(in, hex);
    hex.tail = readTail(in, frame);
}

void write(ByteSink& out, const tMetaMapHex& hex) {
    writeRecordHeader(out, hex.header);
    writeFields(out, hex);
    out.bytes(hex.tail);
}

}  // namespace dbmaint
