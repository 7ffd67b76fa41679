// Text of the game's code page, Windows-1252, as Unicode: every byte of
// 0x80 to 0x9F, the unassigned ones, Latin-1 above them, ASCII and the control
// bytes; and the same text made safe inside the galaxy picture's XML.
#include "code_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>
#include <utility>

#include "text/xml_escaping.h"

namespace {

struct CodePageCase {
    unsigned char byte;
    char32_t character;
    std::string utf8;  // written with universal character names, so the compiler encodes it
};

// The characters of 0x80 to 0x9F, then a few others.
const CodePageCase kCases[] = {
    {0x80, 0x20AC, "\u20AC"},  // euro sign
    {0x81, 0xFFFD, "\uFFFD"},  // unassigned
    {0x82, 0x201A, "\u201A"},
    {0x83, 0x0192, "\u0192"},
    {0x84, 0x201E, "\u201E"},
    {0x85, 0x2026, "\u2026"},  // ellipsis
    {0x86, 0x2020, "\u2020"},
    {0x87, 0x2021, "\u2021"},
    {0x88, 0x02C6, "\u02C6"},
    {0x89, 0x2030, "\u2030"},
    {0x8A, 0x0160, "\u0160"},
    {0x8B, 0x2039, "\u2039"},
    {0x8C, 0x0152, "\u0152"},
    {0x8D, 0xFFFD, "\uFFFD"},  // unassigned
    {0x8E, 0x017D, "\u017D"},
    {0x8F, 0xFFFD, "\uFFFD"},  // unassigned
    {0x90, 0xFFFD, "\uFFFD"},  // unassigned
    {0x91, 0x2018, "\u2018"},
    {0x92, 0x2019, "\u2019"},  // right single quotation mark, the apostrophe of names
    {0x93, 0x201C, "\u201C"},
    {0x94, 0x201D, "\u201D"},
    {0x95, 0x2022, "\u2022"},
    {0x96, 0x2013, "\u2013"},  // en dash
    {0x97, 0x2014, "\u2014"},  // em dash
    {0x98, 0x02DC, "\u02DC"},
    {0x99, 0x2122, "\u2122"},
    {0x9A, 0x0161, "\u0161"},
    {0x9B, 0x203A, "\u203A"},
    {0x9C, 0x0153, "\u0153"},
    {0x9D, 0xFFFD, "\uFFFD"},  // unassigned
    {0x9E, 0x017E, "\u017E"},
    {0x9F, 0x0178, "\u0178"},
    // Latin-1 above, ASCII and the control bytes below.
    {0xA0, 0x00A0, "\u00A0"},
    {0xE9, 0x00E9, "\u00E9"},
    {0xFF, 0x00FF, "\u00FF"},
    {'A', 'A', "A"},
    {0x7F, 0x7F, "\x7F"},
    {0x00, 0x00, std::string(1, '\0')},
    {0x09, 0x09, "\t"},
    {0x1F, 0x1F, "\x1F"},
};

TEST(CodePage, EveryByteReadsAsItsWindows1252Character) {
    for (const CodePageCase& c : kCases) {
        EXPECT_EQ(sds::text::fromWindows1252(c.byte), c.character) << std::hex << int{c.byte};
        EXPECT_EQ(sds::text::utf8FromWindows1252(std::string(1, static_cast<char>(c.byte))), c.utf8)
            << std::hex << int{c.byte};
    }
}

TEST(CodePage, TextConvertsByteByByte) {
    EXPECT_EQ(sds::text::utf8FromWindows1252("O\x92Neill \x80 5 \x97 caf\xE9"),
              "O\u2019Neill \u20AC 5 \u2014 caf\u00E9");
    EXPECT_EQ(sds::text::utf8FromWindows1252(""), "");
}

// Outside the code page's range the conversion is plain UTF-8, up to four bytes.
TEST(CodePage, Utf8OfEveryLength) {
    for (const auto& [character, utf8] : {std::pair<char32_t, std::string>{0x7F, "\x7F"},
                                          {0x80, "\u0080"},
                                          {0x7FF, "\u07FF"},
                                          {0x800, "\u0800"},
                                          {0xFFFD, "\uFFFD"},
                                          {0x10000, "\U00010000"},
                                          {0x10FFFF, "\U0010FFFF"}}) {
        std::string out;
        sds::text::appendUtf8(character, out);
        EXPECT_EQ(out, utf8) << std::hex << static_cast<std::uint32_t>(character);
    }
}

// Back from Unicode: every character the code page holds gives its byte, and
// nothing else does; UTF-8 that is not well formed is no character at all.
TEST(CodePage, EveryCharacterOfTheCodePageGivesItsByteBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = sds::text::fromWindows1252(static_cast<unsigned char>(byte));
        if (character == sds::text::kReplacementCharacter) continue;  // unassigned
        EXPECT_EQ(sds::text::windows1252Of(character), static_cast<unsigned char>(byte)) << byte;
        const std::string utf8 =
            sds::text::utf8FromWindows1252(std::string(1, static_cast<char>(byte)));
        const sds::text::Windows1252Text back = sds::text::windows1252FromUtf8(utf8);
        EXPECT_EQ(back.refused, "") << byte;
        EXPECT_EQ(back.text, std::string(1, static_cast<char>(byte))) << byte;
    }
}

TEST(CodePage, TypedTextIsHeldOrTheFirstCharacterItLacksIsNamed) {
    struct Case {
        const char* name;
        std::string typed;
        std::string text;     // in the code page, when nothing is refused
        std::string refused;  // the bytes refused
        bool notUtf8;
    };
    const Case cases[] = {
        {"ASCII", "Jora 7", "Jora 7", "", false},
        {"a Latin-1 letter", "Zo\u00EB", "Zo\xEB", "", false},
        {"the characters of 0x80 to 0x9F", "\u20AC\u2019\u0178", "\x80\x92\x9F", "", false},
        {"empty", "", "", "", false},
        {"a letter it lacks", "\u0416\u043E\u0440\u0430", "", "\u0416", false},
        {"after letters it holds", "Zo\u00EB \u4E16", "", "\u4E16", false},
        {"a C1 control character", "a\u0085", "", "\u0085", false},
        {"a character past the plane", "x\U0001F600", "", "\U0001F600", false},
        {"a byte of the code page, not UTF-8", "Zo\xEB", "", "\xEB", true},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "", "\x80", true},
        {"a sequence cut short", "a\xC3", "", "\xC3", true},
        {"an overlong slash", "\xC0\xAF", "", "\xC0", true},
        {"a surrogate", "\xED\xA0\x80", "", "\xED", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "", "\xF4", true},
    };
    for (const Case& c : cases) {
        const sds::text::Windows1252Text converted = sds::text::windows1252FromUtf8(c.typed);
        EXPECT_EQ(converted.text, c.text) << c.name;
        EXPECT_EQ(converted.refused, c.refused) << c.name;
        EXPECT_EQ(converted.notUtf8, c.notUtf8) << c.name;
    }
    EXPECT_EQ(sds::text::unicodeName(0x416), "U+0416");
    EXPECT_EQ(sds::text::unicodeName(0x1F600), "U+1F600");
}

// In the picture: markup as entities, every control byte (XML 1.0 forbids
// most of them even as references), line breaks among them, as the
// replacement character, the rest as its Windows-1252 character. Only a text
// of several lines keeps its line feeds, as references.
TEST(CodePage, TextInThePictureIsWellFormedXml) {
    struct Case {
        std::string text;
        std::string xml;
    };
    EXPECT_EQ(dbmaint::xmlEscapedLines("one\ntwo\r\x01<"), "one&#10;two\uFFFD\uFFFD&lt;");
    for (const Case& c : {Case{"<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;"},
                          Case{"one\ntwo", "one\uFFFDtwo"},
                          Case{std::string("\0\x01\t\r\x1B\x1F\x7F", 7),
                               "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                          Case{"O\x92Neill \x80\x81\x97", "O\u2019Neill \u20AC\uFFFD\u2014"},
                          Case{"caf\xE9 \xA0\xFF", "caf\u00E9 \u00A0\u00FF"}}) {
        EXPECT_EQ(dbmaint::xmlEscaped(c.text), c.xml) << c.text;
    }
}

}  // namespace
