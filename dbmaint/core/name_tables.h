#pragma once

#include <cstdint>
#include <string_view>

// Names of the codes the save database stores for races, planets, terrain,
// bases, ship classes and ranks, exactly as the report prints them. Several
// carry a trailing comma and blank so that they can be printed as a list.
namespace dbmaint {

// Race codes 0 to 7 are the empires, whose names every list shares.
inline constexpr std::int32_t kEmpireCount = 8;

std::string_view raceName(std::int32_t code);       // "Unknown" outside 0..23
std::string_view planetName(std::int32_t code);     // single bits only
std::string_view terrainName(std::int32_t code);    // decided by ranges
std::string_view baseName(std::int32_t code);       // single bits only
std::string_view shipClassName(std::int32_t code);  // "unknown" outside 0..19
std::string_view rankName(std::int32_t code);       // empty outside 0..7

}  // namespace dbmaint
