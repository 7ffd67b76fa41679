#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "byte_view.h"
#include "census.h"
#include "large_allocator.h"
#include "record_layout.h"

namespace dbclean {

// An auction is invalid when no ship of the database has the identifier it offers.
void validateAuctions(AuctionTable& auctions, const ShipTable& ships);

// A ship stays when a remaining (non-AI) character owns it or any auction, valid or not,
// offers it.
void flagShipsForRemoval(ShipTable& ships, const CharacterTable& characters,
                         const AuctionTable& auctions);

// A source of byte ranges to remove, sorted, separate and inside the buffer.
class RangeSource {
  public:
    virtual ~RangeSource() = default;
    virtual std::optional<ByteRange> next() = 0;
};

// The byte ranges of every removed object (AI characters, removed ships, invalid auctions),
// clipped to the buffer, in file order, and joined where they overlap or touch. They are
// merged from the three tables, each in file order already, one at a time.
class RemovedRanges : public RangeSource {
  public:
    RemovedRanges(std::size_t bufferSize, const CharacterTable& characters, const ShipTable& ships,
                  const AuctionTable& auctions);

    std::optional<ByteRange> next() override;

  private:
    // The removed rows of one table as clipped, non-empty ranges, in order. Once the table is
    // used up its head is kNone, which begins after every range.
    template <typename Row>
    class RemovedRows {
      public:
        RemovedRows(const RowTable<Row>& rows, std::size_t bufferSize);
        ByteRange head() const { return head_; }
        void pop();

      private:
        const RowTable<Row>& rows_;
        std::size_t bufferSize_;
        std::size_t index_ = 0;
        ByteRange head_;
    };

    static constexpr ByteRange kNone{SIZE_MAX, SIZE_MAX};

    ByteRange takeEarliest();

    RemovedRows<CharacterRow> characters_;
    RemovedRows<ShipRow> ships_;
    RemovedRows<AuctionRow> auctions_;
    ByteRange pending_ = kNone;
};

// Moves the bytes that no removed range covers to the front of the buffer, in their order, and
// returns how many there are. The ranges must be sorted, separate and inside the buffer.
std::size_t keepUncoveredBytes(std::span<std::uint8_t> bytes, RangeSource& removed);

// The header's object count stands at offsets 4 to 7.
inline constexpr std::size_t kObjectCountOffset = sds::layout::kObjectCountOffset;

// The part of the count field, offsets 4 to 7, that the filtered bytes hold: shorter than four
// bytes, or empty, when they end before offset 8.
std::span<std::uint8_t> objectCountField(std::span<std::uint8_t> filtered);

// Stores the object count in that part of the count field, so a filtered database shorter than
// 8 bytes never grows.
void storeObjectCount(std::span<std::uint8_t> filtered, std::span<const std::uint8_t, 4> count);

}  // namespace dbclean
