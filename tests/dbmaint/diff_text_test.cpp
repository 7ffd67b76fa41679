// How the differences show texts and differing bytes.
#include "diff/diff_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dbmaint::differingOffsets;
using dbmaint::quotedText;

TEST(DiffText, QuotedTextKeepsToItsLineAndItsQuotes) {
    EXPECT_EQ(quotedText("Kor"), "\"Kor\"");
    // The length 5 is given because the literal holds a NUL, where a string built from the bare
    // literal would end.
    EXPECT_EQ(quotedText(std::string("a\nb\0c", 5)), "\"a\\x0Ab\\x00c\"");
    EXPECT_EQ(quotedText("say \"hi\" \\ \x7F"), "\"say \\x22hi\\x22 \\x5C \\x7F\"");
    // Bytes of the code page above ASCII are printed as the report prints them.
    EXPECT_EQ(quotedText("caf\xE9 \x93q\x94"), "\"caf\xE9 \x93q\x94\"");
    // Exactly 7 characters still fit: "Raiders" is shown whole, while the longer text is cut after
    // 7 and gets its dots outside the closing quote.
    EXPECT_EQ(dbmaint::quotedTextShort("Raiders sighted", 7), "\"Raiders\"...");
    EXPECT_EQ(dbmaint::quotedTextShort("Raiders", 7), "\"Raiders\"");
}

struct OffsetsCase {
    const char* name;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    std::string shown;
};

class DifferingOffsets : public ::testing::TestWithParam<OffsetsCase> {};

TEST_P(DifferingOffsets, AreShownAsRanges) {
    // The 100 is the offset of the first byte. Bytes that only one side has count as differing:
    // {1, 2, 3, 4} against {1, 9, 3} differs at indexes 1 and 3, which gives "101, 103".
    EXPECT_EQ(differingOffsets(GetParam().before, GetParam().after, 100), GetParam().shown);
}

// The last case differs at the ten even indexes from 0 to 18, so eight ranges are listed and 2
// counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferingOffsets,
    ::testing::Values(
        OffsetsCase{"Same", {1, 2, 3}, {1, 2, 3}, ""},
        OffsetsCase{"OneByte", {1, 2, 3}, {1, 9, 3}, "101"},
        OffsetsCase{"ARunAndAByte", {1, 2, 3, 4, 5}, {9, 9, 3, 4, 9}, "100-101, 104"},
        OffsetsCase{"LongerAfter", {1, 2}, {1, 2, 7, 8}, "102-103"},
        OffsetsCase{"ShorterAfterWithAChangeBeforeTheEnd", {1, 2, 3, 4}, {1, 9, 3}, "101, 103"},
        OffsetsCase{"TenRangesShowEightAndHowManyMore",
                    std::vector<std::uint8_t>(20, 0),
                    {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
                    "100, 102, 104, 106, 108, 110, 112, 114 and 2 more"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
