#include "db_writer.h"

namespace dbmaint {

EncodedDatabase encodeDatabase(const SaveDatabase& db) {
    EncodedDatabase encoded;
    ByteSink out(encoded.bytes);
    write(out, db.header);
    write(out, db.campaign);
    write(out, db.map);
    for (const tMetaMapHex& hex : db.MapHexPtr) write(out, hex);
    write(out, db.political);

    std::int64_t written = 0;
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        if (i < db.deletionMarks.size() && db.deletionMarks[i] != 0) continue;
        writeObject(out, db.objects[i]);
        ++written;
    }
    encoded.recordsWritten = written + db.hexCount + 3;
    return encoded;
}

}  // namespace dbmaint
