#pragma once

#include <cstdint>
#include <optional>

// How the hex map editor turns what the operator types into hex field codes,
// and the arithmetic its bulk operations apply to hex values.
namespace dbmaint {

// Race letters F K R L H G I Z N (upper case only); nothing for other letters.
std::optional<std::int32_t> raceCodeOfLetter(char letter);
// Cartel letters X Y P T B S W C N (upper case only); nothing for other letters.
std::optional<std::int32_t> cartelCodeOfLetter(char letter);

// Base numbers 1 to 5 name listening post, defsat, base station,
// battlestation and starbase; any other number means no base (code 0).
std::int32_t baseCodeOfNumber(std::int32_t number);

// Planet numbers 0 to 8 give planet code 2 to their power (0 to 2
// homeworlds, 3 to 5 core worlds, 6 to 8 colonies); any other number means
// no planet (code 0).
std::int32_t planetCodeOfNumber(std::int32_t number);
// The planet number of a hex for substitution: 0 to 8 for the single-bit
// codes 1 to 256, and nothing (no planet) for any other code.
std::optional<std::int32_t> planetNumberOfCode(std::int32_t code);
// The planet number typed at a substitution question: 0 to 8, or nothing
// (no planet) for any other number.
std::optional<std::int32_t> planetNumberTyped(std::int32_t number);

// Terrain numbers 0 to 26 give terrain code 1 shifted left by the number;
// any other number leaves the terrain as it is (nothing).
std::optional<std::int32_t> terrainCodeOfNumber(std::int32_t number);
// The terrain number of a hex for substitution: the n from 0 to 26 whose
// code is 1 shifted left by n, and 0 for any other code.
std::int32_t terrainNumberOfCode(std::int32_t code);

// Halves a maximum DV into a current one, rounding toward minus infinity.
std::int32_t halvedDv(std::int32_t value);
// Adds an adjustment to a hex value, wrapping as a 32-bit value.
std::int32_t wrappingAdd(std::int32_t value, std::int32_t adjustment);

}  // namespace dbmaint
