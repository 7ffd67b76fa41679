#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Text in the save database (names, e-mail addresses, news stories) is in the
// game's code page, Windows-1252: ASCII, then 0x80 to 0x9F as the table below
// and 0xA0 to 0xFF as Latin-1. Pictures and other Unicode outputs convert it,
// and text typed in UTF-8 is converted back where the code page can hold it.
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

// Whether a byte is one of ASCII's control characters, which the code page
// keeps.
constexpr bool isControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Whether a byte of the code page is a letter, as Unicode counts them: ASCII's,
// and of the others ƒ, ˆ, Š, Œ, Ž, š, œ, ž, Ÿ, ª, µ, º and À to ÿ but × and ÷.
constexpr bool isWindows1252Letter(unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) return true;
    switch (byte) {
        case 0x83:
        case 0x88:
        case 0x8A:
        case 0x8C:
        case 0x8E:
        case 0x9A:
        case 0x9C:
        case 0x9E:
        case 0x9F:
        case 0xAA:
        case 0xB5:
        case 0xBA:
            return true;
        default:
            return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
    }
}

// The small letter of a capital of the code page that has one there (Ÿ's is
// ÿ); any other byte as it is.
constexpr unsigned char windows1252LowerCase(unsigned char byte) {
    const bool latinCapital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE);
    if (latinCapital && byte != 0xD7) return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
        case 0x8A:
        case 0x8C:
        case 0x8E:  // Š, Œ, Ž
            return static_cast<unsigned char>(byte + 0x10);
        case 0x9F:  // Ÿ
            return 0xFF;
        default:
            return byte;
    }
}

// A Unicode character as UTF-8: one to four bytes (the characters of the
// code page take at most three).
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::size_t length = 0;

    constexpr std::string_view view() const { return {bytes.data(), length}; }
};

constexpr Utf8Bytes utf8Of(char32_t character) {
    Utf8Bytes out;
    const auto byte = [&out](char32_t bits) {
        out.bytes[out.length++] = static_cast<char>(bits & 0xFF);
    };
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
    return out;
}

inline void appendUtf8(char32_t character, std::string& out) {
    out += utf8Of(character).view();
}

// Text of the code page as UTF-8, every byte kept as its character (control
// bytes too): at most three bytes for each byte.
inline std::string utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) appendUtf8(fromWindows1252(static_cast<unsigned char>(c)), utf8);
    return utf8;
}

// The byte of the code page that stands for a character; nothing where the
// code page has none (the C1 control characters U+0080 to U+009F among them,
// whose bytes stand for other characters).
constexpr std::optional<unsigned char> windows1252Of(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    if (character == kReplacementCharacter) return std::nullopt;
    for (std::size_t i = 0; i < kWindows1252From0x80.size(); ++i) {
        if (kWindows1252From0x80[i] == character) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// One character at the front of UTF-8 text, and how many bytes it took.
struct Utf8Character {
    char32_t character = 0;
    std::size_t length = 0;
};

// The character that starts `text`; nothing where its bytes are no
// well-formed UTF-8: a stray continuation byte, a sequence cut short, a longer
// form than needed, a surrogate or a value past U+10FFFF.
constexpr std::optional<Utf8Character> decodeUtf8(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return Utf8Character{lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, character = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, character = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, character = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        character = (character << 6) | (next & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < smallest || surrogate || character > 0x10FFFF) return std::nullopt;
    return Utf8Character{character, length};
}

// UTF-8 text (as typed at a terminal) in the code page.
struct Windows1252Text {
    std::string text;  // the text converted in the code page, when `refused` is empty
    // Where the text cannot be held: the UTF-8 bytes of the first character
    // the code page lacks, or the first bytes that are no UTF-8.
    std::string_view refused;
    bool notUtf8 = false;  // what was refused is no UTF-8
};

// At most `limit` characters are converted; the text after them is not looked
// at.
inline Windows1252Text windows1252FromUtf8(
    std::string_view utf8, std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    Windows1252Text converted;
    converted.text.reserve(std::min(utf8.size(), limit));
    while (!utf8.empty() && converted.text.size() < limit) {
        const std::optional<Utf8Character> next = decodeUtf8(utf8);
        if (!next) {
            converted.refused = utf8.substr(0, 1);
            converted.notUtf8 = true;
            break;
        }
        const std::optional<unsigned char> byte = windows1252Of(next->character);
        if (!byte) {
            converted.refused = utf8.substr(0, next->length);
            break;
        }
        converted.text += static_cast<char>(*byte);
        utf8.remove_prefix(next->length);
    }
    if (!converted.refused.empty()) converted.text.clear();
    return converted;
}

// A character's number as Unicode writes it: "U+0416".
inline std::string unicodeName(char32_t character) {
    std::array<char, 16> digits{};
    (void)std::snprintf(digits.data(), digits.size(), "U+%04X",
                        static_cast<unsigned int>(character));
    return digits.data();
}

}  // namespace sds::text
