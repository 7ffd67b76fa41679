/*
 * Writes three report sections from per-race totals: activity, economies, and ranks derived from
 * the economies. The writers append to the caller's TextBuilder and keep no state, so sections
 * appear in the order they are called. writeEmpireEconomies has to run before writeEconomicRanks,
 * because the maximum it returns is the divisor for the ranks. economicRank then scales, adjusts
 * and clamps one race at a time.
 */
#include "totals_sections.h"

#include <array>
#include <cmath>

#include "../core/name_tables.h"
#include "../text/aligned_text.h"
#include "../text/general_notation.h"
#include "report_format.h"

namespace dbmaint {

namespace {

constexpr double kTopRank = 5.0;

// Empires, cartels, then the neutral owner.
constexpr std::array<std::int32_t, 17> kRankRows{0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                 9, 10, 11, 12, 13, 14, 15, 23};

// How far a race's standing is moved from its share of the economy.
double rankAdjustment(std::int32_t race) {
    switch (race) {
        case 1:
        case 7:
            return 1.0;
        case 2:
        case 5:
        case 6:
            return -1.0;
        default:
            return isCartel(race) ? -1.0 : 0.0;
    }
}

// NaN compares false with every number, so without its own test it would pass both bounds and be
// returned.
double clampRank(double figure) {
    if (std::isnan(figure) || figure < 0.0) return 0.0;
    return figure > kTopRank ? kTopRank : figure;
}

}  // namespace

void writeRaceTotalsSection(const RaceTotals& totals, TextBuilder& report) {
    report << "Race, Pilots, Total Prestige, and Total Missions Flown\n"
           << "======================================================\n";
    for (std::int32_t race = 0; race <= kLastCartel; ++race) {
        if (totals.missions(race) < 1) continue;
        report << rightAligned(raceName(race), 12) << ':' << rightAligned(totals.pilots(race), 3)
               << rightAligned(totals.prestige(race), 12) << rightAligned(totals.missions(race), 6)
               << '\n';
    }
}

std::int32_t writeEmpireEconomies(const RaceTotals& totals, TextBuilder& report) {
    report << "\nEmpire Economies\n================\n";
    std::int64_t sum = 0;  // wide: seventeen 32-bit totals cannot overflow it
    // Starting at 0 means negative economies never set the maximum; if none is above 0,
    // economicRank gives 0 for every race.
    std::int32_t maximum = 0;
    for (const std::int32_t race : kEconomyOwners) {
        const std::int32_t economy = totals.economy(race);
        report << rightAligned(raceName(race), 20) << ": " << rightAligned(economy, 8) << '\n';
        sum += economy;
        if (economy > maximum) maximum = economy;
    }
    // Signed, because dividing by the unsigned size() would turn a negative sum into a huge
    // number. The average drops its fraction: 100 / 17 prints 5.
    const auto rows = static_cast<std::int64_t>(kEconomyOwners.size());
    report << "\nMax econ (for rank comparison): " << maximum << '\n'
           << "Ave econ (for shipyard costs):  " << sum / rows << '\n';
    return maximum;
}

double economicRank(std::int32_t race, std::int32_t economy, std::int32_t maxEconomy) {
    // Without any economy there is nothing to compare with: every rank is 0.
    if (maxEconomy == 0) return 0.0;
    // With economy 300 and maximum 1000 the figure is 1500 / 1000 = 1.5; race 1 ends at 2.5 and
    // race 2 at 0.5. Race 1 at the maximum reaches 6 and is clamped to 5.
    const double figure = wrap32(std::int64_t{economy} * 5) / static_cast<double>(maxEconomy);
    if (race == kNeutralOwner) return figure;
    return clampRank(figure + rankAdjustment(race));
}

void writeEconomicRanks(const RaceTotals& totals, std::int32_t maxEconomy, TextBuilder& report) {
    report << "\nEconomic Ranks (0-5)\n====================\n";
    for (const std::int32_t race : kRankRows) {
        report << raceName(race) << ": "
               << generalNotation(economicRank(race, totals.economy(race), maxEconomy)) << '\n';
    }
}

}  // namespace dbmaint
