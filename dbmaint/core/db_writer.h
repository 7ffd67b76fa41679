#pragma once

#include <cstdint>

#include "byte_cursor.h"
#include "save_database.h"

namespace dbmaint {

struct EncodedDatabase {
    Bytes bytes;
    // Framed records written, the header excluded: objects + hexes + 3.
    std::int64_t recordsWritten = 0;
};

// Encodes the database in file order, leaving out the objects marked for
// deletion. Every tagged object is written with its one reconciled size in
// both size words.
EncodedDatabase encodeDatabase(const SaveDatabase& db);

}  // namespace dbmaint
