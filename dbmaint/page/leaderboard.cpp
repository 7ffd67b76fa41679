/*
 * Writes the table of human captains in order of lifetime prestige. A first pass over the objects
 * loads each candidate and keeps only its sort keys and slot; after sorting, each captain is
 * loaded again by that slot and written as a row, so the full records need not all be held at
 * once. With no human captains a short note stands in place of the table.
 */
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "../core/name_tables.h"
#include "../text/xml_escaping.h"
#include "page_sections.h"

namespace dbmaint {

namespace {

struct Standing {
    std::int32_t lifetimePrestige = 0;
    std::int32_t id = 0;
    std::size_t slot = 0;  // where the captain stands in the object array
};

// The human captains, most lifetime prestige first; equal prestige in id
// order.
std::vector<Standing> humanCaptainsRanked(const SaveDatabase& db) {
    std::vector<Standing> standings;
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        const ObjectSlot& slot = db.objects[i];
        // The slot's facts rule out AI captains before the record is loaded; the loaded record is
        // then asked again, and one that does not load is left out.
        if (slot.kind != ObjectKind::Character || factsOf(slot).aiCaptain) continue;
        const auto captain = load<tServCharacter>(slot, db.session);
        if (!captain || captain->isAiCaptain) continue;
        standings.push_back({captain->lifetimePrestige, captain->header.objectId, i});
    }
    std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        // Prestige 500 with id 9, 500 with id 4 and 900 with id 7 come out as ids 7, 4, 9.
        // Captains equal in both keep their object order, as the sort is stable.
        if (a.lifetimePrestige != b.lifetimePrestige) {
            return a.lifetimePrestige > b.lifetimePrestige;
        }
        return a.id < b.id;
    });
    return standings;
}

void writeRow(std::size_t place, const tServCharacter& c, PageTexts& texts, std::ostream& html) {
    html << "<tr><td class=\"number\">" << place << "</td><td>" << xmlEscaped(rankName(c.rank))
         << "</td><td>" << texts.line(c.characterName) << "</td><td>"
         << xmlEscaped(raceName(c.race)) << "</td><td class=\"number\">" << c.prestige
         << "</td><td class=\"number\">" << c.lifetimePrestige << "</td><td class=\"number\">"
         << c.missions << "</td><td class=\"number\">" << c.ships.size() << "</td></tr>\n";
}

}  // namespace

void writeLeaderboard(const SaveDatabase& db, PageTexts& texts, std::ostream& html) {
    const std::vector<Standing> standings = humanCaptainsRanked(db);
    html << "<section id=\"leaderboard\">\n<h2>Leaderboard</h2>\n";
    if (standings.empty()) {
        html << "<p class=\"empty\">No human captains.</p>\n</section>\n";
        return;
    }
    html << "<div class=\"scroll\"><table class=\"sortable\">\n<thead><tr>"
         << "<th class=\"number\">#</th><th>Rank</th><th>Name</th><th>Race</th>"
         << "<th class=\"number\">Prestige</th><th class=\"number\">Lifetime prestige</th>"
         << "<th class=\"number\">Missions</th><th class=\"number\">Ships</th></tr></thead>\n"
         << "<tbody>\n";
    // Places count from 1 and are not shared: captains of equal prestige get consecutive numbers.
    for (std::size_t place = 0; place < standings.size(); ++place) {
        const auto captain = load<tServCharacter>(db.objects[standings[place].slot], db.session);
        if (captain) writeRow(place + 1, *captain, texts, html);
    }
    html << "</tbody>\n</table></div>\n</section>\n";
}

}  // namespace dbmaint
