/*
 * Converts bytes to and from their three-character tokens, and builds the object count's four
 * bytes by way of such tokens.
 */
#include "byte_token.h"

namespace dbclean {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::optional<int> hexDigitValue(char c) {
    const auto pos = kHexDigits.find(c);
    if (pos == std::string_view::npos) return std::nullopt;
    return static_cast<int>(pos);
}

}  // namespace

// The sign follows the top bit and the digits stay unsigned: 0x9C gives "-9C", 0x1F gives "+1F".
std::string byteToToken(std::uint8_t byte) {
    std::string token(3, ' ');
    token[0] = byte < 0x80 ? '+' : '-';
    token[1] = kHexDigits[byte >> 4];
    token[2] = kHexDigits[byte & 0x0F];
    return token;
}

std::optional<std::uint8_t> tokenToByte(std::string_view token) {
    // The length is checked first because the three characters are then read by index.
    if (token.size() != 3) return std::nullopt;
    const auto high = hexDigitValue(token[1]);
    const auto low = hexDigitValue(token[2]);
    if (!high || !low) return std::nullopt;
    const auto value = static_cast<std::uint8_t>(*high * 16 + *low);
    if (token[0] == '+') return value;
    if (token[0] == '-' && value >= 0x80) return value;
    return std::nullopt;
}

std::array<std::uint8_t, 4> objectCountBytes(std::uint32_t count) {
    std::string digits(8, '0');
    // Fills from the last digit back, so 0x00012345 becomes "00012345"; the pairs below start at
    // 6, 4, 2 and 0 and give 45 23 01 00.
    for (int i = 7; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = kHexDigits[count & 0x0F];
        count >>= 4;
    }
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t pair = 0; pair < 4; ++pair) {
        const std::size_t first = 6 - 2 * pair;  // last pair first
        const std::string token{'+', digits[first], digits[first + 1]};
        bytes[pair] = tokenToByte(token).value_or(0);  // always a valid "+" token
    }
    return bytes;
}

}  // namespace dbclean
