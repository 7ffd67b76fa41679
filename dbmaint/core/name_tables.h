#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Names of the codes the save database stores for races, planets, terrain,
// bases, ship classes, ranks, difficulties and a captain's status bits, and
// what the codes mean. Names are bare: each output adds its own punctuation.
namespace dbmaint {

// Owner (race) codes: 0 to 7 are the empires, 8 to 15 the cartels, then the
// other powers of the galaxy up to the neutral owner.
inline constexpr std::int32_t kEmpireCount = 8;
inline constexpr std::int32_t kFirstCartel = 8;
inline constexpr std::int32_t kLastCartel = 15;
inline constexpr std::int32_t kNeutralOwner = 23;
inline constexpr std::int32_t kOwnerCount = 24;

inline bool isKnownOwner(std::int32_t code) {
    return code >= 0 && code < kOwnerCount;
}
inline bool isCartel(std::int32_t code) {
    return code >= kFirstCartel && code <= kLastCartel;
}

// What a hex's planet code stands for; only single bits name a planet.
enum class PlanetKind { None, Homeworld, CoreWorld, ColonyWorld, AsteroidBase };
PlanetKind planetKind(std::int32_t code);
inline bool hasPlanet(std::int32_t code) {
    return planetKind(code) != PlanetKind::None;
}
// What follows a planet's name in a list of a hex's contents: ", ", but a
// bare "," after an asteroid base, as the game's own report prints it.
std::string_view planetListSeparator(std::int32_t code);
// Whether a hex's base code names a base (single bits only).
bool hasBase(std::int32_t code);

// Whether a campaign's difficulty has a name.
bool isKnownDifficulty(std::int32_t difficulty);

std::string_view raceName(std::int32_t code);        // "Unknown" for an unknown owner
std::string_view planetName(std::int32_t code);      // "no planet" without one
std::string_view terrainName(std::int32_t code);     // decided by ranges
std::string_view baseName(std::int32_t code);        // "no base" without one
std::string_view shipClassName(std::int32_t code);   // "unknown" outside 0..19
std::string_view rankName(std::int32_t code);        // empty outside 0..7
std::string_view difficultyName(std::int32_t code);  // "unknown" for an unknown difficulty

// The name of a ship's drones, by their type and speed: "I-slow drones" to
// "IV-fast drones", with "~" and "???" for other codes.
std::string_view droneLabel(std::uint8_t type, std::uint8_t speed);

// A status bit of a captain and its name.
struct FlagName {
    std::int32_t bit;
    std::string_view name;
};
// The status bits that have a name, in increasing bit order; the others mean
// nothing.
std::span<const FlagName> flagNames();
// The names of the set status bits, joined by commas.
std::string flagList(std::int32_t flags);

}  // namespace dbmaint
