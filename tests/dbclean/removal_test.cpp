/*
 * Tests the steps from parsed tables to a shortened buffer. Auctions are checked against the
 * ships, ships are flagged by owner and auction, and the flagged objects of all three tables
 * become sorted byte ranges. The bytes outside those ranges move to the front of the buffer, and a
 * four-byte object count is written into the result. Each step is tested alone on small hand-made
 * rows, so no test depends on the result of another.
 */
#include "removal.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "database_builder.h"

namespace dbclean {
namespace {

using testing::appendU32;
using testing::kShipMarkerBytes;

ShipRow shipRow(ObjectId id, ObjectId owner) {
    ShipRow row;
    row.id = id;
    row.owner = owner;
    return row;
}

// The ai flag is always written, because a fresh CharacterRow counts as AI; without this, every
// owner in the ship cases would count as one.
CharacterRow characterRow(ObjectId id, bool ai = false) {
    CharacterRow row;
    row.id = id;
    row.ai = ai;
    return row;
}

// The row keeps its initial invalid mark, so validateAuctions has to clear it for a ship that
// exists.
AuctionRow auctionRow(ObjectId shipId) {
    AuctionRow row;
    row.shipId = shipId;
    return row;
}

// Only ships 5 and 7 exist, so the auction of 6 is invalid. Two auctions of the same ship both
// stay valid.
TEST(AuctionValidation, AuctionOfAMissingShipIsInvalid) {
    AuctionTable auctions{auctionRow(5), auctionRow(6), auctionRow(5)};
    validateAuctions(auctions, {shipRow(5, 1), shipRow(7, 1)});
    EXPECT_FALSE(auctions[0].invalid);
    EXPECT_TRUE(auctions[1].invalid);
    EXPECT_FALSE(auctions[2].invalid);
}

struct ShipCase {
    const char* name;
    ShipRow ship;
    CharacterTable characters;
    std::vector<ObjectId> offered;
    bool removed;
};

class ShipRemovalTest : public ::testing::TestWithParam<ShipCase> {};

TEST_P(ShipRemovalTest, ShipStaysWhenARemainingCharacterOwnsItOrAnAuctionOffersIt) {
    ShipTable ships{GetParam().ship};
    AuctionTable auctions;
    for (ObjectId id : GetParam().offered) auctions.push_back(auctionRow(id));
    // Auctions get their final marks before the ships are flagged. In the case that offers 21, the
    // only ship is 20, so the auction stays invalid and the ship goes.
    validateAuctions(auctions, ships);
    flagShipsForRemoval(ships, GetParam().characters, auctions);
    EXPECT_EQ(ships[0].remove, GetParam().removed);
}

constexpr bool kAi = true;

// An auction saves a ship whatever its owner: ship 20 of AI character 10 goes, but stays once 20
// is offered. Owners 0 and -1 are ordinary ids, matched only by a character with that very id, so
// neither may be treated as "no owner" in advance.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShipRemovalTest,
    ::testing::Values(
        ShipCase{"OwnedByRemainingCharacter", shipRow(20, 10), {characterRow(10)}, {}, false},
        ShipCase{"OwnedByRemainingCharacterAndOffered",
                 shipRow(20, 10),
                 {characterRow(10)},
                 {20},
                 false},
        ShipCase{"OwnedByNoCharacter", shipRow(20, 10), {characterRow(11)}, {}, true},
        ShipCase{"OwnedByAiCharacter", shipRow(20, 10), {characterRow(10, kAi)}, {}, true},
        ShipCase{
            "OwnedByAiCharacterButOffered", shipRow(20, 10), {characterRow(10, kAi)}, {20}, false},
        ShipCase{"OfferedUnderAnotherId", shipRow(20, 10), {}, {21}, true},
        ShipCase{"ShipyardVesselNotOffered", shipRow(20, 0), {characterRow(10)}, {}, true},
        ShipCase{"ShipyardVesselOffered", shipRow(20, 0), {}, {20}, false},
        ShipCase{"ShipyardVesselOfCharacterZero", shipRow(20, 0), {characterRow(0)}, {}, false},
        ShipCase{"AllBitsOwnerMatchesOnlyMinusOne", shipRow(20, -1), {characterRow(-1)}, {}, false},
        ShipCase{"AllBitsOwnerAndNoSuchCharacter", shipRow(20, -1), {characterRow(1)}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemovedRanges, OnlyRemovedObjectsClippedSortedAndMerged) {
    // Fresh rows are marked for removal in all three tables: characters as AI, ships as removed,
    // auctions as invalid. The test therefore only clears the marks of the objects that stay.
    CharacterTable characters(2);
    characters[0].place = {.start = 100, .extent = 20};  // AI
    characters[1].place = {.start = 0, .extent = 50};
    characters[1].ai = false;
    ShipTable ships(2);
    ships[0].place = {.start = 10, .extent = 10};   // removed
    ships[1].place = {.start = 110, .extent = 20};  // removed, overlaps the AI character
    AuctionTable auctions(3);
    auctions[0].place = {.start = 130, .extent = 5};    // touches the ship before it
    auctions[1].place = {.start = 190, .extent = 500};  // runs past the end
    auctions[2].place = {.start = 60, .extent = 5};
    auctions[2].invalid = false;

    // The first argument is the buffer length, which cuts 190 to 690 down to 190 to 200. The
    // ranges 100 to 120, 110 to 130 and 130 to 135 become one, since touching ranges merge as
    // well. Kept objects add nothing, and the kept character at 0 to 50 does not protect the
    // removed ship inside it.
    RemovedRanges removed(200, characters, ships, auctions);
    std::vector<ByteRange> ranges;
    while (const auto range = removed.next()) ranges.push_back(*range);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].begin, 10u);
    EXPECT_EQ(ranges[0].end, 20u);
    EXPECT_EQ(ranges[1].begin, 100u);
    EXPECT_EQ(ranges[1].end, 135u);
    EXPECT_EQ(ranges[2].begin, 190u);
    EXPECT_EQ(ranges[2].end, 200u);
}

// Hands out a fixed list in the given order, without sorting or merging, so the cases must list
// their ranges in ascending order. After the last one it keeps returning nullopt, as next_ no
// longer moves.
class RangeList : public RangeSource {
  public:
    explicit RangeList(std::vector<ByteRange> ranges) : ranges_(std::move(ranges)) {}
    std::optional<ByteRange> next() override {
        if (next_ == ranges_.size()) return std::nullopt;
        return ranges_[next_++];
    }

  private:
    std::vector<ByteRange> ranges_;
    std::size_t next_ = 0;
};

// Ranges from all three tables interleave; nested and repeated ranges leave one range each.
TEST(RemovedRanges, InterleavedNestedAndRepeatedRanges) {
    CharacterTable characters(3);
    characters[0].place = {.start = 0, .extent = 10};
    characters[1].place = {.start = 40, .extent = 5};
    characters[2].place = {.start = 40, .extent = 5};
    ShipTable ships(2);
    // Its end at 5 must not shorten the merged range, which keeps the larger end, 10.
    ships[0].place = {.start = 2, .extent = 3};  // inside the first character
    ships[1].place = {.start = 20, .extent = 5};
    AuctionTable auctions(2);
    // Starts are signed; this object ends at -10, so clipping leaves nothing of it.
    auctions[0].place = {.start = -30, .extent = 20};  // before the buffer: nothing
    auctions[1].place = {.start = 12, .extent = 2};
    RemovedRanges removed(100, characters, ships, auctions);
    std::vector<ByteRange> ranges;
    while (const auto range = removed.next()) ranges.push_back(*range);
    EXPECT_EQ(ranges, (std::vector<ByteRange>{{0, 10}, {12, 14}, {20, 25}, {40, 45}}));
}

struct KeptCase {
    const char* name;
    std::vector<ByteRange> removed;
    const char* kept;
};

class KeptBytesTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptBytesTest, UncoveredBytesMoveToTheFrontInOrder) {
    Bytes bytes = testing::bytesOf("0123456789abcdef");
    RangeList removed(GetParam().removed);
    // The bytes are moved within the same buffer and the number kept is returned. What lies behind
    // that number is unspecified here, so only the front part is compared.
    const std::size_t kept = keepUncoveredBytes(bytes, removed);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept)),
              testing::bytesOf(GetParam().kept));
}

// In OneByteGaps, the single bytes at 0, 2, 4 and 15 survive, so four bytes are kept. Adjacent
// shows that touching ranges need not be merged beforehand.
INSTANTIATE_TEST_SUITE_P(
    Ranges, KeptBytesTest,
    ::testing::Values(KeptCase{"NothingRemoved", {}, "0123456789abcdef"},
                      KeptCase{"AtBothEndsAndBetween", {{0, 2}, {5, 7}, {14, 16}}, "234789abcd"},
                      KeptCase{"Adjacent", {{3, 5}, {5, 8}}, "01289abcdef"},
                      KeptCase{"OneByteGaps", {{1, 2}, {3, 4}, {5, 15}}, "024f"},
                      KeptCase{"Everything", {{0, 16}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    const char* filtered;
    const char* expected;
};

class StoreObjectCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(StoreObjectCountTest, CountReplacesTheOffsetsFourToSevenThatExist) {
    Bytes bytes = testing::bytesOf(GetParam().filtered);
    const std::array<std::uint8_t, 4> count{'A', 'B', 'C', 'D'};
    storeObjectCount(bytes, count);
    EXPECT_EQ(bytes, testing::bytesOf(GetParam().expected));
}

// A buffer that ends inside the count field takes only the bytes that fit and never grows: with
// six bytes, A and B land at offsets 4 and 5, while C and D are dropped.
INSTANTIATE_TEST_SUITE_P(Lengths, StoreObjectCountTest,
                         ::testing::Values(CountCase{"TenBytes", "0123456789", "0123ABCD89"},
                                           CountCase{"EightBytes", "01234567", "0123ABCD"},
                                           CountCase{"SixBytes", "012345", "0123AB"},
                                           CountCase{"FourBytes", "0123", "0123"},
                                           CountCase{"Nothing", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dbclean
