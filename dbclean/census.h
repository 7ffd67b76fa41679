#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_view.h"
#include "large_allocator.h"
#include "record_layout.h"
#include "row_table.h"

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
    ObjectId id = 0;  // the object id as it stands in the object
    // No run of twelve 0xFF bytes begins inside the object: an AI captain, removed. A human
    // captain's object holds such a run; the run may end in the bytes after the object.
    bool ai = true;
};

struct ShipRow {
    ObjectPlace place;
    ObjectId owner = 0;  // object id of the captain; 0 for a shipyard vessel
    ObjectId id = 0;
    bool remove = true;
};

struct AuctionRow {
    ObjectPlace place;
    // The offered ship: the value after the second auction-ship marker that begins inside the
    // auction, or the database's first four bytes when the auction holds fewer such markers.
    ObjectId shipId = 0;
    bool invalid = true;
};

// One row per object of the kind, in file order.
using CharacterTable = RowTable<CharacterRow>;
using ShipTable = RowTable<ShipRow>;
using AuctionTable = RowTable<AuctionRow>;

// Offsets of the fields read from the objects, counted from the object's start.
inline constexpr std::int64_t kCharacterIdOffset =
    sds::layout::objectIdOffset(sds::tags::kServCharacter);
inline constexpr std::int64_t kShipIdOffset = sds::layout::objectIdOffset(sds::tags::kShip);
inline constexpr std::int64_t kShipOwnerOffset = sds::layout::kShipCaptainIdOffset;

// The rows of the objects the cleaner may remove, in file order, with their places and the
// fields read from them.
struct ObjectTables {
    CharacterTable characters;
    ShipTable ships;
    AuctionTable auctions;
};

// What one pass over the buffer finds: the class markers of every kind, counted (every kind's
// marker begins with "?AVt"), and the rows of the characters, ships and auctions. Each object's
// fields are read as the pass reaches it, while its bytes are at hand.
struct ObjectSurvey {
    ObjectCensus census;
    ObjectTables tables;
};

ObjectSurvey surveyObjects(ByteView view);

// The part of [start, end) that lies inside the buffer, as unsigned offsets; empty ranges have
// begin == end.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const ByteRange&) const = default;
};

ByteRange clipToBuffer(ObjectPlace place, std::size_t bufferSize);

}  // namespace dbclean
