// The offsets the byte-level cleaner reaches fields by are where the records'
// writers put those fields.
#include "record_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/serv_character.h"
#include "core/ship.h"

namespace dbmaint {
namespace {

// Copies the four bytes with memcpy, since a field's offset need not be aligned for an int32.
// EXPECT_LE records a failure but does not stop, so the second test is what prevents a read past
// the end; the 0 then returned matches neither id below.
std::int32_t wordAt(const Bytes& bytes, std::size_t offset) {
    std::int32_t word = 0;
    EXPECT_LE(offset + 4, bytes.size());
    if (offset + 4 <= bytes.size()) std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

TEST(RecordLayout, NamesTheOffsetsTheWritersUse) {
    // The two ids share no byte value, so an offset that is off by a few bytes or points at the
    // other id cannot match by chance.
    constexpr std::int32_t kObjectId = 0x11223344;
    constexpr std::int32_t kCaptainId = 0x55667788;

    tShip ship;
    ship.header.classTag = std::string(sds::tags::kShip);
    ship.header.objectId = kObjectId;
    // Filler unlike either id: an offset that lands wholly inside these fields reads -1 or
    // 0xEEEEEEEE and fails.
    ship.extraWord = -1;
    ship.extraBytes.fill(0xEE);
    ship.captainId = kCaptainId;
    Bytes shipBytes;
    ByteSink shipSink(shipBytes);
    write(shipSink, ship);
    EXPECT_EQ(wordAt(shipBytes, sds::layout::objectIdOffset(sds::tags::kShip)), kObjectId);
    EXPECT_EQ(wordAt(shipBytes, sds::layout::kShipCaptainIdOffset), kCaptainId);
    EXPECT_EQ(shipBytes[sds::layout::kMarkerOffset - 1], '.');

    tServCharacter captain;
    captain.header.classTag = std::string(sds::tags::kServCharacter);
    captain.header.objectId = kObjectId;
    Bytes captainBytes;
    ByteSink captainSink(captainBytes);
    write(captainSink, captain);
    // objectIdOffset takes the class tag, so the ship's result does not vouch for another class.
    EXPECT_EQ(wordAt(captainBytes, sds::layout::objectIdOffset(sds::tags::kServCharacter)),
              kObjectId);
}

}  // namespace
}  // namespace dbmaint
