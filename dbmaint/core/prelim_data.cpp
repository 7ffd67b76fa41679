/*
 * Reads and writes the header in the field order describeFields gives.
 */
#include "prelim_data.h"

namespace dbmaint {

void read(ByteCursor& in, tPrelimData& header) {
    readFields(in, header);
}

void write(ByteSink& out, const tPrelimData& header) {
    writeFields(out, header);
}

}  // namespace dbmaint
