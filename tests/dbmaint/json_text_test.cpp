// Texts of the game's code page become JSON strings in UTF-8, and unparsed
// bytes hexadecimal strings: every byte must come out as exactly one thing a
// JSON parser reads back, and no byte may break the document.
#include "export/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {
namespace {

std::string asJsonString(std::string_view codePageText) {
    TextBuilder out;
    appendJsonString(codePageText, out);
    return out.str();
}

std::string asHexString(const std::vector<std::uint8_t>& bytes) {
    TextBuilder out;
    appendHexString(bytes, out);
    return out.str();
}

struct EscapeCase {
    const char* name;
    std::string codePageText;
    std::string json;
};

class JsonStrings : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStrings, AreUtf8WithEveryNeededEscape) {
    EXPECT_EQ(asJsonString(GetParam().codePageText), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(
        EscapeCase{"Empty", "", R"("")"},
        EscapeCase{"PlainAsciiAsItIs", "Kor's fleet / 2262 {ok}", R"("Kor's fleet / 2262 {ok}")"},
        EscapeCase{"QuoteAndBackslash", "say \"hi\" C:\\saves\\", R"("say \"hi\" C:\\saves\\")"},
        EscapeCase{"ShortEscapes", "a\bb\fc\nd\re\tf", R"("a\bb\fc\nd\re\tf")"},
        EscapeCase{"ZeroByteInTheMiddle", std::string("a\0b", 3), R"("a\u0000b")"},
        EscapeCase{"OtherControlBytes", "\x01\x1b\x1f", R"("\u0001\u001b\u001f")"},
        EscapeCase{"Delete", "\x7f", R"("\u007f")"},
        // 0x80 to 0x9F are the code page's own characters.
        EscapeCase{"EuroSign", "\x80", "\"\xE2\x82\xAC\""},
        EscapeCase{"CurlyApostropheAndDashes", "it\x92s \x96 \x97",
                   "\"it\xE2\x80\x99s \xE2\x80\x93 \xE2\x80\x94\""},
        EscapeCase{"SmallYWithDiaeresisAt0x9F", "\x9f", "\"\xC5\xB8\""},
        // The five unassigned bytes keep their number as C1 control characters.
        EscapeCase{"UnassignedBytes", "\x81\x8d\x8f\x90\x9d",
                   R"("\u0081\u008d\u008f\u0090\u009d")"},
        // 0xA0 to 0xFF are Latin-1.
        EscapeCase{"NoBreakSpace", "\xa0", "\"\xC2\xA0\""},
        EscapeCase{"LatinLetters", "Se\xf1or M\xfcller \xff",
                   "\"Se\xC3\xB1or M\xC3\xBCller \xC3\xBF\""},
        // Bytes that would be broken UTF-8 are code page characters each.
        EscapeCase{"ALoneUtf8LeadByte", "\xc3(", "\"\xC3\x83(\""},
        EscapeCase{"ACutThreeByteSequence", "\xe2\x82", "\"\xC3\xA2\xE2\x80\x9A\""},
        EscapeCase{"WhatWouldBeAnOverlongSlash", "\xc0\xaf", "\"\xC3\x80\xC2\xAF\""},
        EscapeCase{"EscapesAtBothEnds", "\"mid\"", R"("\"mid\"")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonStrings, EveryByteTakesAtMostSixBytes) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string json = asJsonString(all);
    EXPECT_LE(json.size(), 2 + 6 * all.size());
    // Nothing below a blank is left raw inside the string.
    for (const char c : json) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

// A long text is converted in stretches: it must read as the conversions of
// its bytes one after another, escapes at the seams included.
TEST(JsonStrings, OfManyBytesAreTheirBytesConvertedInTurn) {
    std::string text;
    std::string expected = "\"";
    for (std::size_t i = 0; i < 20000; ++i) {
        const char byte = static_cast<char>((i * 37) % 256);
        text += byte;
        const std::string one = asJsonString(std::string_view(&byte, 1));
        expected += one.substr(1, one.size() - 2);
    }
    expected += '"';
    EXPECT_EQ(asJsonString(text), expected);
}

struct HexCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string json;
};

class HexStrings : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexStrings, AreTwoLowercaseDigitsForEachByte) {
    EXPECT_EQ(asHexString(GetParam().bytes), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HexStrings,
    ::testing::Values(HexCase{"None", {}, R"("")"}, HexCase{"Extremes", {0x00, 0xFF}, R"("00ff")"},
                      HexCase{"EveryDigit",
                              {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
                              R"("0123456789abcdef")"},
                      HexCase{"FourAndOneMore", {0x10, 0x32, 0x54, 0x76, 0x9A}, R"("103254769a")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Long runs go out in pieces; none may be lost or doubled at their seams.
TEST(HexStrings, OfManyBytesKeepEveryByte) {
    std::vector<std::uint8_t> bytes(1500);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string json = asHexString(bytes);
    ASSERT_EQ(json.size(), 2 + 2 * bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(std::stoi(json.substr(1 + 2 * i, 2), nullptr, 16), bytes[i]) << "byte " << i;
    }
}

}  // namespace
}  // namespace dbmaint
