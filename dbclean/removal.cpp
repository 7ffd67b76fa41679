#include "removal.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "byte_token.h"
#include "marker_search.h"

namespace dbclean {
namespace {

// The identifier stands in the four bytes right after the marker.
constexpr std::int64_t kAuctionShipIdAfterMarker = 4;
constexpr std::size_t kObjectCountOffset = 4;

std::unordered_set<ObjectId> shipIds(const std::vector<ShipRow>& ships) {
    std::unordered_set<ObjectId> ids;
    ids.reserve(ships.size());
    for (const ShipRow& ship : ships) ids.insert(ship.id);
    return ids;
}

std::unordered_set<ObjectId> remainingCharacterIds(const std::vector<CharacterRow>& characters) {
    std::unordered_set<ObjectId> ids;
    ids.reserve(characters.size());
    for (const CharacterRow& character : characters) {
        if (!character.ai && character.id) ids.insert(*character.id);
    }
    return ids;
}

std::unordered_set<ObjectId> offeredShipIds(const std::vector<AuctionRow>& auctions) {
    std::unordered_set<ObjectId> ids;
    ids.reserve(auctions.size());
    for (const AuctionRow& auction : auctions) ids.insert(auction.shipId);
    return ids;
}

template <typename Row, typename IsRemoved>
void appendRemoved(std::vector<ByteRange>& ranges, std::size_t bufferSize,
                   const std::vector<Row>& rows, IsRemoved isRemoved) {
    for (const Row& row : rows) {
        if (!isRemoved(row)) continue;
        const ByteRange range = clipToBuffer(row.place, bufferSize);
        if (range.begin < range.end) ranges.push_back(range);
    }
}

std::vector<ByteRange> mergeOverlapping(std::vector<ByteRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    std::vector<ByteRange> merged;
    for (const ByteRange& range : ranges) {
        if (!merged.empty() && range.begin <= merged.back().end) {
            merged.back().end = std::max(merged.back().end, range.end);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

}  // namespace

void readAuctionShipIds(ByteView view, std::vector<AuctionRow>& auctions) {
    OccurrenceCursor markers(view, asBytes(kAuctionShipMarker));
    for (AuctionRow& auction : auctions) {
        const ByteRange range = clipToBuffer(auction.place, view.size());
        std::optional<std::size_t> second;
        if (range.begin < range.end) second = markers.nthFrom(range.begin, 1);
        if (second && *second < range.end) {
            auction.shipId = static_cast<ObjectId>(
                view.u32At(static_cast<std::int64_t>(*second) + kAuctionShipIdAfterMarker));
        } else {
            auction.shipId = static_cast<ObjectId>(view.u32At(0));
        }
    }
}

void validateAuctions(std::vector<AuctionRow>& auctions, const std::vector<ShipRow>& ships) {
    const auto existing = shipIds(ships);
    for (AuctionRow& auction : auctions) auction.invalid = !existing.contains(auction.shipId);
}

void flagShipsForRemoval(std::vector<ShipRow>& ships, const std::vector<CharacterRow>& characters,
                         const std::vector<AuctionRow>& auctions) {
    const auto owners = remainingCharacterIds(characters);
    const auto offered = offeredShipIds(auctions);
    for (ShipRow& ship : ships)
        ship.remove = !owners.contains(ship.owner) && !offered.contains(ship.id);
}

std::vector<ByteRange> removedRanges(std::size_t bufferSize,
                                     const std::vector<CharacterRow>& characters,
                                     const std::vector<ShipRow>& ships,
                                     const std::vector<AuctionRow>& auctions) {
    std::vector<ByteRange> ranges;
    appendRemoved(ranges, bufferSize, characters, [](const CharacterRow& c) { return c.ai; });
    appendRemoved(ranges, bufferSize, ships, [](const ShipRow& s) { return s.remove; });
    appendRemoved(ranges, bufferSize, auctions, [](const AuctionRow& a) { return a.invalid; });
    return mergeOverlapping(std::move(ranges));
}

void dropRanges(Bytes& bytes, const std::vector<ByteRange>& removed) {
    std::size_t kept = 0;
    std::size_t pos = 0;
    auto keep = [&](std::size_t begin, std::size_t end) {
        if (begin < end && kept != begin)
            std::memmove(bytes.data() + kept, bytes.data() + begin, end - begin);
        kept += end - begin;
    };
    for (const ByteRange& range : removed) {
        keep(pos, range.begin);
        pos = range.end;
    }
    keep(pos, bytes.size());
    bytes.resize(kept);
}

void patchObjectCount(Bytes& bytes, std::uint32_t count) {
    const auto countBytes = objectCountBytes(count);
    for (std::size_t i = 0; i < countBytes.size(); ++i) {
        const std::size_t pos = kObjectCountOffset + i;
        if (pos < bytes.size()) bytes[pos] = countBytes[i];
    }
}

}  // namespace dbclean
