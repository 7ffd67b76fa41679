#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbclean {

// The three-character text form of a byte: "+" for 0x00..0x7F, "-" for 0x80..0xFF (the sign
// of the byte read as signed), then the unsigned value as two upper-case hex digits.
std::string byteToToken(std::uint8_t byte);

// Accepts "+" with any two upper-case hex digits, and "-" with 80..FF; both give the byte with
// that hex value. Anything else, the removal token "OUT" included, is no byte.
std::optional<std::uint8_t> tokenToByte(std::string_view token);

// Marks a removed byte; never the token of a byte.
inline constexpr std::string_view kRemovalToken = "OUT";

// The four bytes of the header's object count, least significant first, built the way the
// count field has always been patched: eight upper-case hex digits, taken pair by pair from
// the last pair, each pair converted as a "+" token.
std::array<std::uint8_t, 4> objectCountBytes(std::uint32_t count);

}  // namespace dbclean
