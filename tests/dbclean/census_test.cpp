/*
 * Checks how the database survey finds objects by their class markers, counts them by kind and
 * fills the tables of characters, ships and auctions. The helpers tablesOf and censusOf run
 * surveyObjects on a byte buffer, which the tests build with DatabaseBuilder or frameRecord and
 * then bend at one edge: a changed size word, a missing tail, a marker too near the start. The
 * cases share one geometry: an object starts 13 bytes before its marker and extends for its signed
 * size word plus 8, and the searches inside a record depend on that extent.
 */
#include "census.h"

#include <gtest/gtest.h>

#include "database_builder.h"
#include "marker_search.h"

namespace dbclean {
namespace {

using testing::appendU32;
using testing::bytesOf;
using testing::Captain;
using testing::DatabaseBuilder;
using testing::frameRecord;

// Tests pass temporaries such as db.build(), so the buffer is already gone when they read the
// returned tables; check just fields that hold their own values.
ObjectTables tablesOf(const Bytes& bytes) {
    return surveyObjects(ByteView(bytes)).tables;
}

ObjectCensus censusOf(const Bytes& bytes) {
    return surveyObjects(ByteView(bytes)).census;
}

TEST(Census, CountsEveryKindAndAccountsForTheSingleRecords) {
    DatabaseBuilder db(/*hexes=*/4);
    db.character(10, Captain::Human);
    db.character(11, Captain::Ai);
    db.ship(20, 10);
    db.auction(30, 20);
    db.news(40);
    db.news(41);
    db.preparedMissions(50);
    const Bytes bytes = db.build();

    const ObjectCensus census = censusOf(bytes);
    // The three single records (campaign, map, political) plus 4 hexes, 2 news, 1 prepared
    // missions, 2 characters, 1 ship and 1 auction make 14. The ship markers inside the auction's
    // body add nothing.
    EXPECT_EQ(census.markers, 14);
    EXPECT_EQ(census.hexes, 4);
    EXPECT_EQ(census.news, 2);
    EXPECT_EQ(census.preparedMissions, 1);
    EXPECT_EQ(census.characters, 2);
    EXPECT_EQ(census.ships, 1);
    EXPECT_EQ(census.auctions, 1);
    // The counted kinds come to 11 and three single records are allowed for: 14 - 11 - 3 = 0.
    EXPECT_EQ(census.unaccounted(), 0);
    const ObjectTables tables = tablesOf(bytes);
    EXPECT_EQ(tables.characters.size(), 2u);
    EXPECT_EQ(tables.ships.size(), 1u);
    EXPECT_EQ(tables.auctions.size(), 1u);
    EXPECT_EQ(
        static_cast<std::int64_t>(census.markers),
        static_cast<std::int64_t>(countOccurrences(ByteView(bytes), asBytes(kAnyClassMarker))));
}

// The extra record raises the marker total but belongs to none of the counted kinds, so it is left
// over as a surplus of 1.
TEST(Census, MarkerOfAnUncountedClassIsUnaccounted) {
    DatabaseBuilder db;
    db.record({".?AVtSecondPoliticalObject@@", 7, {}});
    EXPECT_EQ(censusOf(db.build()).unaccounted(), 1);
}

// One marker, one counted ship and three expected single records give 1 - 1 - 3 = -3. The result
// has to be signed for a shortfall to show.
TEST(Census, DatabaseWithoutSingleRecordsIsThreeShort) {
    const Bytes bytes = frameRecord({".?AVtShip@@", 1, Bytes(20, 0)});
    EXPECT_EQ(censusOf(bytes).unaccounted(), -3);
}

TEST(Census, ObjectsOfEachKindAreListedInFileOrder) {
    DatabaseBuilder db;
    db.ship(1, 0);
    db.character(2, Captain::Ai);
    db.ship(3, 0);
    const Bytes bytes = db.build();
    const ObjectTables scan = tablesOf(bytes);
    ASSERT_EQ(scan.ships.size(), 2u);
    ASSERT_EQ(scan.characters.size(), 1u);
    EXPECT_EQ(scan.ships[0].id, 1);
    EXPECT_EQ(scan.ships[1].id, 3);
    // "Less than start + 1" means "at most start": neighbouring records may touch, since one ends
    // where the next begins, but they must not overlap.
    EXPECT_LT(scan.ships[0].place.end(), scan.characters[0].place.start + 1);
    EXPECT_LT(scan.characters[0].place.end(), scan.ships[1].place.start + 1);
}

// Puts a size word where placeFromMarker looks for it, 13 bytes before the marker: offset 7 for a
// marker at 20. The 0xAA filler makes a read from a wrong offset give a different extent. No
// marker text is written, as the offset is passed directly, and markerOffset must be at least 13.
Bytes withSizeWordAt(std::size_t markerOffset, std::uint32_t sizeWord, std::size_t length) {
    Bytes bytes(length, 0xAA);
    Bytes word;
    appendU32(word, sizeWord);
    std::copy(word.begin(), word.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(markerOffset - 13));
    return bytes;
}

// The size word is stored unsigned but read as a signed 32-bit number; extent is the expected
// 64-bit result.
struct PlaceCase {
    const char* name;
    std::uint32_t sizeWord;
    std::int64_t extent;
};

class ObjectPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ObjectPlaceTest, ExtentIsTheDeclaredSizePlusTheSizeWords) {
    const Bytes bytes = withSizeWordAt(20, GetParam().sizeWord, 200);
    const ObjectPlace place = placeFromMarker(ByteView(bytes), 20);
    EXPECT_EQ(place.start, 7);
    EXPECT_EQ(place.extent, GetParam().extent);
}

// The sum is done in 64 bits and floored at 0: 0xFFFFFFFF reads as -1 and gives 7, -20 + 8 = -12
// becomes 0, and 0x7FFFFFFF + 8 would not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    SizeWords, ObjectPlaceTest,
    ::testing::Values(PlaceCase{"Hundred", 100, 108}, PlaceCase{"Zero", 0, 8},
                      PlaceCase{"AllBitsSetIsMinusOne", 0xFFFFFFFF, 7},
                      PlaceCase{"BelowMinusEightCountsAsEmpty", static_cast<std::uint32_t>(-20), 0},
                      PlaceCase{"LargestSignedDoesNotOverflow", 0x7FFFFFFF, 0x7FFFFFFFLL + 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectPlace, SizeWordBeforeTheBufferReadsAsZero) {
    // A marker 5 bytes into the file: its object would start 8 bytes before the file.
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded zero bytes, which a plain literal would lose after the
    // first one. The leading 5 matters too: a size word read at offset 0 instead of -8 would not
    // be 0.
    const Bytes bytes = bytesOf("\x05\x00\x00\x00\x01?AVtShip@@"sv);
    const ObjectPlace place = placeFromMarker(ByteView(bytes), 5);
    EXPECT_EQ(place.start, -8);
    // Bytes -8..-5 lie before the file and read as 0.
    EXPECT_EQ(place.extent, 8);
    const ByteRange range = clipToBuffer(place, bytes.size());
    EXPECT_EQ(range.begin, 0u);
    EXPECT_EQ(range.end, 0u);
}

TEST(ObjectPlace, ExtentIsClippedToTheBufferEnd) {
    const ByteRange range = clipToBuffer({.start = 10, .extent = 1000}, 50);
    EXPECT_EQ(range.begin, 10u);
    EXPECT_EQ(range.end, 50u);
    // For an object wholly past the end, emptiness is what counts; the test leaves open where the
    // empty range lies.
    const ByteRange outside = clipToBuffer({.start = 60, .extent = 10}, 50);
    EXPECT_EQ(outside.begin, outside.end);
}

CharacterTable charactersOf(const Bytes& bytes) {
    return tablesOf(bytes).characters;
}

TEST(Characters, TwelveFfBytesMarkAHumanCaptain) {
    DatabaseBuilder db;
    db.character(0x1234, Captain::Human);
    db.character(0x5678, Captain::Ai);
    const auto characters = charactersOf(db.build());
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_FALSE(characters[0].ai);
    EXPECT_EQ(characters[0].id, 0x1234);
    EXPECT_TRUE(characters[1].ai);
    EXPECT_EQ(characters[1].id, 0x5678);
}

// Builds a character record whose last bytes are the 0xFF run, after 20 zero bytes that keep it
// apart from the header fields. A non-zero delta changes the first size word but not its copy at
// offset 4, so the tests using it depend on the first word.
Bytes characterEndingInFf(int trailingFf, std::int64_t declaredSizeDelta = 0) {
    Bytes body(20, 0x00);
    body.insert(body.end(), static_cast<std::size_t>(trailingFf), 0xFF);
    Bytes record = frameRecord({".?AVtServCharacter@@", 9, body});
    if (declaredSizeDelta != 0) {
        const auto size = static_cast<std::uint32_t>(testing::u32At(record, 0) + declaredSizeDelta);
        Bytes word;
        appendU32(word, size);
        std::copy(word.begin(), word.end(), record.begin());
    }
    return record;
}

// The object's last byte is the first 0xFF and the eleven after it belong to whatever follows.
// Just the start of the run has to lie inside the extent, so the captain still counts as human.
TEST(Characters, RunBeginningOnTheLastByteMayEndInTheNextObject) {
    Bytes bytes = characterEndingInFf(1);
    const Bytes next(11, 0xFF);
    bytes.insert(bytes.end(), next.begin(), next.end());
    bytes.insert(bytes.end(), 4, 0x00);
    const auto characters = charactersOf(bytes);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_FALSE(characters[0].ai);
    EXPECT_EQ(characters[0].id, 9);
}

// Here the twelve 0xFF begin one byte later, on the first byte after the extent, and are ignored.
TEST(Characters, RunBeginningAfterTheObjectDoesNotCount) {
    Bytes bytes = characterEndingInFf(0);
    bytes.insert(bytes.end(), 12, 0xFF);
    EXPECT_TRUE(charactersOf(bytes).at(0).ai);
}

TEST(Characters, RunThatWouldRunPastTheBufferDoesNotCount) {
    // Declared one byte longer than the file: the eleven 0xFF end the buffer.
    EXPECT_TRUE(charactersOf(characterEndingInFf(11, 1)).at(0).ai);
    // The counterpart: a twelfth 0xFF fits exactly, ending the run on the buffer's last byte.
    EXPECT_FALSE(charactersOf(characterEndingInFf(12)).at(0).ai);
}

// The twelve bytes are still in the record, but -8 + 8 = 0 leaves no position where a run may
// begin.
TEST(Characters, EmptyExtentHoldsNoRun) {
    Bytes bytes = characterEndingInFf(12);
    const auto size = static_cast<std::uint32_t>(-8);  // extent 0
    Bytes word;
    appendU32(word, size);
    std::copy(word.begin(), word.end(), bytes.begin());
    EXPECT_TRUE(charactersOf(bytes).at(0).ai);
}

ShipTable shipsOf(const Bytes& bytes) {
    return tablesOf(bytes).ships;
}

// Owners are signed, so 0xFFFFFFFF comes back as -1.
TEST(Ships, OwnerAndIdentifierComeFromTheirFields) {
    DatabaseBuilder db;
    db.ship(0x01020304, 0xFFFFFFFF);
    db.ship(77, 0);
    const auto ships = shipsOf(db.build());
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(ships[0].id, 0x01020304);
    EXPECT_EQ(ships[0].owner, -1);
    EXPECT_EQ(ships[1].id, 77);
    EXPECT_EQ(ships[1].owner, 0);
}

TEST(Ships, FieldsCutOffByTheEndOfTheFileReadAsZero) {
    Bytes bytes = frameRecord({".?AVtShip@@", 0x44, Bytes(9, 0x42)});
    // The record itself ends right before the owner field, so this byte also lies outside the
    // declared extent; the field is read by its position, not limited by the size word.
    bytes.push_back(0x07);  // first byte of the owner; the other three lie past the end
    const auto ships = shipsOf(bytes);
    ASSERT_EQ(ships.size(), 1u);
    EXPECT_EQ(ships[0].id, 0x44);
    EXPECT_EQ(ships[0].owner, 7);
}

// An auction record after the four bytes "FIRS"; its body holds auction-ship markers, each
// followed by an identifier: 100, 101, ...
Bytes auctionWithMarkers(int markers, std::int64_t declaredSize = -1) {
    Bytes body;
    for (int i = 0; i < markers; ++i) {
        body.insert(body.end(), testing::kShipMarkerBytes.begin(), testing::kShipMarkerBytes.end());
        appendU32(body, 100 + static_cast<std::uint32_t>(i));
    }
    // Gives the fallback a recognisable value: an auction without a usable second marker takes the
    // first four bytes of the file as its ship identifier.
    Bytes bytes = bytesOf("FIRS");
    const Bytes record = frameRecord({".?AVtAuctionItem@@", 1, body, declaredSize});
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

constexpr std::int32_t kFirstFourBytes = 0x53524946;  // "FIRS", least significant first

// A declaredSize of -1 lets frameRecord write the true size; other values replace it. The extent
// searched is declaredSize + 8.
struct AuctionIdCase {
    const char* name;
    int markers;
    std::int64_t declaredSize;  // the body, and so the first marker, begins 44 bytes in
    std::int32_t expected;
};

class AuctionShipIdTest : public ::testing::TestWithParam<AuctionIdCase> {};

TEST_P(AuctionShipIdTest, ValueAfterTheSecondMarkerOrTheFirstFourBytes) {
    const auto auctions =
        tablesOf(auctionWithMarkers(GetParam().markers, GetParam().declaredSize)).auctions;
    ASSERT_EQ(auctions.size(), 1u);
    EXPECT_EQ(auctions[0].shipId, GetParam().expected);
}

// Each marker and its identifier take 8 bytes, which puts the second marker at 44 + 8 = 52. The
// size 0xFFFFFFF8 is passed as a positive 64-bit number so that frameRecord accepts it, and then
// reads back as -8, an extent of 0.
INSTANTIATE_TEST_SUITE_P(
    MarkerRule, AuctionShipIdTest,
    ::testing::Values(AuctionIdCase{"TwoMarkers", 2, -1, 101},
                      AuctionIdCase{"ThreeMarkersUseTheSecond", 3, -1, 101},
                      AuctionIdCase{"OneMarkerFallsBack", 1, -1, kFirstFourBytes},
                      AuctionIdCase{"NoMarkerFallsBack", 0, -1, kFirstFourBytes},
                      // The second marker begins 52 bytes in: on the last byte of an extent of
                      // 53, just past one of 52.
                      AuctionIdCase{"SecondMarkerBeginsOnTheLastByte", 2, 45, 101},
                      AuctionIdCase{"SecondMarkerBeginsAfterTheExtent", 2, 44, kFirstFourBytes},
                      AuctionIdCase{"EmptyExtentFallsBack", 2, 0xFFFFFFF8, kFirstFourBytes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuctionShipId, IdentifierCutOffByTheEndOfTheFileReadsAsZero) {
    Bytes bytes = auctionWithMarkers(2);
    // 101 fits in its lowest byte, so zeros in place of the three missing bytes give the same
    // number.
    bytes.erase(bytes.end() - 3, bytes.end());  // keep one byte of the identifier 101
    EXPECT_EQ(tablesOf(bytes).auctions.at(0).shipId, 101);
}

TEST(AuctionShipId, EachAuctionSearchesFromItsOwnStart) {
    // The first auction declares an extent that runs over the second one, and finds its second
    // marker there; the second auction still takes its own second marker.
    Bytes first = auctionWithMarkers(1, 1000);
    Bytes body;
    for (std::uint32_t id : {8u, 9u}) {
        body.insert(body.end(), testing::kShipMarkerBytes.begin(), testing::kShipMarkerBytes.end());
        appendU32(body, id);
    }
    const Bytes second = frameRecord({".?AVtAuctionItem@@", 2, body});
    first.insert(first.end(), second.begin(), second.end());
    const auto auctions = tablesOf(first).auctions;
    ASSERT_EQ(auctions.size(), 2u);
    // Its own single marker carries 100; the next one in its range is the other auction's first,
    // which carries 8.
    EXPECT_EQ(auctions[0].shipId, 8);
    EXPECT_EQ(auctions[1].shipId, 9);
}

// Campaign, map, hexes and political records alone still balance, so empty tables are no error.
TEST(Census, EmptyTablesWithoutCharactersShipsOrAuctions) {
    DatabaseBuilder db;
    const Bytes bytes = db.build();
    const ObjectTables tables = tablesOf(bytes);
    EXPECT_TRUE(tables.characters.empty());
    EXPECT_TRUE(tables.ships.empty());
    EXPECT_TRUE(tables.auctions.empty());
    EXPECT_EQ(censusOf(bytes).unaccounted(), 0);
}

}  // namespace
}  // namespace dbclean
