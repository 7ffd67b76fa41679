/*
 * Checks that text and signed numbers are padded with spaces to a column width, on the left or on
 * the right, and are kept whole when they are too long.
 */
#include "text/aligned_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct ColumnCase {
    std::string text;
    std::size_t width;
    std::string right;   // rightAligned
    std::string padded;  // paddedRight
};

// A column pads only: a text as wide or wider than the column is kept whole.
TEST(AlignedText, PadsToTheWidthAndNeverCuts) {
    // The last row has a zero byte inside, so its strings are built with explicit lengths; without
    // them each would end at that byte.
    const std::vector<ColumnCase> cases = {
        {"ab", 5, "   ab", "ab   "},
        {"abcde", 5, "abcde", "abcde"},
        {"abcdefg", 5, "abcdefg", "abcdefg"},
        {"", 3, "   ", "   "},
        {"x", 0, "x", "x"},
        {std::string("a\0b", 3), 4, std::string(" a\0b", 4), std::string("a\0b ", 4)},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(dbmaint::rightAligned(c.text, c.width), c.right) << c.text << "/" << c.width;
        EXPECT_EQ(dbmaint::paddedRight(c.text, c.width), c.padded) << c.text << "/" << c.width;
    }
}

TEST(AlignedText, RightAlignsNumbersWithTheirSign) {
    EXPECT_EQ(dbmaint::rightAligned(std::int64_t{-42}, 5), "  -42");
    EXPECT_EQ(dbmaint::rightAligned(std::int64_t{0}, 1), "0");
    // The smallest 64-bit value takes 20 characters, so a width of 4 adds nothing and cuts
    // nothing.
    EXPECT_EQ(dbmaint::rightAligned(INT64_MIN, 4), "-9223372036854775808");
}

}  // namespace
