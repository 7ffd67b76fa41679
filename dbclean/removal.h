#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_view.h"
#include "census.h"

namespace dbclean {

// The offered ship's identifier follows the second auction-ship marker that begins inside the
// auction. An auction with fewer than two such markers takes the first four bytes of the
// database instead.
void readAuctionShipIds(ByteView view, std::vector<AuctionRow>& auctions);

// An auction is invalid when no ship of the database has the identifier it offers.
void validateAuctions(std::vector<AuctionRow>& auctions, const std::vector<ShipRow>& ships);

// A ship stays when a remaining (non-AI) character owns it or any auction, valid or not,
// offers it.
void flagShipsForRemoval(std::vector<ShipRow>& ships, const std::vector<CharacterRow>& characters,
                         const std::vector<AuctionRow>& auctions);

// The byte ranges of every removed object (AI characters, removed ships, invalid auctions),
// clipped to the buffer, sorted and merged where they overlap or touch.
std::vector<ByteRange> removedRanges(std::size_t bufferSize,
                                     const std::vector<CharacterRow>& characters,
                                     const std::vector<ShipRow>& ships,
                                     const std::vector<AuctionRow>& auctions);

// Moves the bytes that no removed range covers to the front, in file order, and shrinks the
// buffer to them.
void dropRanges(Bytes& bytes, const std::vector<ByteRange>& removed);

// Stores the object count in the header's count field (offsets 4 to 7). Only the offsets that
// exist are written, so a filtered database shorter than 8 bytes is never written past.
void patchObjectCount(Bytes& bytes, std::uint32_t count);

}  // namespace dbclean
