#include "db_writer.h"

namespace dbmaint {

namespace {

// Records are encoded into one reused buffer that is handed on whenever it
// holds a piece, between records, so the whole database is never held
// twice; a record whose lists hold more than a piece is handed on in pieces
// too.
class PieceWriter {
  public:
    // The buffer grows to about a piece as it is needed, so that a small
    // database never pays for a large buffer.
    explicit PieceWriter(const DatabaseEmitter& emit)
        : emit_(emit), pieces_(emit), sink_(buffer_, pieces_, kWrittenPiece) {}
    // For records to encode.
    ByteSink& sink() {
        handOnRun();
        return sink_;
    }
    // Bytes written back as they are. Neighbouring runs of the input are
    // handed on as one, without a copy.
    void raw(std::span<const std::uint8_t> bytes) {
        handOnBuffer();
        if (!run_.empty() && run_.data() + run_.size() == bytes.data()) {
            run_ = {run_.data(), run_.size() + bytes.size()};
            return;
        }
        handOnRun();
        run_ = bytes;
    }
    // Call between records.
    void handOnIfFull() {
        if (buffer_.size() >= kWrittenPiece) handOnBuffer();
    }
    void handOn() {
        handOnBuffer();
        handOnRun();
    }

  private:
    void handOnBuffer() {
        if (!buffer_.empty()) emit_(buffer_);
        buffer_.clear();
    }
    void handOnRun() {
        if (!run_.empty()) emit_(run_);
        run_ = {};
    }

    const DatabaseEmitter& emit_;
    // Within a record, no run waits: sink() handed it on.
    EmittedPieces pieces_;
    Bytes buffer_;
    ByteSink sink_;
    std::span<const std::uint8_t> run_;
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
    for (const ObjectSlot& object : db.objects) {
        if (object.removed) continue;
        if (object.holdsRecord()) {
            writeObject(writer.sink(), object);
        } else {
            writer.raw(object.bytes());
        }
        ++written;
        writer.handOnIfFull();
    }
    writer.handOn();
    return written + fixedRecordCount(db.map);
}

EncodedDatabase encodeDatabase(const SaveDatabase& db) {
    EncodedDatabase encoded;
    encoded.recordsWritten = writeDatabase(db, [&](std::span<const std::uint8_t> piece) {
        encoded.bytes.insert(encoded.bytes.end(), piece.begin(), piece.end());
    });
    return encoded;
}

}  // namespace dbmaint
