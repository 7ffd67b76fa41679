#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "byte_cursor.h"
#include "save_database.h"

namespace dbmaint {

// Takes the bytes of the database piece by piece, as they are produced.
using DatabaseEmitter = std::function<void(std::span<const std::uint8_t>)>;

// Bytes are handed on in pieces of about this many.
inline constexpr std::size_t kWrittenPiece = std::size_t{1} << 20;

// Hands what a sink holds on to an emitter whenever a long list fills it.
class EmittedPieces final : public SinkOverflow {
  public:
    explicit EmittedPieces(const DatabaseEmitter& emit) : emit_(emit) {}

    void handOn(Bytes& bytes) override {
        if (!bytes.empty()) emit_(bytes);
        bytes.clear();
    }

  private:
    const DatabaseEmitter& emit_;
};

// Writes the database in file order, leaving out the objects marked for
// deletion, in pieces of about a megabyte. Every tagged object is written
// with its one reconciled size in both size words. Returns the framed records
// written, the header excluded: objects + hexes + 3.
std::int64_t writeDatabase(const SaveDatabase& db, const DatabaseEmitter& emit);

struct EncodedDatabase {
    Bytes bytes;
    std::int64_t recordsWritten = 0;
};

// The same, into one buffer.
EncodedDatabase encodeDatabase(const SaveDatabase& db);

}  // namespace dbmaint
