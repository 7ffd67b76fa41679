#pragma once

#include <array>
#include <cstdint>

#include "../text/text_builder.h"
#include "race_totals.h"

// The report sections computed from the race totals: pilots, prestige and
// missions per race; the empire economies; the economic ranks.
namespace dbmaint {

// The owners whose economies are compared, in the report's order: empires 0
// to 7, the neutral owner, cartels 8 to 15.
inline constexpr std::array<std::int32_t, 17> kEconomyOwners{0, 1, 2,  3,  4,  5,  6,  7, 23,
                                                             8, 9, 10, 11, 12, 13, 14, 15};

// The rows of the empires and then the cartels, leaving out every race that
// has flown no missions.
void writeRaceTotalsSection(const RaceTotals& totals, TextBuilder& report);

// The economy of each empire, the neutral owner and each cartel, with their
// maximum and average. Returns the maximum (never below 0).
std::int32_t writeEmpireEconomies(const RaceTotals& totals, TextBuilder& report);

// The rank figure 0 to 5 of a race: its economy against the maximum, moved by
// the race's own adjustment. The neutral owner's figure is left unclamped.
double economicRank(std::int32_t race, std::int32_t economy, std::int32_t maxEconomy);

void writeEconomicRanks(const RaceTotals& totals, std::int32_t maxEconomy, TextBuilder& report);

}  // namespace dbmaint
