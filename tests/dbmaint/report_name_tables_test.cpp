#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/name_tables.h"

namespace {

using dbmaint::baseName;
using dbmaint::planetName;
using dbmaint::raceName;
using dbmaint::rankName;
using dbmaint::shipClassName;
using dbmaint::terrainName;

struct NameCase {
    const char* table;
    std::string_view (*name)(std::int32_t);
    std::int32_t code;
    std::string_view expected;
};

const std::vector<NameCase> kNameCases = {
    {"race", raceName, 0, "Aurelan"},
    {"race", raceName, 7, "Brennic"},
    {"race", raceName, 8, "Zephrin cartel"},
    {"race", raceName, 15, "Rhodane cartel"},
    {"race", raceName, 16, "Zephrin (npc)"},
    {"race", raceName, 22, "Farreach"},
    {"race", raceName, 23, "Neutral"},
    {"race", raceName, 24, "Unknown"},
    {"race", raceName, -1, "Unknown"},
    {"planet", planetName, 1, "homeworld, "},
    {"planet", planetName, 4, "homeworld, "},
    {"planet", planetName, 32, "core world, "},
    {"planet", planetName, 256, "colony world, "},
    {"planet", planetName, 2048, "asteroid base,"},  // no blank after the comma
    {"planet", planetName, 0, "no planet, "},
    {"planet", planetName, 3, "no planet, "},
    {"planet", planetName, 4096, "no planet, "},
    {"planet", planetName, -1, "no planet, "},
    {"terrain", terrainName, 0, "unknown terrain, "},
    {"terrain", terrainName, 1, "empty space, "},
    {"terrain", terrainName, -5, "empty space, "},
    {"terrain", terrainName, 63, "empty space, "},
    {"terrain", terrainName, 64, "asteroid, "},
    {"terrain", terrainName, 4095, "asteroid, "},
    {"terrain", terrainName, 4096, "nebula, "},
    {"terrain", terrainName, 262143, "nebula, "},
    {"terrain", terrainName, 262144, "black hole, "},
    {"terrain", terrainName, 16777215, "black hole, "},
    {"terrain", terrainName, 16777216, "dust clouds, "},
    {"terrain", terrainName, 16777217, "unknown terrain, "},
    {"terrain", terrainName, 33554432, "shipping lane, "},
    {"terrain", terrainName, 67108864, "no terrain, "},
    {"terrain", terrainName, 134217728, "unknown terrain, "},
    {"base", baseName, 1, "starbase, "},
    {"base", baseName, 2, "battlestation, "},
    {"base", baseName, 4, "base station, "},
    {"base", baseName, 8, "defsat, "},
    {"base", baseName, 16, "listening post, "},
    {"base", baseName, 0, "no base, "},
    {"base", baseName, 3, "no base, "},
    {"ship class", shipClassName, 0, "shuttle"},
    {"ship class", shipClassName, 8, "new heavy cruiser"},
    {"ship class", shipClassName, 9, "heavy battlecruiser"},
    {"ship class", shipClassName, 19, "special"},
    {"ship class", shipClassName, 20, "unknown"},
    {"ship class", shipClassName, -1, "unknown"},
    {"rank", rankName, 0, "Ensign "},
    {"rank", rankName, 2, "Lieutenant Commander "},
    {"rank", rankName, 5, "RearAdmiral "},
    {"rank", rankName, 7, "FleetAdmiral "},
    {"rank", rankName, 8, ""},
    {"rank", rankName, -1, ""},
};

TEST(NameTables, EveryTableGivesItsTextOrItsFallback) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(c.name(c.code), c.expected) << c.table << " code " << c.code;
    }
}

TEST(NameTables, EveryRaceNameHasTheThreeLettersThePlayerListShows) {
    for (std::int32_t code = -1; code <= 24; ++code) {
        EXPECT_GE(raceName(code).size(), 3u) << code;
    }
}

}  // namespace
