#pragma once

#include <array>
#include <string>
#include <string_view>

// Text in the save database (names, e-mail addresses, news stories) is in the
// game's code page, Windows-1252: ASCII, then 0x80 to 0x9F as the table below
// and 0xA0 to 0xFF as Latin-1. Pictures and other Unicode outputs convert it.
namespace sds::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The characters of bytes 0x80 to 0x9F; the five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the replacement character.
inline constexpr std::array<char32_t, 32> kWindows1252From0x80{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80 to 0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 0x88 to 0x8F
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90 to 0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 0x98 to 0x9F
};

// The character a byte of the code page stands for. Control bytes stand for
// the control characters of the same number; what to make of them is the
// output's business.
constexpr char32_t fromWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kWindows1252From0x80[byte - 0x80];
    return byte;
}

// Appends a Unicode character as UTF-8: one to four bytes (the characters of
// the code page take at most three).
inline void appendUtf8(char32_t character, std::string& out) {
    const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits & 0xFF); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

// Text of the code page as UTF-8, every byte kept as its character (control
// bytes too): at most three bytes for each byte.
inline std::string utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) appendUtf8(fromWindows1252(static_cast<unsigned char>(c)), utf8);
    return utf8;
}

}  // namespace sds::text
