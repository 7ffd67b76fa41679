/*
 * Turns integer codes into display text through constant tables and switches, and tells whether a
 * code is one that has a name. Dense codes starting at 0 index an array through one bounds-checked
 * lookup, while single-bit codes are matched whole or, for terrain, by ranges. nameOfCode and
 * isNamedCode sit on top and pick the right rule from a CodeNames value, so a table and its
 * validity test have to change together. There is no mutable state and no call order to keep; the
 * views returned refer to string literals and stay valid for the whole run.
 */
#include "name_tables.h"

#include <array>

#include "fields.h"

namespace dbmaint {

namespace {

// The fallback is returned as a view, not copied, so it must outlive the result; the callers here
// pass string literals. A negative code and one at or past N both end in the fallback.
template <std::size_t N>
std::string_view lookup(const std::array<std::string_view, N>& table, std::int32_t code,
                        std::string_view fallback) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) return fallback;
    return table[static_cast<std::size_t>(code)];
}

// The position is the owner code, so the order is fixed: 8 gives "Zephrin cartel" and 23
// "Neutral". A name too many does not compile, but one too few leaves an empty last entry, which
// raceName would return instead of "Unknown".
constexpr std::array<std::string_view, kOwnerCount> kRaces{"Aurelan",
                                                           "Drevak",
                                                           "Sethari",
                                                           "Mauren",
                                                           "Pelluvan",
                                                           "Vask",
                                                           "OKR",
                                                           "Brennic",
                                                           "Zephrin cartel",
                                                           "Hollen cartel",
                                                           "Vantor cartel",
                                                           "QuillMark cartel",
                                                           "MurkHounds cartel",
                                                           "Lattice cartel",
                                                           "Stormwell cartel",
                                                           "Rhodane cartel",
                                                           "Zephrin (npc)",
                                                           "Monster",
                                                           "Crystane",
                                                           "UMC",
                                                           "Ebo",
                                                           "Nomadrin",
                                                           "Farreach",
                                                           "Neutral"};

// Indexed by class code, 0 to 19. isNamedCode takes its upper bound from this array's size, so a
// name added at the end is accepted there too.
constexpr std::array<std::string_view, 20> kShipClasses{"shuttle",
                                                        "pseudofighter",
                                                        "freighter",
                                                        "frigate",
                                                        "destroyer",
                                                        "war destroyer",
                                                        "light cruiser",
                                                        "heavy cruiser",
                                                        "new heavy cruiser",
                                                        "heavy battlecruiser",
                                                        "carrier",
                                                        "dreadnought",
                                                        "battleship",
                                                        "listening post",
                                                        "base station",
                                                        "battle station",
                                                        "starbase",
                                                        "monster",
                                                        "planet",
                                                        "special"};

// No entry may be empty, because isNamedCode reads an empty rank name as an unknown code.
constexpr std::array<std::string_view, 8> kRanks{"Ensign",  "Lieutenant",  "Lieutenant Commander",
                                                 "Captain", "Commodore",   "RearAdmiral",
                                                 "Admiral", "FleetAdmiral"};

constexpr std::array<std::string_view, 3> kDifficulties{"easy", "medium", "hard"};

// Pairs a code with its name where the codes are too sparse to serve as array positions.
struct CodeName {
    std::int32_t code;
    std::string_view name;
};

constexpr std::array<CodeName, 5> kBases{{
    {1, "starbase"},
    {2, "battlestation"},
    {4, "base station"},
    {8, "defsat"},
    {16, "listening post"},
}};

// Bit 1 and the bits above 1024 have no name.
constexpr std::array<FlagName, 10> kFlagNames{{
    {2, "logged on"},
    {4, "AI"},
    {8, "Base AI"},
    {16, "not playing"},
    {32, "playing as client"},
    {64, "playing as host"},
    {128, "has mandatory"},
    {256, "has trigger mission"},
    {512, "unresolved damage"},
    {1024, "mission AI"},
}};

// isKnownTerrain compares against this text, so no real terrain may be given the same name.
constexpr std::string_view kUnknownTerrain = "unknown terrain";

// Matches the whole code, not its bits: 4 finds "base station", while 0 and 3 (1 and 2 together)
// find nothing and give nullptr. The pointer refers to the constant table and never dangles.
const CodeName* baseOf(std::int32_t code) {
    for (const CodeName& base : kBases) {
        if (base.code == code) return &base;
    }
    return nullptr;
}

}  // namespace

std::string_view raceName(std::int32_t code) {
    return lookup(kRaces, code, "Unknown");
}

// Three neighbouring bits share each kind, so 1, 2 and 4 are all homeworlds. A combination such as
// 3 falls to None, as does 0.
PlanetKind planetKind(std::int32_t code) {
    switch (code) {
        case 1:
        case 2:
        case 4:
            return PlanetKind::Homeworld;
        case 8:
        case 16:
        case 32:
            return PlanetKind::CoreWorld;
        case 64:
        case 128:
        case 256:
            return PlanetKind::ColonyWorld;
        case 512:
        case 1024:
        case 2048:
            return PlanetKind::AsteroidBase;
        default:
            return PlanetKind::None;
    }
}

std::string_view planetName(std::int32_t code) {
    switch (planetKind(code)) {
        case PlanetKind::Homeworld:
            return "homeworld";
        case PlanetKind::CoreWorld:
            return "core world";
        case PlanetKind::ColonyWorld:
            return "colony world";
        case PlanetKind::AsteroidBase:
            return "asteroid base";
        case PlanetKind::None:
            break;
    }
    return "no planet";
}

std::string_view terrainName(std::int32_t code) {
    // Has to come before the ranges, since 0 is also below 64.
    if (code == 0) return kUnknownTerrain;
    // Each test relies on the ones before it having failed, so the order matters: 63 is "empty
    // space", 64 to 4095 "asteroid", 4096 already "nebula".
    if (code < 64) return "empty space";
    if (code < 4096) return "asteroid";
    if (code < 262144) return "nebula";
    if (code < 16777216) return "black hole";
    // From here on only exact values match: 16777216 is "dust clouds", but 16777217 is unknown.
    if (code == 16777216) return "dust clouds";
    if (code == 33554432) return "shipping lane";
    if (code == 67108864) return "no terrain";
    return kUnknownTerrain;
}

namespace {

// Terrain codes are bits from 1 up: the ranges of the names start there, and
// a code below them names nothing the game writes.
bool isKnownTerrain(std::int32_t code) {
    // The sign needs its own test because terrainName answers "empty space" for a negative code.
    return code > 0 && terrainName(code) != kUnknownTerrain;
}

}  // namespace

std::string_view planetListSeparator(std::int32_t code) {
    return planetKind(code) == PlanetKind::AsteroidBase ? "," : ", ";
}

bool hasBase(std::int32_t code) {
    return baseOf(code) != nullptr;
}

std::string_view baseName(std::int32_t code) {
    const CodeName* base = baseOf(code);
    return base != nullptr ? base->name : "no base";
}

bool isKnownDifficulty(std::int32_t difficulty) {
    return difficulty >= 0 && static_cast<std::size_t>(difficulty) < kDifficulties.size();
}

std::string_view shipClassName(std::int32_t code) {
    return lookup(kShipClasses, code, "unknown");
}

// The empty fallback doubles as the sign of an unknown rank for isNamedCode.
std::string_view rankName(std::int32_t code) {
    return lookup(kRanks, code, "");
}

std::string_view difficultyName(std::int32_t code) {
    return lookup(kDifficulties, code, "unknown");
}

std::string_view droneLabel(std::uint8_t type, std::uint8_t speed) {
    static constexpr std::array<std::array<std::string_view, 4>, 5> kLabels{{
        {"I-slow drones", "I-med drones", "I-fast drones", "I-??? drones"},
        {"II-slow drones", "II-med drones", "II-fast drones", "II-??? drones"},
        {"III-slow drones", "III-med drones", "III-fast drones", "III-??? drones"},
        {"IV-slow drones", "IV-med drones", "IV-fast drones", "IV-??? drones"},
        {"~slow drones", "~med drones", "~fast drones", "~??? drones"},
    }};
    const std::size_t row = type < 4 ? type : 4;
    const std::size_t column = speed < 3 ? speed : 3;
    return kLabels[row][column];
}

std::span<const FlagName> flagNames() {
    return kFlagNames;
}

// Names follow the order of kFlagNames, and set bits without a name are passed over. For 10, bits
// 2 and 8 give "logged on,Base AI"; for 0 or 1 the result is empty.
std::string flagList(std::int32_t flags) {
    std::string list;
    for (const FlagName& flag : kFlagNames) {
        if ((flags & flag.bit) == 0) continue;
        if (!list.empty()) list += ',';
        list += flag.name;
    }
    return list;
}

std::string_view nameOfCode(std::int32_t value, CodeNames names) {
    switch (names) {
        case CodeNames::Race:
            return raceName(value);
        case CodeNames::Rank:
            return rankName(value);
        case CodeNames::ShipClass:
            return shipClassName(value);
        case CodeNames::Terrain:
            return terrainName(value);
        case CodeNames::Planet:
            return planetName(value);
        case CodeNames::Base:
            return baseName(value);
        case CodeNames::Difficulty:
            return difficultyName(value);
        // Flags can hold several names at once, which one view cannot carry, so the result is
        // empty here; flagList builds that text.
        case CodeNames::Flags:
            break;
    }
    return {};
}

// Stricter than asking nameOfCode for text, which often returns a placeholder: race 24 is named
// "Unknown" there but is refused here.
bool isNamedCode(std::int32_t value, CodeNames names) {
    switch (names) {
        case CodeNames::Race:
            return isKnownOwner(value);
        case CodeNames::Rank:
            return !rankName(value).empty();
        case CodeNames::ShipClass:
            // Tested by range, since shipClassName returns the non-empty "unknown" for a bad code.
            return value >= 0 && static_cast<std::size_t>(value) < kShipClasses.size();
        case CodeNames::Terrain:
            return isKnownTerrain(value);
        case CodeNames::Planet:
            // Zero is accepted as the valid way to say there is no planet, although planetKind
            // gives None for it; the base case below does the same.
            return value == 0 || hasPlanet(value);
        case CodeNames::Base:
            return value == 0 || hasBase(value);
        case CodeNames::Difficulty:
            return isKnownDifficulty(value);
        // Any combination of status bits passes, including bits that have no name.
        case CodeNames::Flags:
            break;
    }
    return true;
}

}  // namespace dbmaint
