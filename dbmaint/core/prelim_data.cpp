#include "prelim_data.h"

namespace dbmaint {

void read(ByteCursor& in, tPrelimData& header) {
    in.bytes(header.saveVersion);
    header.objectCount = in.i32();
    header.lastObjectId = in.i32();
}

void write(ByteSink& out, const tPrelimData& header) {
    out.bytes(header.saveVersion);
    out.i32(header.objectCount);
    out.i32(header.lastObjectId);
}

}  // namespace dbmaint
