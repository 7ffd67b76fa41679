#pragma once

#include <array>
#include <cstdint>

#include "../core/meta_map_hex.h"
#include "../core/name_tables.h"
#include "../core/serv_character.h"

namespace dbmaint {

// Per-race sums gathered while one report is written: the economy of the map
// hexes and the prestige, missions and number of the human captains. Indexed
// by owner code; other codes are ignored when adding and read as 0.
// Sums wrap as 32-bit signed numbers.
class RaceTotals {
  public:
    void addEconomy(std::int32_t value, std::int32_t race);
    // Adds the prestige and counts one pilot.
    void addPilot(std::int32_t prestige, std::int32_t race);
    void addMissions(std::int32_t value, std::int32_t race);

    std::int32_t economy(std::int32_t race) const { return get(economy_, race); }
    std::int32_t prestige(std::int32_t race) const { return get(prestige_, race); }
    std::int32_t missions(std::int32_t race) const { return get(missions_, race); }
    std::int32_t pilots(std::int32_t race) const { return get(pilots_, race); }

  private:
    using PerRace = std::array<std::int32_t, kOwnerCount>;

    static std::int32_t get(const PerRace& sums, std::int32_t race) {
        return isKnownOwner(race) ? sums[static_cast<std::size_t>(race)] : 0;
    }
    static void add(PerRace& sums, std::int32_t value, std::int32_t race);

    PerRace economy_{};
    PerRace prestige_{};
    PerRace missions_{};
    PerRace pilots_{};
};

// A hex's current economy counts for its cartel and for its owning race.
void addHexEconomy(const tMetaMapHex& hex, RaceTotals& totals);
// A human captain's missions, and the captain as a pilot with the lifetime
// prestige the report shows (less the prestige given for the rank of
// Captain); an AI captain counts for nothing.
void addHumanCaptain(const tServCharacter& captain, std::int32_t captainPrestige,
                     RaceTotals& totals);

}  // namespace dbmaint
