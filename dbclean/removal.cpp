/*
 * Decides which rows are removed and squeezes their bytes out of the buffer. validateAuctions and
 * flagShipsForRemoval write flags into the rows, isRemoved reads them, and RemovedRanges merges
 * the flagged rows of three tables into ranges that keepUncoveredBytes pulls one at a time. The
 * flags must be final before a RemovedRanges is built, because its constructor already looks up
 * the first removed row of each table. It keeps references to the tables, so they must outlive it.
 */
#include "removal.h"

#include <algorithm>
#include <cstring>

#include "id_set.h"
#include "marker_search.h"

namespace dbclean {
namespace {

IdSet shipIds(const ShipTable& ships) {
    sds::LargeVector<std::int32_t> ids;
    ids.reserve(ships.size());
    for (const ShipRow& ship : ships) ids.push_back(ship.id);
    return IdSet(ids);
}

IdSet remainingCharacterIds(const CharacterTable& characters) {
    const auto remaining = std::count_if(characters.begin(), characters.end(),
                                         [](const CharacterRow& c) { return !c.ai; });
    sds::LargeVector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(remaining));
    for (const CharacterRow& character : characters) {
        if (!character.ai) ids.push_back(character.id);
    }
    return IdSet(ids);
}

IdSet offeredShipIds(const AuctionTable& auctions) {
    sds::LargeVector<std::int32_t> ids;
    ids.reserve(auctions.size());
    for (const AuctionRow& auction : auctions) ids.push_back(auction.shipId);
    return IdSet(ids);
}

}  // namespace

void validateAuctions(AuctionTable& auctions, const ShipTable& ships) {
    const auto existing = shipIds(ships);
    for (AuctionRow& auction : auctions) auction.invalid = !existing.contains(auction.shipId);
}

void flagShipsForRemoval(ShipTable& ships, const CharacterTable& characters,
                         const AuctionTable& auctions) {
    const auto owners = remainingCharacterIds(characters);
    const auto offered = offeredShipIds(auctions);
    for (ShipRow& ship : ships)
        ship.remove = !owners.contains(ship.owner) && !offered.contains(ship.id);
}

bool isRemoved(const CharacterRow& character) {
    return character.ai;
}
bool isRemoved(const ShipRow& ship) {
    return ship.remove;
}
bool isRemoved(const AuctionRow& auction) {
    return auction.invalid;
}

template <typename Row>
RemovedRanges::RemovedRows<Row>::RemovedRows(const RowTable<Row>& rows, std::size_t bufferSize)
    : rows_(rows), bufferSize_(bufferSize) {
    pop();
}

template <typename Row>
void RemovedRanges::RemovedRows<Row>::pop() {
    while (index_ < rows_.size()) {
        // The index moves on before the row is judged, so the next pop resumes after the row that
        // gave the current head.
        const Row& row = rows_[index_++];
        if (!isRemoved(row)) continue;
        const ByteRange range = clipToBuffer(row.place, bufferSize_);
        if (range.begin < range.end) {
            head_ = range;
            return;
        }
    }
    head_ = kNone;
}

RemovedRanges::RemovedRanges(std::size_t bufferSize, const CharacterTable& characters,
                             const ShipTable& ships, const AuctionTable& auctions)
    : characters_(characters, bufferSize),
      ships_(ships, bufferSize),
      auctions_(auctions, bufferSize) {}

ByteRange RemovedRanges::takeEarliest() {
    // kNone begins at SIZE_MAX, so a used-up table loses to one that still has a range, and kNone
    // wins only when all three are used up.
    const ByteRange earliest =
        std::min({characters_.head(), ships_.head(), auctions_.head()},
                 [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    if (earliest.begin == kNone.begin) return kNone;
    // Only one table is popped per call. If two tables hold an equal range, the second copy comes
    // out on the next call and is absorbed by the joining in next().
    if (earliest == characters_.head()) {
        characters_.pop();
    } else if (earliest == ships_.head()) {
        ships_.pop();
    } else {
        auctions_.pop();
    }
    return earliest;
}

std::optional<ByteRange> RemovedRanges::next() {
    ByteRange joined = pending_ == kNone ? takeEarliest() : pending_;
    pending_ = kNone;
    if (joined == kNone) return std::nullopt;
    // Ranges 10-20, 15-30, 30-40 and 50-60 give 10-40 first, since a range that begins right at
    // the joined end still joins; 50-60 then waits in pending_ for the following call.
    for (ByteRange range = takeEarliest(); range != kNone; range = takeEarliest()) {
        if (range.begin > joined.end) {
            pending_ = range;
            break;
        }
        // A range nested inside the joined one must not shorten it, hence the maximum.
        joined.end = std::max(joined.end, range.end);
    }
    return joined;
}

std::size_t keepUncoveredBytes(std::span<std::uint8_t> bytes, RangeSource& removed) {
    std::size_t kept = 0;  // bytes already moved to the front
    std::size_t pos = 0;   // first byte not yet looked at
    // Source and target may overlap, hence memmove. For ten bytes with 2-4 and 7-8 removed, bytes
    // 0-2 stay, 4-7 move to 2, 8-10 move to 5, and 7 bytes are kept.
    const auto keepUpTo = [&](std::size_t end) {
        if (pos < end && kept < pos)
            std::memmove(bytes.data() + kept, bytes.data() + pos, end - pos);
        if (pos < end) kept += end - pos;
    };
    while (const auto range = removed.next()) {
        keepUpTo(range->begin);
        pos = range->end;
    }
    keepUpTo(bytes.size());
    return kept;
}

std::span<std::uint8_t> objectCountField(std::span<std::uint8_t> filtered) {
    // Clamping the offset keeps subspan within bounds: 6 bytes give a field of 2, and 3 bytes give
    // an empty one.
    const std::size_t begin = std::min(kObjectCountOffset, filtered.size());
    return filtered.subspan(begin, std::min<std::size_t>(4, filtered.size() - begin));
}

void storeObjectCount(std::span<std::uint8_t> filtered, std::span<const std::uint8_t, 4> count) {
    const std::span<std::uint8_t> field = objectCountField(filtered);
    std::copy(count.begin(), count.begin() + static_cast<std::ptrdiff_t>(field.size()),
              field.begin());
}

}  // namespace dbclean
