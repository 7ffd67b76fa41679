// Every record type read and written back, over a table of layout variants:
// the bytes must come out exactly as they went in.
#include <gtest/gtest.h>

#include <sstream>

#include "core/campaign_object.h"
#include "core/map_object.h"
#include "core/meta_map_hex.h"
#include "core/object_reader.h"
#include "core/political_object.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace dbmaint {
namespace {

struct RoundTripCase {
    // Becomes part of the gtest name through caseName, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    std::string name;
    fixture::Bytes bytes;
    SessionState session;
};

std::string caseName(const ::testing::TestParamInfo<RoundTripCase>& info) {
    return info.param.name;
}

SessionState singlePlayer(const std::string& captain) {
    SessionState s;
    s.multiplayer = false;
    s.singlePlayerCaptain = captain;
    return s;
}

// Reads one record that must use up the whole input, then returns what writing it produces, for
// the caller to compare. The checks are EXPECT rather than ASSERT because gtest's ASSERT macros
// return without a value and do not compile in a function that returns one.
template <typename Record>
fixture::Bytes roundTripFixed(const fixture::Bytes& bytes, SessionState session = {}) {
    Record record;
    ByteCursor in(bytes);
    // Only the campaign record is read with a session. The choice has to be if constexpr, since
    // the branch not taken would otherwise still be compiled for each Record type and need a
    // matching read overload.
    if constexpr (std::is_same_v<Record, tCampaignObject>) {
        read(in, record, session);
    } else {
        read(in, record);
    }
    EXPECT_FALSE(in.failed());
    EXPECT_TRUE(in.atEnd());
    Bytes out;
    ByteSink sink(out);
    write(sink, record);
    return out;
}

TEST(FixedRecordRoundTrip, CampaignVariants) {
    fixture::Campaign plain;
    fixture::Campaign withTail;
    withTail.frame.tail = {1, 2, 3, 4, 5};
    fixture::Campaign emptyLists;
    emptyLists.missions.clear();
    emptyLists.races.clear();
    emptyLists.name.clear();
    emptyLists.serverVersion.clear();
    fixture::Campaign singlePlayerCaptain;
    singlePlayerCaptain.spCaptain = "Bob";
    for (const auto& c : {plain, withTail, emptyLists, singlePlayerCaptain}) {
        const fixture::Bytes bytes = fixture::serialize(c);
        EXPECT_EQ(roundTripFixed<tCampaignObject>(bytes), bytes);
    }
}

TEST(FixedRecordRoundTrip, MapHexAndPoliticalVariants) {
    fixture::Map map;
    map.frame.tail = {9, 9};
    EXPECT_EQ(roundTripFixed<tMapObject>(fixture::serialize(map)), fixture::serialize(map));

    fixture::Hex hex;
    EXPECT_EQ(roundTripFixed<tMetaMapHex>(fixture::serialize(hex)), fixture::serialize(hex));
    hex.frame.tail = {7};
    EXPECT_EQ(roundTripFixed<tMetaMapHex>(fixture::serialize(hex)), fixture::serialize(hex));

    // The tension pairs stay at two while the side count varies, so the side count alone changes
    // between rounds; it is streamed into the message because the loop gives no other clue to the
    // failing round.
    for (std::int32_t sides : {0, 1, 3, 18}) {
        fixture::Political p;
        p.sides = sides;
        p.tensions = {{1000, 3}, {65535, 255}};  // percent bytes that disagree stay
        p.frame.tail = {4, 4, 4};
        EXPECT_EQ(roundTripFixed<tPoliticalObject>(fixture::serialize(p)), fixture::serialize(p))
            << sides << " sides";
    }
}

TEST(FixedRecordRoundTrip, NegativeCountsReadAsEmpty) {
    fixture::Campaign c;
    c.missions.clear();
    // The count word is set apart from the list, so the bytes claim -3 missions while holding
    // none. Reading must take nothing for them: if it consumed even one entry, the fields after it
    // would shift and the checks on the end and the empty tail would fail.
    c.missionCountWord = -3;
    c.races.clear();
    c.raceCountWord = -1;
    const fixture::Bytes bytes = fixture::serialize(c);
    tCampaignObject record;
    SessionState session;
    ByteCursor in(bytes);
    read(in, record, session);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(record.missions.empty());
    EXPECT_TRUE(record.playableRaces.empty());
    EXPECT_TRUE(record.tail.empty());
}

// A list count the rest of the record cannot hold fails the reading, and no
// list is filled from what follows.
TEST(FixedRecordRoundTrip, CountsBeyondTheInputFailTheReading) {
    fixture::Campaign tooManyMissions;
    // The largest 32-bit signed count: multiplied by an entry size of two bytes or more it no
    // longer fits in 32 bits, so a size check done in that width would be put to the test here.
    tooManyMissions.missionCountWord = 0x7FFFFFFF;
    fixture::Campaign tooManyRaces;
    tooManyRaces.raceCountWord = 1000;
    for (const auto& c : {tooManyMissions, tooManyRaces}) {
        const fixture::Bytes bytes = fixture::serialize(c);
        tCampaignObject record;
        SessionState session;
        ByteCursor in(bytes);
        read(in, record, session);
        EXPECT_TRUE(in.failed());
        // Missions are read before races. With the oversized mission count nothing is filled, so
        // the list is empty; with the oversized race count the missions before it have already
        // been read and stay in the record. Only the first case sets missionCountWord, so
        // has_value() tells the two apart.
        EXPECT_EQ(record.missions.empty(), c.missionCountWord.has_value());
        EXPECT_TRUE(record.playableRaces.empty());
        EXPECT_TRUE(record.tail.empty());
    }
}

class ObjectRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ObjectRoundTrip, WritesBackTheSameBytes) {
    const RoundTripCase& c = GetParam();
    ByteCursor in(c.bytes);
    ObjectSlot slot;
    std::ostringstream console;
    // Stops the test here on any other result, since the slot is only worth writing back after a
    // complete read; the console text is shown to explain the failure.
    ASSERT_EQ(testing_support::readObjectInHand(in, c.session, console, slot),
              ObjectReadResult::Read)
        << console.str();
    EXPECT_TRUE(in.atEnd()) << "left " << in.remaining() << " bytes";
    // A layout that is read properly must also be read silently, so a warning fails the case even
    // when the bytes come back unchanged.
    EXPECT_EQ(console.str(), "");
    Bytes out;
    ByteSink sink(out);
    writeObject(sink, slot);
    EXPECT_EQ(out, c.bytes);
}

// Base for most character cases: a human block and two ships, the second with an empty name so
// that a zero-length string sits inside the ship list as well.
fixture::Character human(fixture::Layout layout) {
    fixture::Character c;
    c.layout = layout;
    c.human = fixture::HumanBlock{};
    c.ships = {fixture::ShipSummary{}, fixture::ShipSummary{}};
    c.ships[1].name = "";
    return c;
}

// Bid bytes start at 0x40 so that the layout is not left open. In build37 the first bid's first
// four bytes stand where unknown3 is; 40 41 42 43 read as a little-endian word is 0x43424140, far
// outside 0..2. The open values are left to the OpenLayout tests.
fixture::Character withBids(fixture::Character c, int count) {
    for (int i = 0; i < count; ++i) {
        c.bids.push_back(
            fixture::Bid{{static_cast<std::uint8_t>(0x40 + i), 0x41, 0x42, 0x43, 0x44}, 500 + i});
    }
    if (c.layout == fixture::Layout::Build36) c.unknown2 = 4;
    return c;
}

// Drops only the human block; ships and bids stay as they were in the character passed in.
fixture::Character ai(fixture::Character c) {
    c.human.reset();
    return c;
}

std::vector<RoundTripCase> objectCases() {
    using fixture::Layout;
    using fixture::serialize;
    std::vector<RoundTripCase> cases;
    // Takes bytes already serialized, so a fixture can be changed and added again below without
    // altering the cases added before.
    auto add = [&](std::string name, fixture::Bytes bytes, SessionState s = {}) {
        cases.push_back({std::move(name), std::move(bytes), std::move(s)});
    };

    add("build36_human_no_bids", serialize(human(Layout::Build36)));
    add("build36_human_one_bid", serialize(withBids(human(Layout::Build36), 1)));
    add("build36_ai", serialize(ai(human(Layout::Build36))));
    add("build37_human_no_bids", serialize(human(Layout::Build37)));
    add("build37_human_two_bids", serialize(withBids(human(Layout::Build37), 2)));
    {
        fixture::Character c;
        c.layout = Layout::Build37;
        c.ships = {fixture::ShipSummary{}};
        add("build37_ai_one_ship", serialize(c));
    }
    {
        // An AI captain whose object still holds bytes after its flags keeps
        // all of them.
        fixture::Character c = ai(human(Layout::Build37));
        c.frame.tail = {1, 2, 3, 4, 5, 6, 7};
        add("build37_ai_with_tail", serialize(c), singlePlayer("Somebody"));
    }
    {
        fixture::Character c = human(Layout::Build36);
        c.unknown2 = 1;  // unknown2 1 with no bids is build36
        c.frame.tail = {0xEE};
        add("unknown2_1_unknown3_0", serialize(c));
    }
    {
        // build37 without bids whose unknown3 is negative: the ship count
        // follows as a word of its own, and is written back.
        fixture::Character c = human(Layout::Build37);
        c.unknown3Word = -5;
        // Must agree with the two ships that human() puts in, because the word is written as given
        // and tells the reader how many ship entries follow.
        c.shipCountWord = 2;
        add("build37_negative_unknown3", serialize(c));
    }
    {
        // unknown3 outside 0..2 with an unknown2 below 1: no bids, a ship count word.
        fixture::Character c = human(Layout::Build36);
        // The bytes are built with the Build36 layout although the case is named build37. The
        // round trip compares bytes only and does not look at layoutStyle, so the name is not
        // checked here.
        c.unknown2Word = -2;
        c.unknown3Word = 7;
        c.bids.clear();
        add("build37_negative_unknown2", serialize(c));
    }
    {
        fixture::Character c = human(Layout::Build37);
        c.ships = {fixture::ShipSummary{}};
        c.ships[0].type.clear();
        c.ships[0].name.clear();
        c.name.clear();
        c.human->email.clear();
        c.human->ip.clear();
        add("empty_strings", serialize(c));
    }
    add("single_player_captain", serialize(human(Layout::Build36)), singlePlayer("Captain"));

    fixture::Ship ship;
    add("ship", serialize(ship));
    ship.frame.tail = {0x10, 0x20};
    ship.type.clear();
    ship.bays[1] = {3, 4, 4, 9, "Hornet.I", "Hornet.I"};
    add("ship_with_tail_and_bay", serialize(ship));

    fixture::Auction auction;
    add("auction", serialize(auction));
    auction.shipText.clear();
    auction.frame.tail = {1, 2, 3};
    add("auction_empty_text_with_tail", serialize(auction));

    fixture::News news;
    add("news", serialize(news));
    news.frame.tail = {5, 5};
    add("news_with_tail", serialize(news));

    fixture::PreparedMissions missions;
    missions.body.clear();
    add("prepared_missions_no_tail", serialize(missions));
    // The whole body is expected to be kept and written back as it stands, whether it is empty or
    // 1000 bytes long.
    missions.body.assign(1000, 0x5C);
    add("prepared_missions_1000_tail_bytes", serialize(missions));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Variants, ObjectRoundTrip, ::testing::ValuesIn(objectCases()), caseName);

// The layouts that unknown2 and unknown3 leave open are read the way whose
// fields take exactly the object's size.
struct OpenLayoutCase {
    std::string name;
    fixture::Layout layout;
    int bids;
    // Used by the Build36 cases only; the Build37 rows pass 0 here just to reach the next field.
    std::int32_t unknown2;          // build36
    std::uint8_t firstBidByte = 1;  // build37: unknown3 is the first bid's first bytes
};

class OpenLayout : public ::testing::TestWithParam<OpenLayoutCase> {};

// For build37_one_bid_u3_2 the first bid begins 02 00 00 00, which reads as an unknown3 of 2, so
// that word alone cannot tell a bid from a build36 object. The size must decide, and layoutStyle,
// the bid count and the empty tail show which reading won. Comparing bytes alone could miss a
// wrong choice, because leftover bytes kept in the tail are written back too.
TEST_P(OpenLayout, ReadsTheLayoutThatFitsTheObject) {
    const OpenLayoutCase& c = GetParam();
    fixture::Character ch = human(c.layout);
    for (int i = 0; i < c.bids; ++i) ch.bids.push_back(fixture::Bid{{0, 0, 0, 0, 9}, 70 + i});
    if (c.layout == fixture::Layout::Build36) {
        ch.unknown2 = c.unknown2;
    } else if (c.bids > 0) {
        // The first bid's first four bytes, which stand where unknown3 is,
        // hold a value 0..2.
        ch.bids[0].bytes = {c.firstBidByte, 0, 0, 0, 9};
    }
    const fixture::Bytes bytes = fixture::serialize(ch);
    ByteCursor in(bytes);
    ObjectSlot slot;
    std::ostringstream console;
    ASSERT_EQ(testing_support::readObjectInHand(in, {}, console, slot), ObjectReadResult::Read);
    // recordOf gives a null pointer when the slot holds another type, hence the ASSERT before the
    // record is used.
    const auto* record = recordOf<tServCharacter>(slot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->layoutStyle,
              c.layout == fixture::Layout::Build36 ? LayoutStyle::Build36 : LayoutStyle::Build37);
    EXPECT_EQ(record->bids.size(), static_cast<std::size_t>(c.bids));
    EXPECT_FALSE(record->isAiCaptain);
    EXPECT_TRUE(record->tail.empty());
    Bytes out;
    ByteSink sink(out);
    writeObject(sink, slot);
    EXPECT_EQ(out, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLayout,
    ::testing::Values(OpenLayoutCase{"build36_u2_1_one_bid", fixture::Layout::Build36, 1, 1},
                      OpenLayoutCase{"build36_u2_1_two_bids", fixture::Layout::Build36, 2, 1},
                      OpenLayoutCase{"build36_u2_2_one_bid", fixture::Layout::Build36, 1, 2},
                      OpenLayoutCase{"build36_u2_2_no_bids", fixture::Layout::Build36, 0, 2},
                      OpenLayoutCase{"build37_one_bid_u3_2", fixture::Layout::Build37, 1, 0, 2},
                      OpenLayoutCase{"build37_two_bids_u3_0", fixture::Layout::Build37, 2, 0, 0},
                      OpenLayoutCase{"build37_two_bids_u3_1", fixture::Layout::Build37, 2, 0, 1}),
    [](const auto& info) { return info.param.name; });

// A plain TEST that shares only the name OpenLayout: it does not use the fixture class and has no
// GetParam. The parameterized suite is registered as Cases/OpenLayout, so the two do not clash.
TEST(OpenLayout, AnObjectNeitherReadingFitsIsReadAsBuild36) {
    // unknown2 1 and unknown3 1 with bytes after the human block: neither
    // reading takes exactly the object's size.
    fixture::Character ch = human(fixture::Layout::Build36);
    ch.unknown2 = 1;
    ch.bids = {fixture::Bid{{1, 2, 3, 4, 5}, 77}};
    // These three bytes make the object longer than its fields, which rules out an exact fit. They
    // must end up in the tail, after the one bid, and not be taken for fields.
    ch.frame.tail = {0xCC, 0xCC, 0xCC};
    const fixture::Bytes bytes = fixture::serialize(ch);
    ByteCursor in(bytes);
    ObjectSlot slot;
    std::ostringstream console;
    ASSERT_EQ(testing_support::readObjectInHand(in, {}, console, slot), ObjectReadResult::Read);
    const auto* record = recordOf<tServCharacter>(slot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->layoutStyle, LayoutStyle::Build36);
    EXPECT_EQ(record->bids.size(), 1u);
    EXPECT_EQ(record->tail, (Bytes{0xCC, 0xCC, 0xCC}));
    Bytes out;
    ByteSink sink(out);
    writeObject(sink, slot);
    EXPECT_EQ(out, bytes);
}

}  // namespace
}  // namespace dbmaint
