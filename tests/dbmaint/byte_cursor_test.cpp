/*
 * Checks reading and writing of little-endian numbers and length-prefixed strings over a byte
 * buffer. The cursor tests follow its position and its failed state through good, short and
 * negative-length input. The sink test then writes values, compares the exact bytes and reads them
 * back with the cursor.
 */
#include "core/byte_cursor.h"

#include <gtest/gtest.h>

#include <limits>

namespace dbmaint {
namespace {

// The low byte comes first: 34 12 reads as 0x1234.
TEST(ByteCursor, ReadsLittleEndianPrimitivesAsSignedWords) {
    const Bytes data{0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};
    ByteCursor in(data);
    EXPECT_EQ(in.u8(), 0x01);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.i32(), 0x12345678);
    EXPECT_EQ(in.i32(), -1);  // four 0xFF bytes are -1
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.failed());
}

// Three bytes cannot fill an i32, so the read gives 0 and also uses up what was left. Later reads
// keep yielding zero or empty results, so a caller can check failed() once after several reads.
TEST(ByteCursor, ReadingPastTheEndFailsAndYieldsZeros) {
    const Bytes data{0xAA, 0xBB, 0xCC};
    ByteCursor in(data);
    EXPECT_EQ(in.i32(), 0);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(in.u8(), 0);  // stays failed
    EXPECT_TRUE(in.bytes(1).empty());
}

struct StringCase {
    const char* name;
    Bytes data;
    DbString expected;
    // Four length bytes plus the string's own bytes, or the whole input when the read fails:
    // length 9 with one byte left ends at 4 + 1 = 5.
    std::size_t consumed;
    bool failed;
};

class DbStringRead : public ::testing::TestWithParam<StringCase> {};

TEST_P(DbStringRead, ReadsLengthThenBytes) {
    const StringCase& c = GetParam();
    ByteCursor in(c.data);
    EXPECT_EQ(in.dbString(), c.expected);
    EXPECT_EQ(in.position(), c.consumed);
    EXPECT_EQ(in.failed(), c.failed);
}

// Only a negative length reads as a value that writes back otherwise.
TEST_P(DbStringRead, CountsANegativeLengthAsSettled) {
    const StringCase& c = GetParam();
    ByteCursor in(c.data);
    in.dbString();
    // Byte 3 is the top byte of the little-endian length, so 0x80 or more there means the sign bit
    // is set. Each case therefore needs at least four bytes of data.
    const bool negative = c.data[3] >= 0x80;
    EXPECT_EQ(in.settledReads(), negative ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbStringRead,
    ::testing::Values(
        StringCase{"empty", {0, 0, 0, 0, 'x'}, "", 4, false},
        StringCase{"negative_length_reads_empty", {0xFF, 0xFF, 0xFF, 0xFF, 'x'}, "", 4, false},
        StringCase{
            "bytes_with_zero_inside", {3, 0, 0, 0, 'a', 0, 'b'}, std::string("a\0b", 3), 7, false},
        StringCase{"length_beyond_the_input", {9, 0, 0, 0, 'a'}, "", 5, true},
        StringCase{"huge_length_allocates_nothing", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, "", 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteSink, WritesWhatTheCursorReads) {
    Bytes out;
    ByteSink sink(out);
    sink.u8(7);
    sink.u16(0xBEEF);
    sink.i32(std::numeric_limits<std::int32_t>::min());
    sink.dbString("hey");
    sink.dbString("");
    // The smallest 32-bit value is 0x80000000, stored as 0, 0, 0, 0x80. An empty string still
    // writes its four length bytes.
    EXPECT_EQ(out, (Bytes{7, 0xEF, 0xBE, 0, 0, 0, 0x80, 3, 0, 0, 0, 'h', 'e', 'y', 0, 0, 0, 0}));
    ByteCursor in(out);
    EXPECT_EQ(in.u8(), 7);
    EXPECT_EQ(in.u16(), 0xBEEF);
    EXPECT_EQ(in.i32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(in.dbString(), "hey");
    EXPECT_EQ(in.dbString(), "");
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
}  // namespace dbmaint
