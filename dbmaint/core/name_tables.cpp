#include "name_tables.h"

#include <array>

namespace dbmaint {

namespace {

template <std::size_t N>
std::string_view lookup(const std::array<std::string_view, N>& table, std::int32_t code,
                        std::string_view fallback) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) return fallback;
    return table[static_cast<std::size_t>(code)];
}

constexpr std::array<std::string_view, 24> kRaces{"Aurelan",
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

constexpr std::array<std::string_view, 8> kRanks{
    "Ensign ",      "Lieutenant ", "Lieutenant Commander ", "Captain ", "Commodore ",
    "RearAdmiral ", "Admiral ",    "FleetAdmiral "};

}  // namespace

std::string_view raceName(std::int32_t code) {
    return lookup(kRaces, code, "Unknown");
}

std::string_view planetName(std::int32_t code) {
    switch (code) {
        case 1:
        case 2:
        case 4:
            return "homeworld, ";
        case 8:
        case 16:
        case 32:
            return "core world, ";
        case 64:
        case 128:
        case 256:
            return "colony world, ";
        case 512:
        case 1024:
        case 2048:
            return "asteroid base,";
        default:
            return "no planet, ";
    }
}

std::string_view terrainName(std::int32_t code) {
    if (code == 0) return "unknown terrain, ";
    if (code < 64) return "empty space, ";
    if (code < 4096) return "asteroid, ";
    if (code < 262144) return "nebula, ";
    if (code < 16777216) return "black hole, ";
    if (code == 16777216) return "dust clouds, ";
    if (code == 33554432) return "shipping lane, ";
    if (code == 67108864) return "no terrain, ";
    return "unknown terrain, ";
}

std::string_view baseName(std::int32_t code) {
    switch (code) {
        case 1:
            return "starbase, ";
        case 2:
            return "battlestation, ";
        case 4:
            return "base station, ";
        case 8:
            return "defsat, ";
        case 16:
            return "listening post, ";
        default:
            return "no base, ";
    }
}

std::string_view shipClassName(std::int32_t code) {
    return lookup(kShipClasses, code, "unknown");
}

std::string_view rankName(std::int32_t code) {
    return lookup(kRanks, code, "");
}

}  // namespace dbmaint
