/*
 * Pins down the lookups that turn stored codes into names, and the yes-or-no facts about the same
 * codes. Names and facts are each held in a table of cases with a function pointer, so one loop
 * serves lookups of the same shape. The cases sit mainly at the edges of the known codes, where an
 * off-by-one or a missing fallback would show. The other tests check properties that report code
 * builds on, such as bare names, separators and the order of flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/name_tables.h"

namespace {

using dbmaint::baseName;
using dbmaint::difficultyName;
using dbmaint::planetName;
using dbmaint::raceName;
using dbmaint::rankName;
using dbmaint::shipClassName;
using dbmaint::terrainName;

struct NameCase {
    const char* table;
    // A plain function pointer, so each lookup must take one code and return a view. The text
    // behind that view has to outlive the call.
    std::string_view (*name)(std::int32_t);
    std::int32_t code;
    std::string_view expected;
};

// Race, class, rank and difficulty run from 0 without gaps, so the cases take the ends and one
// step beyond. Planets and bases match single codes: 3, which is 1 and 2 together, finds nothing.
// Terrain goes by ranges up to 16777215: below 64 is empty space, even for -5, then 64 to 4095 is
// asteroid, up to 262143 nebula, and above that black hole. Zero is an exception, and from
// 16777216 on only exact codes have a name. An unknown rank gives an empty text, not a word.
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
    {"planet", planetName, 1, "homeworld"},
    {"planet", planetName, 4, "homeworld"},
    {"planet", planetName, 32, "core world"},
    {"planet", planetName, 256, "colony world"},
    {"planet", planetName, 2048, "asteroid base"},
    {"planet", planetName, 0, "no planet"},
    {"planet", planetName, 3, "no planet"},
    {"planet", planetName, 4096, "no planet"},
    {"planet", planetName, -1, "no planet"},
    {"terrain", terrainName, 0, "unknown terrain"},
    {"terrain", terrainName, 1, "empty space"},
    {"terrain", terrainName, -5, "empty space"},
    {"terrain", terrainName, 63, "empty space"},
    {"terrain", terrainName, 64, "asteroid"},
    {"terrain", terrainName, 4095, "asteroid"},
    {"terrain", terrainName, 4096, "nebula"},
    {"terrain", terrainName, 262143, "nebula"},
    {"terrain", terrainName, 262144, "black hole"},
    {"terrain", terrainName, 16777215, "black hole"},
    {"terrain", terrainName, 16777216, "dust clouds"},
    {"terrain", terrainName, 16777217, "unknown terrain"},
    {"terrain", terrainName, 33554432, "shipping lane"},
    {"terrain", terrainName, 67108864, "no terrain"},
    {"terrain", terrainName, 134217728, "unknown terrain"},
    {"base", baseName, 1, "starbase"},
    {"base", baseName, 2, "battlestation"},
    {"base", baseName, 4, "base station"},
    {"base", baseName, 8, "defsat"},
    {"base", baseName, 16, "listening post"},
    {"base", baseName, 0, "no base"},
    {"base", baseName, 3, "no base"},
    {"ship class", shipClassName, 0, "shuttle"},
    {"ship class", shipClassName, 8, "new heavy cruiser"},
    {"ship class", shipClassName, 9, "heavy battlecruiser"},
    {"ship class", shipClassName, 19, "special"},
    {"ship class", shipClassName, 20, "unknown"},
    {"ship class", shipClassName, -1, "unknown"},
    {"rank", rankName, 0, "Ensign"},
    {"rank", rankName, 2, "Lieutenant Commander"},
    {"rank", rankName, 5, "RearAdmiral"},
    {"rank", rankName, 7, "FleetAdmiral"},
    {"rank", rankName, 8, ""},
    {"rank", rankName, -1, ""},
    {"difficulty", difficultyName, 0, "easy"},
    {"difficulty", difficultyName, 1, "medium"},
    {"difficulty", difficultyName, 2, "hard"},
    {"difficulty", difficultyName, 3, "unknown"},
    {"difficulty", difficultyName, -1, "unknown"},
};

TEST(NameTables, EveryTableGivesItsTextOrItsFallback) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(c.name(c.code), c.expected) << c.table << " code " << c.code;
    }
}

// Names are bare: every output adds its own punctuation.
TEST(NameTables, NoNameEndsInPunctuationOrABlank) {
    for (const NameCase& c : kNameCases) {
        const std::string_view name = c.name(c.code);
        // Calling back() on an empty view is undefined, and the fallback of the rank table is
        // empty.
        if (name.empty()) continue;
        EXPECT_NE(name.back(), ' ') << c.table << " code " << c.code;
        EXPECT_NE(name.back(), ',') << c.table << " code " << c.code;
    }
}

struct FactCase {
    const char* fact;
    bool (*holds)(std::int32_t);
    // Codes for which the fact must hold; the other list has those for which it must not, mostly
    // direct neighbours, sums of two codes and negatives.
    std::vector<std::int32_t> yes;
    std::vector<std::int32_t> no;
};

// Planet and base codes have to match exactly, so 3 and 6 fail although their bits are valid one
// by one. The other facts are ranges: cartels are 8 to 15, owners 0 to 23 and difficulties 0 to 2.
TEST(CodeFacts, EachHoldsForItsCodesOnly) {
    const std::vector<FactCase> cases = {
        {"has a planet",
         dbmaint::hasPlanet,
         {1, 2, 4, 8, 32, 64, 256, 512, 2048},
         {0, 3, 6, 4096, -1, -2048}},
        {"has a base", dbmaint::hasBase, {1, 2, 4, 8, 16}, {0, 3, 32, -1}},
        {"is a cartel", dbmaint::isCartel, {8, 9, 12, 15}, {-1, 0, 7, 16, 23}},
        {"is a known owner", dbmaint::isKnownOwner, {0, 8, 15, 16, 23}, {-1, 24, 1000}},
        {"is a known difficulty", dbmaint::isKnownDifficulty, {0, 1, 2}, {-1, 3}},
    };
    for (const FactCase& c : cases) {
        for (const std::int32_t code : c.yes) EXPECT_TRUE(c.holds(code)) << c.fact << ": " << code;
        for (const std::int32_t code : c.no) EXPECT_FALSE(c.holds(code)) << c.fact << ": " << code;
    }
}

// The list of a hex's contents ends a planet's name with ", ", but an asteroid
// base with a bare ",".
TEST(CodeFacts, OnlyAnAsteroidBaseIsListedWithABareComma) {
    for (const std::int32_t code : {512, 1024, 2048}) {
        EXPECT_EQ(dbmaint::planetListSeparator(code), ",") << code;
    }
    // Codes that name no planet, such as 0 and 4096, take the ordinary separator as well.
    for (const std::int32_t code : {0, 1, 16, 256, 4096}) {
        EXPECT_EQ(dbmaint::planetListSeparator(code), ", ") << code;
    }
}

TEST(CodeFacts, FlagNamesAreInIncreasingBitOrder) {
    // Starting from 0 also demands that the first bit is positive. A repeated bit fails too, since
    // each one must exceed the one before.
    std::int32_t previous = 0;
    for (const dbmaint::FlagName& flag : dbmaint::flagNames()) {
        EXPECT_GT(flag.bit, previous) << flag.name;
        previous = flag.bit;
    }
}

TEST(NameTables, EveryRaceNameHasTheThreeLettersThePlayerListShows) {
    // Covers the codes 0 to 23 and the fallback on either side. A shorter name could not fill the
    // three places between the brackets, as in "(Aur)".
    for (std::int32_t code = -1; code <= 24; ++code) {
        EXPECT_GE(raceName(code).size(), 3u) << code;
    }
}

}  // namespace
