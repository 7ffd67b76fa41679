#include "json_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "code_page.h"

namespace dbmaint {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The two hexadecimal digits of every byte.
constexpr std::array<std::array<char, 2>, 256> makeHexPairs() {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
        pairs[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
    return pairs;
}

constexpr std::array<std::array<char, 2>, 256> kHexPairs = makeHexPairs();

// What one byte of the code page becomes inside a JSON string.
struct EscapedByte {
    std::array<char, 6> text{};
    std::uint8_t length = 0;  // of text, the rest of which is zeros
};

constexpr EscapedByte shortEscape(char letter) {
    return {{'\\', letter}, 2};
}

constexpr EscapedByte unicodeEscape(std::uint8_t byte) {
    return {{'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]}, 6};
}

// A character that needs no escape: its UTF-8 bytes.
constexpr EscapedByte unescaped(char32_t character) {
    const sds::text::Utf8Bytes utf8 = sds::text::utf8Of(character);
    EscapedByte out;
    for (const char c : utf8.view()) out.text[out.length++] = c;
    return out;
}

constexpr EscapedByte escapeOf(std::uint8_t byte) {
    switch (byte) {
        case '"':
            return shortEscape('"');
        case '\\':
            return shortEscape('\\');
        case '\b':
            return shortEscape('b');
        case '\f':
            return shortEscape('f');
        case '\n':
            return shortEscape('n');
        case '\r':
            return shortEscape('r');
        case '\t':
            return shortEscape('t');
        default:
            break;
    }
    // DEL is escaped with the control bytes, so that no string holds a
    // character a terminal acts on.
    if (byte < 0x20 || byte == 0x7F) return unicodeEscape(byte);
    const char32_t character = sds::text::fromWindows1252(byte);
    if (character == sds::text::kReplacementCharacter) return unicodeEscape(byte);
    return unescaped(character);
}

constexpr std::array<EscapedByte, 256> makeEscapes() {
    std::array<EscapedByte, 256> escapes{};
    for (std::size_t byte = 0; byte < escapes.size(); ++byte) {
        escapes[byte] = escapeOf(static_cast<std::uint8_t>(byte));
    }
    return escapes;
}

constexpr std::array<EscapedByte, 256> kEscapes = makeEscapes();

// A byte that stands for itself: printable ASCII but the quote and the
// backslash.
constexpr bool standsForItself(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
}

// A text is converted in stretches of this many bytes, so that the room it
// asks for stays small whatever its length.
constexpr std::size_t kStretch = std::size_t{4} << 10;
constexpr std::size_t kMostPerByte = 6;

static_assert(std::tuple_size_v<decltype(EscapedByte::text)> == kMostPerByte);

constexpr std::size_t roomForStretch(std::size_t bytesLeft) {
    return kMostPerByte * std::min(bytesLeft, kStretch);
}

// Writes the stretch converted at `at`, which has room for six characters a
// byte, and where it ends. An escape is copied whole and the part of it that
// counts is kept.
char* escapedStretch(std::string_view stretch, char* at) {
    for (const char c : stretch) {
        const auto byte = static_cast<unsigned char>(c);
        if (standsForItself(byte)) {
            *at++ = c;
            continue;
        }
        const EscapedByte& escaped = kEscapes[byte];
        std::memcpy(at, escaped.text.data(), escaped.text.size());
        at += escaped.length;
    }
    return at;
}

// Writes the two digits of every byte at `at`, and where they end. Four
// bytes go in each round: the loop's own steps cost as much as a byte's.
char* hexDigits(std::span<const std::uint8_t> bytes, char* at) {
    constexpr std::size_t kRound = 4;
    std::size_t i = 0;
    for (; i + kRound <= bytes.size(); i += kRound) {
        for (std::size_t j = 0; j < kRound; ++j) {
            std::memcpy(at + 2 * j, kHexPairs[bytes[i + j]].data(), 2);
        }
        at += 2 * kRound;
    }
    for (; i < bytes.size(); ++i) {
        std::memcpy(at, kHexPairs[bytes[i]].data(), 2);
        at += 2;
    }
    return at;
}

}  // namespace

void appendJsonString(std::string_view codePageText, TextBuilder& out) {
    std::size_t from = 0;
    char* at = out.room(1 + roomForStretch(codePageText.size()) + 1);
    *at++ = '"';
    for (;;) {
        const std::string_view stretch = codePageText.substr(from, kStretch);
        at = escapedStretch(stretch, at);
        from += stretch.size();
        if (from >= codePageText.size()) break;
        out.endAt(at);
        at = out.room(roomForStretch(codePageText.size() - from) + 1);
    }
    *at++ = '"';
    out.endAt(at);
}

void appendHexString(std::span<const std::uint8_t> bytes, TextBuilder& out) {
    char* at = out.extend(2 * bytes.size() + 2);
    *at++ = '"';
    at = hexDigits(bytes, at);
    *at = '"';
}

}  // namespace dbmaint
