/*
 * Tests a byte-pattern search in four forms: counting over a whole buffer, finding from an offset,
 * counting over chunks and answering bounded queries through a cursor. The helpers count and
 * locate run the first two on the same bytes, so their results can be compared. The whole-buffer
 * count is then the reference for the chunked counter, and the plain search from an offset is the
 * reference for the cursor.
 */
#include "marker_search.h"

#include <gtest/gtest.h>

#include <random>

#include "database_builder.h"

namespace dbclean {
namespace {

using testing::bytesOf;

std::size_t count(const Bytes& bytes, std::string_view pattern) {
    return countOccurrences(ByteView(bytes), asBytes(pattern));
}

// Every offset where the pattern begins, found one after the other.
std::vector<std::size_t> locate(const Bytes& bytes, std::string_view pattern) {
    const ByteView view(bytes);
    std::vector<std::size_t> offsets;
    // Each search resumes one byte after the last hit, not behind its end, so overlapping hits
    // would be listed too. The first empty result ends the loop.
    for (auto pos = findFrom(view, asBytes(pattern), 0); pos;
         pos = findFrom(view, asBytes(pattern), *pos + 1))
        offsets.push_back(*pos);
    return offsets;
}

// A limit computed as buffer size minus pattern length would wrap to a huge unsigned number here,
// so short buffers need their own answer.
TEST(MarkerSearch, BufferShorterThanThePatternHoldsNone) {
    EXPECT_EQ(count(bytesOf("?AVtShip@"), kShipMarker), 0u);
    EXPECT_TRUE(locate(bytesOf("?AVtShip@"), kShipMarker).empty());
    EXPECT_EQ(count(Bytes{}, kAnyClassMarker), 0u);
}

TEST(MarkerSearch, MarkerFillingTheWholeBufferIsFound) {
    EXPECT_EQ(count(bytesOf("?AVtShip@@"), kShipMarker), 1u);
    EXPECT_EQ(locate(bytesOf("?AVtShip@@"), kShipMarker), std::vector<std::size_t>{0});
}

// The last possible start is size minus marker length, 13 - 10 = 3; a scan that stops before that
// offset misses the marker.
TEST(MarkerSearch, MarkerEndingOnTheLastByteIsCountedAndLocated) {
    const Bytes bytes = bytesOf("xx.?AVtShip@@");
    EXPECT_EQ(count(bytes, kShipMarker), 1u);
    EXPECT_EQ(locate(bytes, kShipMarker), std::vector<std::size_t>{3});
}

TEST(MarkerSearch, WindowDifferingOnlyInTheLastByteIsNoOccurrence) {
    EXPECT_EQ(count(bytesOf("?AVtShip@!"), kShipMarker), 0u);
    EXPECT_EQ(count(bytesOf("?AVtServCharacter@#"), kCharacterMarker), 0u);
}

TEST(MarkerSearch, ClassTagHoldsOneGeneralAndOneKindMarker) {
    const Bytes bytes = bytesOf(".?AVtShip@@");
    EXPECT_EQ(count(bytes, kAnyClassMarker), 1u);
    EXPECT_EQ(count(bytes, kShipMarker), 1u);
}

TEST(MarkerSearch, CountAndLocateFindTheSameOccurrences) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the bytes behind the embedded zero at 16. False starts at 0, 9 and 24
    // each stand right before a real marker, so a search that skips too far after a mismatch loses
    // 1, 12 or 26.
    const Bytes bytes = bytesOf("??AVt?AVt?AV?AVt\0?AVtAVt?A?AVt"sv);
    const auto offsets = locate(bytes, kAnyClassMarker);
    EXPECT_EQ(offsets, (std::vector<std::size_t>{1, 5, 12, 17, 26}));
    EXPECT_EQ(count(bytes, kAnyClassMarker), offsets.size());
}

TEST(MarkerSearch, FindFromPastTheEndFindsNothing) {
    const Bytes bytes = bytesOf("?AVt");
    EXPECT_EQ(findFrom(ByteView(bytes), asBytes(kAnyClassMarker), 0), 0u);
    // From offset 1 only three of the four pattern bytes are left, and 100 lies outside the
    // buffer. locate depends on the first answer to stop after a hit in the last window.
    EXPECT_FALSE(findFrom(ByteView(bytes), asBytes(kAnyClassMarker), 1));
    EXPECT_FALSE(findFrom(ByteView(bytes), asBytes(kAnyClassMarker), 100));
}

// However the bytes are cut into chunks, the count is that of the whole buffer.
TEST(ChunkedCounter, CountsMarkersSplitBetweenChunks) {
    using namespace std::string_view_literals;
    const Bytes bytes = bytesOf("?AVt.?AVtShip@@??AVt?AV?AVt\0?AVtA"sv);
    const std::size_t whole = count(bytes, kAnyClassMarker);
    ASSERT_EQ(whole, 5u);
    for (std::size_t chunkSize = 1; chunkSize <= bytes.size(); ++chunkSize) {
        ChunkedCounter counter(asBytes(kAnyClassMarker));
        for (std::size_t pos = 0; pos < bytes.size(); pos += chunkSize)
            counter.feed(ByteSpan(bytes).subspan(pos, std::min(chunkSize, bytes.size() - pos)));
        EXPECT_EQ(counter.count(), whole) << "chunks of " << chunkSize;
    }
}

TEST(ChunkedCounter, UnevenChunksAndEmptyOnes) {
    const Bytes bytes = bytesOf("x?AVt?AVt");
    ChunkedCounter counter(asBytes(kAnyClassMarker));
    // The chunks are "x?", "", "A", "Vt?A" and "Vt". The empty one must not drop the marker begun
    // before it, and the fourth completes one marker while beginning the next.
    for (auto [pos, len] :
         {std::pair<std::size_t, std::size_t>{0, 2}, {2, 0}, {2, 1}, {3, 4}, {7, 2}})
        counter.feed(ByteSpan(bytes).subspan(pos, len));
    EXPECT_EQ(counter.count(), 2u);
}

// Scans within objects: occurrences begin in [from, to) and may run past `to`, never past
// the buffer's end.
struct WithinCase {
    const char* name;
    std::size_t from;
    std::size_t to;
    bool found;
};

class ScanWithinObjectTest : public ::testing::TestWithParam<WithinCase> {};

TEST_P(ScanWithinObjectTest, OccurrenceMustBeginInsideTheRange) {
    // "abcd" begins at 4 and at 12; the buffer ends in "ab".
    const Bytes bytes = bytesOf("....abcd....abcd..ab");
    OccurrenceCursor cursor(ByteView(bytes), asBytes("abcd"));
    EXPECT_EQ(cursor.anyWithin(GetParam().from, GetParam().to), GetParam().found);
}

// The range limits only where a hit begins: with 0 to 5, the hit at 4 counts although it ends at
// 8. From 16 to 20, the "ab" at 18 would need bytes up to 22, but the buffer has 20.
INSTANTIATE_TEST_SUITE_P(Bounds, ScanWithinObjectTest,
                         ::testing::Values(WithinCase{"BeginsOnFirstOffset", 4, 8, true},
                                           WithinCase{"BeginsOnLastOffsetRunsPastTheEnd", 0, 5,
                                                      true},
                                           WithinCase{"BeginsRightAfterTheRange", 0, 4, false},
                                           WithinCase{"EmptyRange", 4, 4, false},
                                           WithinCase{"WouldRunPastTheBuffer", 16, 20, false},
                                           WithinCase{"RangeBeyondTheBuffer", 30, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OccurrenceCursor, SecondOccurrenceSkipsTheFirst) {
    const Bytes bytes = bytesOf("xMMxMMxxMM");
    OccurrenceCursor cursor(ByteView(bytes), asBytes("MM"));
    // Hits begin at 1, 4 and 8, and the index counts from zero among those at or after the bound.
    EXPECT_EQ(cursor.nthFrom(0, 1), 4u);
    EXPECT_EQ(cursor.nthFrom(2, 1), 8u);
    EXPECT_EQ(cursor.nthFrom(5, 1), std::nullopt);
    // The query before this one came back empty, yet the hit at 8 must still be found.
    EXPECT_EQ(cursor.nthFrom(5, 0), 8u);
}

// The cursor remembers what it has scanned; whatever order the queries come in, it must
// answer as a plain search from each query's lower bound would.
TEST(OccurrenceCursor, AgreesWithAPlainSearchForAnyQueryOrder) {
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        Bytes bytes(64);
        // With only two byte values, runs of 0xFF are common and longer ones hold overlapping
        // hits: three in a row contain a two-byte pattern twice.
        for (auto& b : bytes) b = (random() % 3 == 0) ? 0xFF : 0x00;
        const Bytes pattern(2 + random() % 3, 0xFF);
        OccurrenceCursor cursor(ByteView(bytes), pattern);
        std::size_t from = 0;
        for (int query = 0; query < 20; ++query) {
            // Mostly increasing bounds, sometimes a step back.
            from = (random() % 5 == 0) ? random() % 70 : from + random() % 8;
            const std::size_t index = random() % 2;
            std::optional<std::size_t> expected;
            auto hit = findFrom(ByteView(bytes), pattern, from);
            // The second hit may overlap the first, so the cursor must also advance by one byte
            // and not by the pattern's length.
            if (hit && index == 1) hit = findFrom(ByteView(bytes), pattern, *hit + 1);
            expected = hit;
            ASSERT_EQ(cursor.nthFrom(from, index), expected)
                << "round " << round << " from " << from << " index " << index;
        }
    }
}

}  // namespace
}  // namespace dbclean
