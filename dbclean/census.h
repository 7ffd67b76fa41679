#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "byte_view.h"

namespace dbclean {

// Counts of class markers in the whole buffer, by kind.
struct ObjectCensus {
    std::int64_t markers = 0;  // every "?AVt"
    std::int64_t hexes = 0;
    std::int64_t news = 0;
    std::int64_t preparedMissions = 0;
    std::int64_t characters = 0;
    std::int64_t ships = 0;
    std::int64_t auctions = 0;

    // Markers that belong to no counted kind, less the campaign, map and political records,
    // which carry a marker each but are counted by no kind. 0 in a sound database.
    std::int64_t unaccounted() const;
};

// The census together with the marker offsets of the objects the cleaner may remove, in file
// order. One pass over the buffer finds all of it: every kind's marker begins with "?AVt".
struct MarkerScan {
    ObjectCensus census;
    std::vector<std::size_t> characterMarkers;
    std::vector<std::size_t> shipMarkers;
    std::vector<std::size_t> auctionMarkers;
};

MarkerScan scanClassMarkers(ByteView view);

// Where an object lies, taken from its framing: the class marker follows the two size words,
// the tag length and the tag's dot, so the object starts 13 bytes before its marker, and it
// occupies its declared size plus the 8 bytes of the two size words. The start may lie before
// the buffer and the extent past its end when the bytes are not laid out as expected; every
// read and removal is clipped to the buffer.
struct ObjectPlace {
    std::int64_t start = 0;
    std::int64_t extent = 0;  // never below 0

    std::int64_t end() const { return start + extent; }
};

ObjectPlace placeFromMarker(ByteView view, std::size_t markerOffset);

// Identifiers are 32-bit values compared as their signed decimal texts; two texts are equal
// exactly when the values are, so the values are compared directly.
using ObjectId = std::int32_t;

struct CharacterRow {
    ObjectPlace place;
    bool ai = true;
    std::optional<ObjectId> id;  // only for characters that stay
};

struct ShipRow {
    ObjectPlace place;
    ObjectId owner = 0;  // object id of the captain; 0 for a shipyard vessel
    ObjectId id = 0;
    bool remove = true;
};

struct AuctionRow {
    ObjectPlace place;
    ObjectId shipId = 0;
    bool invalid = true;
};

// Offsets of the fields read from the objects, counted from the object's start.
inline constexpr std::int64_t kCharacterIdOffset = 42;
inline constexpr std::int64_t kShipIdOffset = 33;
inline constexpr std::int64_t kShipOwnerOffset = 46;

std::vector<CharacterRow> locateCharacters(ByteView view, const std::vector<std::size_t>& markers);
void flagAiCharacters(ByteView view, std::vector<CharacterRow>& characters);
void readCharacterIds(ByteView view, std::vector<CharacterRow>& characters);

std::vector<ShipRow> locateShips(ByteView view, const std::vector<std::size_t>& markers);
void readShipOwners(ByteView view, std::vector<ShipRow>& ships);
void readShipIds(ByteView view, std::vector<ShipRow>& ships);

std::vector<AuctionRow> locateAuctions(ByteView view, const std::vector<std::size_t>& markers);

// The part of [start, end) that lies inside the buffer, as unsigned offsets; empty ranges have
// begin == end.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

ByteRange clipToBuffer(ObjectPlace place, std::size_t bufferSize);

}  // namespace dbclean
