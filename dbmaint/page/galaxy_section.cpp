/*
 * Writes the page's galaxy section: the map's size, the picture drawn inline, and a legend. The
 * hexes are read once to collect the owner codes in use, and the legend then names those owners in
 * code order, followed by a fixed set of marks. Tooltips pass through the shared PageTexts, so an
 * address hidden in one of them also sets its flag.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "../core/name_tables.h"
#include "../report/galaxy_map.h"
#include "../text/xml_escaping.h"
#include "page_sections.h"

namespace dbmaint {

namespace {

// Which owner codes the hexes use, as owner or as cartel; whether any code
// lies outside the known ones.
struct OwnersInUse {
    std::array<bool, kOwnerCount> known{};
    bool other = false;
};

OwnersInUse ownersInUse(const SaveDatabase& db) {
    OwnersInUse inUse;
    // The known test comes first because the code is then used as an index into the array; any
    // other code only sets the flag.
    const auto note = [&](std::int32_t code) {
        if (isKnownOwner(code)) {
            inUse.known[static_cast<std::size_t>(code)] = true;
        } else {
            inUse.other = true;
        }
    };
    for (const tMetaMapHex& hex : db.MapHexPtr) {
        note(hex.owners[kRaceSlot]);
        // The race slot is noted whatever it holds, but the cartel slot only when it holds a
        // cartel, so another value there does not bring up the entry for other codes.
        if (isCartel(hex.owners[kCartelSlot])) note(hex.owners[kCartelSlot]);
    }
    return inUse;
}

// Shape and name are written as they stand, so a caller must escape what needs it, as writeLegend
// does with the race names.
void writeSwatch(std::string_view shape, std::string_view name, std::ostream& html) {
    html << "<li><svg class=\"swatch\" viewBox=\"0 0 14 14\" aria-hidden=\"true\">" << shape
         << "</svg>" << name << "</li>\n";
}

// The square a hex's fill is shown in.
std::string ownerSquare(std::string_view fill) {
    std::string square = R"(<rect x="1" y="1" width="12" height="12" fill=")";
    square += fill;
    square += R"(" stroke="#444444"/>)";
    return square;
}

void writeLegend(const SaveDatabase& db, std::ostream& html) {
    const OwnersInUse inUse = ownersInUse(db);
    html << "<ul class=\"legend\">\n";
    for (std::int32_t code = 0; code < kOwnerCount; ++code) {
        if (!inUse.known[static_cast<std::size_t>(code)]) continue;
        writeSwatch(ownerSquare(ownerFill(code)), xmlEscaped(raceName(code)), html);
    }
    // The fill names a paint by its id, which has to be defined in the same document for the
    // square to show it.
    if (inUse.other) writeSwatch(ownerSquare("url(#unknown-owner)"), "any other owner code", html);
    writeSwatch(
        "<polygon points=\"13,7 10,12.2 4,12.2 1,7 4,1.8 10,1.8\" fill=\"none\" "
        "stroke=\"#444444\" stroke-width=\"2\"/>",
        "cartel (inner ring in its colour)", html);
    writeSwatch("<circle cx=\"7\" cy=\"7\" r=\"4\" fill=\"#FFFFFF\" stroke=\"#000000\"/>", "planet",
                html);
    writeSwatch(
        "<rect x=\"3\" y=\"3\" width=\"8\" height=\"8\" fill=\"#000000\" "
        "stroke=\"#FFFFFF\"/>",
        "base", html);
    writeSwatch("<circle cx=\"7\" cy=\"7\" r=\"3\" fill=\"#FFFFFF\" stroke=\"#000000\"/>",
                "human captain", html);
    writeSwatch("<circle cx=\"7\" cy=\"7\" r=\"3\" fill=\"#000000\" stroke=\"#000000\"/>",
                "AI captain", html);
    html << "</ul>\n";
}

}  // namespace

void writeGalaxy(const SaveDatabase& db, PageTexts& texts, std::ostream& html) {
    // A negative size is shown as 0.
    html << "<section id=\"galaxy\">\n<h2>The galaxy</h2>\n<p>" << std::max(db.map.columns, 0)
         << " x " << std::max(db.map.rows, 0)
         << " hexes; point at a hex for what it holds.</p>\n<div class=\"galaxy-frame\">\n";
    drawGalaxyMapInline(
        db, [&texts](std::string_view tooltip) { return texts.lines(tooltip); }, html);
    html << "</div>\n";
    writeLegend(db, html);
    html << "</section>\n";
}

}  // namespace dbmaint
