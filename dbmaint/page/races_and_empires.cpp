/*
 * Adds up the economies of the hexes and the figures of the human captains in one RaceTotals, then
 * writes from it the race table, the economy table and the bar chart. Both economy views go
 * through kEconomyOwners in the same order and measure against the same largest economy. The names
 * come from the name tables rather than from the database's texts, so no PageTexts is needed.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "../core/name_tables.h"
#include "../report/galaxy_map.h"
#include "../report/race_totals.h"
#include "../report/totals_sections.h"
#include "../text/general_notation.h"
#include "../text/xml_escaping.h"
#include "page_sections.h"

namespace dbmaint {

namespace {

// The sums of the report's totals sections. No question is asked for the
// page, so the lifetime prestige counts whole.
RaceTotals totalsOf(const SaveDatabase& db) {
    RaceTotals totals;
    for (const tMetaMapHex& hex : db.MapHexPtr) addHexEconomy(hex, totals);
    for (const ObjectSlot& slot : db.objects) {
        // Skipping AI captains by the slot's facts saves loading their records; a human captain
        // whose record does not load adds nothing.
        if (slot.kind != ObjectKind::Character || factsOf(slot).aiCaptain) continue;
        if (const auto captain = load<tServCharacter>(slot, db.session)) {
            addHumanCaptain(*captain, 0, totals);
        }
    }
    return totals;
}

void writeRaceTable(const RaceTotals& totals, std::ostream& html) {
    html << "<h3>Races</h3>\n<table class=\"sortable\">\n<thead><tr><th>Race</th>"
         << "<th class=\"number\">Pilots</th><th class=\"number\">Lifetime prestige</th>"
         << "<th class=\"number\">Missions</th></tr></thead>\n<tbody>\n";
    for (std::int32_t race = 0; race <= kLastCartel; ++race) {
        // A race without missions gets no row, even if it has pilots.
        if (totals.missions(race) < 1) continue;
        html << "<tr><td>" << xmlEscaped(raceName(race)) << "</td><td class=\"number\">"
             << totals.pilots(race) << "</td><td class=\"number\">" << totals.prestige(race)
             << "</td><td class=\"number\">" << totals.missions(race) << "</td></tr>\n";
    }
    html << "</tbody>\n</table>\n";
}

std::int32_t largestEconomy(const RaceTotals& totals) {
    // Starting from 0 keeps the result from going negative: if the economies were -5 and -2 it
    // would be 0, which the chart takes as nothing to scale by.
    std::int32_t largest = 0;
    for (const std::int32_t owner : kEconomyOwners)
        largest = std::max(largest, totals.economy(owner));
    return largest;
}

void writeEconomyTable(const RaceTotals& totals, std::ostream& html) {
    const std::int32_t largest = largestEconomy(totals);
    html << "<div><h3>Empire economies</h3>\n<table class=\"sortable\" "
            "id=\"economies\">\n<thead><tr>"
         << "<th>Owner</th><th class=\"number\">Economy</th>"
         << "<th class=\"number\">Economic rank (0-5)</th></tr></thead>\n<tbody>\n";
    for (const std::int32_t owner : kEconomyOwners) {
        const std::int32_t economy = totals.economy(owner);
        html << "<tr><td>" << xmlEscaped(raceName(owner)) << "</td><td class=\"number\">" << economy
             << "</td><td class=\"number\">"
             << generalNotation(economicRank(owner, economy, largest)) << "</td></tr>\n";
    }
    html << "</tbody>\n</table></div>\n";
}

// A bar for each owner's economy, in its colour on the map, against the
// largest; an economy of 0 or less has no bar.
void writeEconomyChart(const RaceTotals& totals, std::ostream& html) {
    constexpr int kRow = 22;
    constexpr int kLabelWidth = 150;
    constexpr int kBarWidth = 300;
    const std::int32_t largest = largestEconomy(totals);
    // 22 units for each row plus 8: 4 above the first row, where y starts, and 4 below the last.
    const int height = kRow * static_cast<int>(kEconomyOwners.size()) + 8;
    // The 90 units beyond the longest bar leave room for the number written after it; the width of
    // 100% scales the whole drawing to its container.
    html << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" id=\"economy-chart\" "
         << "viewBox=\"0 0 " << kLabelWidth + kBarWidth + 90 << ' ' << height
         << "\" width=\"100%\" role=\"img\" aria-label=\"Empire economies\" "
         << "font-family=\"sans-serif\" font-size=\"12\">\n";
    int y = 4;
    for (const std::int32_t owner : kEconomyOwners) {
        const std::int32_t economy = totals.economy(owner);
        // The test of the largest avoids a division by 0, and the cast to double keeps the
        // fraction. With a largest economy of 200, one of 50 has a share of 0.25 and a bar 75
        // units wide, so its number starts at x 231.
        const double share = largest > 0 && economy > 0 ? double(economy) / largest : 0.0;
        const auto bar = static_cast<int>(std::lround(share * kBarWidth));
        html << "<g class=\"bar\"><text x=\"" << kLabelWidth - 6 << "\" y=\"" << y + 15
             << "\" text-anchor=\"end\">" << xmlEscaped(raceName(owner)) << "</text>"
             << "<rect x=\"" << kLabelWidth << "\" y=\"" << y + 3 << "\" width=\"" << bar
             << "\" height=\"" << kRow - 6 << "\" fill=\"" << ownerFill(owner)
             << "\" stroke=\"#444444\"/><text x=\"" << kLabelWidth + bar + 6 << "\" y=\"" << y + 15
             << "\">" << economy << "</text></g>\n";
        y += kRow;
    }
    html << "</svg>\n";
}

}  // namespace

void writeRacesAndEmpires(const SaveDatabase& db, std::ostream& html) {
    const RaceTotals totals = totalsOf(db);
    html << "<section id=\"races\">\n<h2>Races and empires</h2>\n";
    writeRaceTable(totals, html);
    // The economy table and the chart share one flex container, so they stand side by side where
    // the width allows and wrap otherwise.
    html << "<div class=\"economy\">\n";
    writeEconomyTable(totals, html);
    writeEconomyChart(totals, html);
    html << "</div>\n";
    html << "</section>\n";
}

}  // namespace dbmaint
