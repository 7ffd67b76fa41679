#pragma once

#include <cstdint>
#include <functional>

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
// both size words. `afterCampaign` runs once the campaign record is encoded
// (the info files are produced at that point).
EncodedDatabase encodeDatabase(const SaveDatabase& db, const std::function<void()>& afterCampaign);

}  // namespace dbmaint
