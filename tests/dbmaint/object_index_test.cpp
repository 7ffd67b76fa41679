// Objects read from a database are kept as their bytes in the input and parsed
// again when wanted; only where writing those bytes back would differ from
// writing the record does a slot hold its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/db_writer.h"
#include "core/object_reader.h"
#include "core/save_database.h"
#include "sds_fixture.h"

namespace dbmaint {
namespace {

struct ReadSlot {
    ObjectSlot slot;
    ObjectReadResult result;
};

ReadSlot readIndexed(const fixture::Bytes& bytes) {
    ByteCursor in(bytes);
    std::ostringstream console;
    const SessionState session;
    ObjectReader reader(session, console, nullptr);
    ReadSlot read;
    read.result = reader.read(in, read.slot);
    return read;
}

fixture::Bytes written(const ObjectSlot& slot) {
    Bytes out;
    ByteSink sink(out);
    writeObject(sink, slot);
    return out;
}

TEST(ObjectIndex, AnObjectThatWritesBackAsReadHoldsOnlyItsBytes) {
    fixture::Ship ship;
    ship.head.objectId = 42;
    ship.captainId = 7;
    const fixture::Bytes bytes = fixture::serialize(ship);
    const ReadSlot read = readIndexed(bytes);
    ASSERT_EQ(read.result, ObjectReadResult::Read);
    EXPECT_FALSE(read.slot.holdsRecord());
    EXPECT_EQ(fixture::Bytes(read.slot.bytes().begin(), read.slot.bytes().end()), bytes);
    EXPECT_EQ(objectId(read.slot), 42);
    EXPECT_EQ(factsOf(read.slot).captainId, 7);
    EXPECT_EQ(written(read.slot), bytes);
}

// Where the reader settles something, the record is kept and written as the
// reader settled it.
TEST(ObjectIndex, WhatTheReaderSettlesIsKeptAsARecord) {
    fixture::News mismatched;
    const auto size = static_cast<std::int64_t>(fixture::serialize(mismatched).size()) - 8;
    mismatched.frame.sizeCopy = size + 6;
    fixture::Ship oddTag;
    oddTag.tag = ".?AVtShip##";
    // A negative length reads as the empty story and writes a length of 0.
    fixture::News emptyStory;
    emptyStory.story.clear();
    fixture::Bytes negativeLength = fixture::serialize(emptyStory);
    const std::size_t storyLength = 8 + 4 + emptyStory.tag.size() + 4 + 6 + 4 + 4 + 3;
    std::fill_n(negativeLength.begin() + static_cast<std::ptrdiff_t>(storyLength), 4, 0xFF);
    // A negative ship count reads as no ships and writes a count of 0.
    fixture::Character negativeShipCount;
    negativeShipCount.shipCountWord = -2;
    for (const fixture::Bytes& bytes : {fixture::serialize(mismatched), fixture::serialize(oddTag),
                                        negativeLength, fixture::serialize(negativeShipCount)}) {
        const ReadSlot read = readIndexed(bytes);
        ASSERT_EQ(read.result, ObjectReadResult::Read);
        EXPECT_TRUE(read.slot.holdsRecord());
        EXPECT_NE(written(read.slot), bytes);
    }
    fixture::Ship canonical = oddTag;
    canonical.tag = ".?AVtShip@@";
    EXPECT_EQ(written(readIndexed(fixture::serialize(oddTag)).slot), fixture::serialize(canonical));
}

TEST(ObjectIndex, LoadParsesAgainAndEditTakesTheRecordInHand) {
    fixture::Ship ship;
    ship.head.objectId = 42;
    ship.name = "Valiant";
    const fixture::Bytes bytes = fixture::serialize(ship);
    ReadSlot read = readIndexed(bytes);
    const SessionState session;

    const Loaded<tShip> loaded = load<tShip>(read.slot, session);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->shipName, "Valiant");
    EXPECT_FALSE(load<tNewsStory>(read.slot, session));  // another kind: nothing
    EXPECT_FALSE(read.slot.holdsRecord());

    tShip* edited = edit<tShip>(read.slot, session);
    ASSERT_NE(edited, nullptr);
    edited->shipName = "Renamed";
    EXPECT_TRUE(read.slot.holdsRecord());
    EXPECT_EQ(load<tShip>(read.slot, session)->shipName, "Renamed");
    EXPECT_EQ(objectId(read.slot), 42);
    fixture::Ship expected = ship;
    expected.name = "Renamed";
    EXPECT_EQ(written(read.slot), fixture::serialize(expected));
}

// Unchanged objects go out as runs of the input; a removed object ends a run,
// and everything comes out in file order.
TEST(ObjectIndex, TheWriterSkipsRemovedObjectsBetweenRuns) {
    fixture::Database db;
    for (std::int32_t id = 10; id < 15; ++id) {
        fixture::News news;
        news.head.objectId = id;
        news.story = "Story " + std::to_string(id);
        db.add(news);
    }
    const fixture::Bytes bytes = db.build();
    SaveDatabase read;
    SessionState session;
    std::ostringstream console;
    ASSERT_EQ(readSaveDatabase(bytes, session, console, read).outcome, ReadOutcome::Complete);
    read.objects[1].removed = true;
    read.objects[3].removed = true;
    // One object held as a record between two runs.
    edit<tNewsStory>(read.objects[2], read.session)->story = "Story 12";

    std::size_t pieces = 0;
    fixture::Bytes out;
    writeDatabase(read, [&](std::span<const std::uint8_t> piece) {
        ++pieces;
        out.insert(out.end(), piece.begin(), piece.end());
    });
    fixture::Database expected = db;
    expected.objectCount = static_cast<std::int64_t>(db.objects.size() + 4 + 3);
    expected.objects = {db.objects[0], db.objects[2], db.objects[4]};
    EXPECT_EQ(out, expected.build());
    EXPECT_GE(pieces, 3u);
}

}  // namespace
}  // namespace dbmaint
