#include "meta_map_hex.h"

namespace dbmaint {

void read(ByteCursor& in, tMetaMapHex& hex) {
    const RecordFrame frame = readRecordHeader(in, hex.header);
    in.bytes(hex.unnamedBytes);
    hex.column = in.i32();
    hex.row = in.i32();
    in.i32s(hex.owners);
    hex.terrain = in.i32();
    hex.planet = in.i32();
    hex.base = in.i32();
    hex.maximumEcon = in.i32();
    hex.currentEcon = in.i32();
    in.i32s(hex.maximumDv);
    in.i32s(hex.currentDv);
    in.i32s(hex.unnamedWords);
    hex.tail = readTail(in, frame);
}

void write(ByteSink& out, const tMetaMapHex& hex) {
    writeRecordHeader(out, hex.header);
    out.bytes(hex.unnamedBytes);
    out.i32(hex.column);
    out.i32(hex.row);
    out.i32s(hex.owners);
    out.i32(hex.terrain);
    out.i32(hex.planet);
    out.i32(hex.base);
    out.i32(hex.maximumEcon);
    out.i32(hex.currentEcon);
    out.i32s(hex.maximumDv);
    out.i32s(hex.currentDv);
    out.i32s(hex.unnamedWords);
    out.bytes(hex.tail);
}

}  // namespace dbmaint
