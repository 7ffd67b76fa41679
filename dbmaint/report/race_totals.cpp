/*
 * Keeps running sums for each race while a report is written. The free functions break a hex or a
 * captain into values and owner codes, and each value ends in the one private add, which picks the
 * array slot.
 */
#include "race_totals.h"

#include "report_format.h"

namespace dbmaint {

void RaceTotals::add(PerRace& sums, std::int32_t value, std::int32_t race) {
    // The test must come first: the code becomes an array index on the next line.
    if (!isKnownOwner(race)) return;
    std::int32_t& sum = sums[static_cast<std::size_t>(race)];
    sum = wrapAdd(sum, value);
}

void RaceTotals::addEconomy(std::int32_t value, std::int32_t race) {
    add(economy_, value, race);
}

void RaceTotals::addPilot(std::int32_t prestige, std::int32_t race) {
    add(prestige_, prestige, race);
    add(pilots_, 1, race);
}

void RaceTotals::addMissions(std::int32_t value, std::int32_t race) {
    add(missions_, value, race);
}

void addHexEconomy(const tMetaMapHex& hex, RaceTotals& totals) {
    totals.addEconomy(hex.currentEcon, hex.owners[kCartelSlot]);
    totals.addEconomy(hex.currentEcon, hex.owners[kRaceSlot]);
}

void addHumanCaptain(const tServCharacter& captain, std::int32_t captainPrestige,
                     RaceTotals& totals) {
    if (captain.isAiCaptain) return;
    totals.addMissions(captain.missions, captain.race);
    totals.addPilot(wrapSub(captain.lifetimePrestige, captainPrestige), captain.race);
}

}  // namespace dbmaint
