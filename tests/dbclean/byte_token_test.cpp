/*
 * Pins down the text form of a byte, a sign and two upper-case hex digits, and the byte order of
 * an object count. The sign follows the top bit: 0x7F is written "+7F" and 0x80 "-80". Writing has
 * one form for each byte, while reading also takes a plus before the high ones.
 */
#include "byte_token.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace dbclean {
namespace {

struct TokenCase {
    std::uint8_t byte;
    const char* token;
};

class ByteTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ByteTokenTest, ByteAndTokenConvertBothWays) {
    EXPECT_EQ(byteToToken(GetParam().byte), GetParam().token);
    EXPECT_EQ(tokenToByte(GetParam().token), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(SignAndUnsignedHexDigits, ByteTokenTest,
                         ::testing::Values(TokenCase{0x00, "+00"}, TokenCase{0x0A, "+0A"},
                                           TokenCase{0x41, "+41"}, TokenCase{0x7F, "+7F"},
                                           TokenCase{0x80, "-80"}, TokenCase{0xCD, "-CD"},
                                           TokenCase{0xFF, "-FF"}),
                         [](const auto& info) {
                             // Skips the sign, since GoogleTest allows only letters, digits and
                             // underscores in these names.
                             return "Byte" + std::string(info.param.token + 1);
                         });

TEST(ByteToken, EveryByteHasItsOwnTokenAndComesBack) {
    std::set<std::string> tokens;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const std::string token = byteToToken(byte);
        ASSERT_EQ(token.size(), 3u);
        EXPECT_NE(token, kRemovalToken);
        EXPECT_EQ(tokenToByte(token), byte);
        tokens.insert(token);
    }
    // A set drops duplicates, so 256 entries prove that no two bytes share a token.
    EXPECT_EQ(tokens.size(), 256u);
}

TEST(ByteToken, PlusFormOfHighBytesIsAccepted) {
    // byteToToken writes this byte as "-80", so the plus form can only be covered from the reading
    // side.
    EXPECT_EQ(tokenToByte("+80"), 0x80);
    EXPECT_EQ(tokenToByte("+CD"), 0xCD);
    EXPECT_EQ(tokenToByte("+FF"), 0xFF);
}

TEST(ByteToken, MalformedTokensAndTheRemovalTokenAreNoBytes) {
    // A minus belongs to bytes from 0x80 up, which rules out "-7F" and "-00". Lower-case digits,
    // another sign and any length but three are refused too.
    for (const char* token : {"OUT", "-7F", "-00", "+cd", "+0G", "*41", "+4", "+410", ""})
        EXPECT_FALSE(tokenToByte(token).has_value()) << token;
}

struct CountCase {
    std::uint32_t count;
    std::array<std::uint8_t, 4> bytes;
};

class ObjectCountBytesTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ObjectCountBytesTest, LeastSignificantByteFirst) {
    EXPECT_EQ(objectCountBytes(GetParam().count), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Counts, ObjectCountBytesTest,
                         ::testing::Values(CountCase{0, {0x00, 0x00, 0x00, 0x00}},
                                           CountCase{255, {0xFF, 0x00, 0x00, 0x00}},
                                           CountCase{256, {0x00, 0x01, 0x00, 0x00}},
                                           CountCase{0x12345678, {0x78, 0x56, 0x34, 0x12}},
                                           CountCase{0x80C0FFEE, {0xEE, 0xFF, 0xC0, 0x80}}),
                         [](const auto& info) {
                             // "Count" and eight hex digits take 13 characters and the terminator
                             // one more, so 16 is enough.
                             char name[16];
                             std::snprintf(name, sizeof name, "Count%08X",
                                           static_cast<unsigned>(info.param.count));
                             return std::string(name);
                         });

}  // namespace
}  // namespace dbclean
