/*
 * Translates between what the operator types and the codes stored in a hex, and does the
 * arithmetic for bulk changes. Bases, planets and terrain are stored as single bits, so their
 * converters shift or look up a bit, and the reverse lookups let a substitution compare hexes by
 * number. The functions keep no state.
 */
#include "hex_codes.h"

#include "../core/name_tables.h"

namespace dbmaint {

namespace {

// Both limits bound the shifts below as well as the accepted input; the largest code, 1 << 26,
// still fits a 32-bit signed value.
constexpr std::int32_t kHighestPlanetNumber = 8;
constexpr std::int32_t kHighestTerrainNumber = 26;

}  // namespace

std::optional<std::int32_t> raceCodeOfLetter(char letter) {
    switch (letter) {
        case 'F':
            return 0;
        case 'K':
            return 1;
        case 'R':
            return 2;
        case 'L':
            return 3;
        case 'H':
            return 4;
        case 'G':
            return 5;
        case 'I':
            return 6;
        case 'Z':
            return 7;
        case 'N':
            return kNeutralOwner;
        default:
            return std::nullopt;
    }
}

// Cartel codes start at 8, above the race codes 0 to 7; only N means the same in both functions.
std::optional<std::int32_t> cartelCodeOfLetter(char letter) {
    switch (letter) {
        case 'X':
            return 8;
        case 'Y':
            return 9;
        case 'P':
            return 10;
        case 'T':
            return 11;
        case 'B':
            return 12;
        case 'S':
            return 13;
        case 'W':
            return 14;
        case 'C':
            return 15;
        case 'N':
            return kNeutralOwner;
        default:
            return std::nullopt;
    }
}

std::int32_t baseCodeOfNumber(std::int32_t number) {
    switch (number) {
        case 1:
            return 16;  // listening post
        case 2:
            return 8;  // defsat
        case 3:
            return 4;  // base station
        case 4:
            return 2;  // battlestation
        case 5:
            return 1;  // starbase
        default:
            return 0;
    }
}

std::int32_t planetCodeOfNumber(std::int32_t number) {
    // The range test comes first because a shift by a negative count is undefined. Number 6 gives
    // 1 << 6 = 64.
    if (number < 0 || number > kHighestPlanetNumber) return 0;
    return std::int32_t{1} << number;
}

std::optional<std::int32_t> planetNumberOfCode(std::int32_t code) {
    for (std::int32_t n = 0; n <= kHighestPlanetNumber; ++n) {
        // Only an exact single bit matches: 64 gives 6, but 3 has two bits set and gives nothing.
        if (code == (std::int32_t{1} << n)) return n;
    }
    return std::nullopt;
}

std::optional<std::int32_t> planetNumberTyped(std::int32_t number) {
    if (number < 0 || number > kHighestPlanetNumber) return std::nullopt;
    return number;
}

std::optional<std::int32_t> terrainCodeOfNumber(std::int32_t number) {
    if (number < 0 || number > kHighestTerrainNumber) return std::nullopt;
    return std::int32_t{1} << number;
}

std::int32_t terrainNumberOfCode(std::int32_t code) {
    for (std::int32_t n = 0; n <= kHighestTerrainNumber; ++n) {
        if (code == (std::int32_t{1} << n)) return n;
    }
    return 0;
}

std::int32_t halvedDv(std::int32_t value) {
    // Arithmetic shift: floor division by two for negative values as well.
    return value >> 1;
}

std::int32_t wrappingAdd(std::int32_t value, std::int32_t adjustment) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(adjustment));
}

}  // namespace dbmaint
