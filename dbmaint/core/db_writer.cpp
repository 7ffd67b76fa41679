#include "db_writer.h"

namespace dbmaint {

namespace {

// Records are encoded into one reused buffer that is handed on whenever it
// holds this much, so the whole database is never held twice.
constexpr std::size_t kPiece = std::size_t{1} << 20;

class PieceWriter {
  public:
    explicit PieceWriter(const DatabaseEmitter& emit) : emit_(emit), sink_(buffer_) {
        buffer_.reserve(kPiece + kPiece / 4);
    }
    ByteSink& sink() { return sink_; }
    // Call between records.
    void handOnIfFull() {
        if (buffer_.size() >= kPiece) handOn();
    }
    void handOn() {
        if (!buffer_.empty()) emit_(buffer_);
        buffer_.clear();
    }

  private:
    const DatabaseEmitter& emit_;
    Bytes buffer_;
    ByteSink sink_;
};

}  // namespace

std::int64_t writeDatabase(const SaveDatabase& db, const DatabaseEmitter& emit) {
    PieceWriter writer(emit);
    ByteSink& out = writer.sink();
    write(out, db.header);
    write(out, db.campaign);
    write(out, db.map);
    for (const tMetaMapHex& hex : db.MapHexPtr) {
        write(out, hex);
        writer.handOnIfFull();
    }
    write(out, db.political);

    std::int64_t written = 0;
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        if (i < db.deletionMarks.size() && db.deletionMarks[i] != 0) continue;
        writeObject(out, db.objects[i]);
        ++written;
        writer.handOnIfFull();
    }
    writer.handOn();
    return written + db.hexCount + 3;
}

EncodedDatabase encodeDatabase(const SaveDatabase& db) {
    EncodedDatabase encoded;
    encoded.recordsWritten = writeDatabase(db, [&](std::span<const std::uint8_t> piece) {
        encoded.bytes.insert(encoded.bytes.end(), piece.begin(), piece.end());
    });
    return encoded;
}

}  // namespace dbmaint
