/*
 * Turns the map, the hex records and the captains of a database into an SVG picture, either a
 * whole document with title and legend or an element for a page. Both entry points first cut the
 * declared map down to the grid that the records fill, size the canvas from it, and then write
 * definitions, axes and hexes through the same helpers. Captains are gathered by hex index before
 * the first hex is drawn. Output is streamed as it is made, and since SVG paints in document
 * order, the order of the writes decides which mark covers which.
 */
#include "galaxy_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "../core/name_tables.h"
#include "../text/xml_escaping.h"

namespace dbmaint {

namespace {

// Hex geometry: flat-topped hexes of this radius (centre to corner), odd
// columns half a hex lower. The drawing is schematic.
constexpr double kRadius = 20.0;
constexpr double kHalfHeight = 17.320508075688775;  // kRadius * sqrt(3) / 2
constexpr double kMargin = 40.0;
constexpr double kTitleHeight = 30.0;
constexpr double kLegendWidth = 210.0;
// Wide enough for the title line of a small map.
constexpr double kSmallestWidth = 560.0;
// Inside a page the picture takes the width it is given, up to this many times
// its own size: a small map fills the page without hexes the size of a hand.
constexpr double kLargestScale = 3.0;

// Owner colours: Paul Tol's colour-blind-safe "muted" scheme for the eight
// empires, his "light" scheme for the eight cartels, greys for the powers no
// player leads, white for the neutral owner; any other code is striped.
constexpr std::array<std::string_view, kOwnerCount> kOwnerColours{
    "#CC6677", "#332288", "#DDCC77", "#117733", "#88CCEE", "#882255", "#44AA99", "#999933",
    "#77AADD", "#EE8866", "#EEDD88", "#FFAABB", "#99DDFF", "#44BB99", "#BBCC33", "#AAAA00",
    "#505050", "#606060", "#707070", "#808080", "#909090", "#A0A0A0", "#B0B0B0", "#FFFFFF"};
constexpr std::string_view kUnknownFill = "url(#unknown-owner)";

// The colour table is indexed without a further check, so isKnownOwner must accept no code outside
// 0 to kOwnerCount - 1. Every code it refuses gets the stripes.
std::string_view fillOf(std::int32_t code) {
    return isKnownOwner(code) ? kOwnerColours[static_cast<std::size_t>(code)] : kUnknownFill;
}

// One decimal is enough for a drawing and keeps the file small. The decimal sign follows the C
// locale, and SVG needs it to be a point.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct Centre {
    double x;
    double y;
};

// Columns stand 1.5 radii apart because neighbouring flat-topped hexes interlock. Hex (0,0) has
// its centre at (60, 87.3); column 1 of the same row is 30 to the right and half a hex lower, at
// (90, 104.6).
Centre centreOf(std::int64_t column, std::int64_t row) {
    const double x = kMargin + kRadius + static_cast<double>(column) * 1.5 * kRadius;
    const double y = kMargin + kTitleHeight + kHalfHeight +
                     static_cast<double>(row) * 2 * kHalfHeight +
                     (column % 2 != 0 ? kHalfHeight : 0.0);
    return {x, y};
}

// The corners start at the right-hand one and go round in order, as a polygon needs; 0.866 is
// sqrt(3) / 2. The radius is a parameter because the cartel ring and the legend mark are smaller
// hexes of the same shape.
std::string hexPoints(Centre c, double radius) {
    const double half = radius * 0.8660254037844386;
    const std::array<std::pair<double, double>, 6> corners{{{radius, 0},
                                                            {radius / 2, half},
                                                            {-radius / 2, half},
                                                            {-radius, 0},
                                                            {-radius / 2, -half},
                                                            {radius / 2, -half}}};
    std::string points;
    for (const auto& [dx, dy] : corners) {
        if (!points.empty()) points += ' ';
        points += number(c.x + dx) + ',' + number(c.y + dy);
    }
    return points;
}

// The part of the declared grid that holds hexes: the picture draws axes and
// hexes for these only, so that its size follows the hexes the file holds
// and not the map record's words (2147483647 columns by 0 rows hold no hex).
struct Grid {
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::int64_t hexes = 0;  // at most columns x rows, and at most the hex records read
};

// Records are laid out row by row. With 25 records and a map of 10 columns by 1000 rows this gives
// 10 columns, 3 rows and 25 hexes, so the last row is only half full. The 64-bit sums keep the
// declared sizes from overflowing.
Grid drawnGrid(const SaveDatabase& db) {
    const auto records = static_cast<std::int64_t>(db.MapHexPtr.size());
    Grid grid;
    // Fewer records than columns all lie in row 0, so cutting the columns to the record count
    // moves none of them. A negative count becomes 0.
    grid.columns = std::clamp<std::int64_t>(db.map.columns, 0, records);
    // Without columns there is no hex to place, and the division below would be by zero.
    if (grid.columns == 0) return grid;
    // Rounded up, so that a last row that is only partly filled is still drawn.
    const std::int64_t rowsHolding = (records + grid.columns - 1) / grid.columns;
    grid.rows = std::clamp<std::int64_t>(db.map.rows, 0, rowsHolding);
    grid.hexes = std::min(grid.columns * grid.rows, records);
    return grid;
}

struct Captain {
    std::string name;
    bool ai = false;
};

// A name on one line of a tooltip: a line feed or carriage return in it
// becomes the substitute control byte, shown as every control byte is.
std::string oneLine(std::string_view name) {
    constexpr char kSubstitute = '\x1A';
    std::string line(name);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = kSubstitute;
    }
    return line;
}

// The captains standing on each hex drawn, by hex index.
std::vector<std::vector<Captain>> captainsByHex(const SaveDatabase& db, const Grid& grid) {
    std::vector<std::vector<Captain>> byHex(static_cast<std::size_t>(grid.hexes));
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Character) continue;
        // A character that does not load is left out of the picture and does not stop the drawing.
        const auto character = load<tServCharacter>(slot, db.session);
        if (!character) continue;
        const std::int64_t column = character->hexColumn;
        const std::int64_t row = character->hexRow;
        // A captain's position comes from the file and may lie outside the grid. Column and row
        // are tested separately because a column too large would otherwise give the index of a hex
        // in a later row.
        if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) continue;
        const std::int64_t index = row * grid.columns + column;
        // The last row may be cut short: with 10 columns and 25 hexes, column 7 of row 2 passes
        // the test above but has index 27 and no hex.
        if (index >= grid.hexes) continue;
        byHex[static_cast<std::size_t>(index)].push_back(
            {oneLine(character->characterName), character->isAiCaptain});
    }
    return byHex;
}

// The result is plain text, not yet escaped; the TooltipWriter does that when the hex is drawn.
// Lines are parted by line feeds with none at the end, which is why the captains' line, written
// only if there are captains, brings its own.
std::string tooltip(const tMetaMapHex& hex, std::int64_t column, std::int64_t row,
                    const std::vector<Captain>& captains) {
    const std::int32_t owner = hex.owners[kRaceSlot];
    const std::int32_t cartel = hex.owners[kCartelSlot];
    std::string text = "Hex (" + std::to_string(column) + "," + std::to_string(row) + ")\n";
    text += "Owner: " + std::string(raceName(owner)) + " (" + std::to_string(owner) + ")\n";
    text += "Cartel: " + std::string(raceName(cartel)) + " (" + std::to_string(cartel) + ")\n";
    text += "Terrain: " + std::string(terrainName(hex.terrain)) + "\n";
    text += "Planet: " + std::string(planetName(hex.planet)) + "\n";
    text += "Base: " + std::string(baseName(hex.base)) + "\n";
    text += "Economy: " + std::to_string(hex.currentEcon) + "/" + std::to_string(hex.maximumEcon) +
            "\n";
    text += "Defence: " + std::to_string(hex.currentDv[kRaceSlot]) + "/" +
            std::to_string(hex.maximumDv[kRaceSlot]) + ", cartel " +
            std::to_string(hex.currentDv[kCartelSlot]) + "/" +
            std::to_string(hex.maximumDv[kCartelSlot]);
    for (std::size_t i = 0; i < captains.size(); ++i) {
        text += i == 0 ? "\nCaptains: " : ", ";
        text += captains[i].name + (captains[i].ai ? " (AI)" : "");
    }
    return text;
}

// The group holds the title first, then the marks from the bottom up: owner colour, cartel ring,
// planet, base, captains. Because the title belongs to the group, the tooltip covers the marks as
// well as the hex. What writeTooltip returns goes into the markup unchanged, so it must already be
// escaped.
void drawHex(const tMetaMapHex& hex, std::int64_t column, std::int64_t row,
             const std::vector<Captain>& captains, const TooltipWriter& writeTooltip,
             std::ostream& svg) {
    const Centre c = centreOf(column, row);
    const std::int32_t owner = hex.owners[kRaceSlot];
    const std::int32_t cartel = hex.owners[kCartelSlot];
    svg << "<g class=\"hex\" data-column=\"" << column << "\" data-row=\"" << row
        << "\" data-owner=\"" << owner << "\">"
        << "<title>" << writeTooltip(tooltip(hex, column, row, captains)) << "</title>"
        << "<polygon class=\"owner\" points=\"" << hexPoints(c, kRadius) << "\" fill=\""
        << fillOf(owner) << "\"/>";
    // The ring is an unfilled hex at 0.72 of the radius, so the owner's colour shows on both sides
    // of it.
    if (isCartel(cartel)) {
        svg << "<polygon class=\"cartel\" points=\"" << hexPoints(c, kRadius * 0.72)
            << "\" fill=\"none\" stroke=\"" << fillOf(cartel) << "\" stroke-width=\"3\"/>";
    }
    if (hasPlanet(hex.planet)) {
        svg << "<circle class=\"planet\" cx=\"" << number(c.x - 6) << "\" cy=\"" << number(c.y - 6)
            << "\" r=\"4\"/>";
    }
    if (hasBase(hex.base)) {
        svg << "<rect class=\"base\" x=\"" << number(c.x + 2) << "\" y=\"" << number(c.y - 10)
            << "\" width=\"8\" height=\"8\"/>";
    }
    // Captains side by side along the lower half of the hex.
    const double step =
        captains.empty() ? 0 : std::min(7.0, 28.0 / static_cast<double>(captains.size()));
    // Up to four captains stand 7 apart, starting at the left; more share a width of 28. Two stand
    // 10.5 and 3.5 left of the centre, while eight are 3.5 apart and reach from 12.25 left to
    // 12.25 right, overlapping but inside the hex.
    for (std::size_t i = 0; i < captains.size(); ++i) {
        const double x = c.x - 14 + step * (static_cast<double>(i) + 0.5);
        svg << "<circle class=\"" << (captains[i].ai ? "captain ai" : "captain human") << "\" cx=\""
            << number(x) << "\" cy=\"" << number(c.y + 8) << "\" r=\"3\"/>";
    }
    svg << "</g>\n";
}

// One label for each column and each row of the hexes drawn.
void drawAxes(const Grid& grid, std::ostream& svg) {
    svg << "<g class=\"axes\">\n";
    for (std::int64_t column = 0; column < grid.columns; ++column) {
        const Centre c = centreOf(column, 0);
        // All column labels stand at one height, above row 0, although the odd columns themselves
        // are lower.
        svg << "<text x=\"" << number(c.x) << "\" y=\"" << number(kMargin + kTitleHeight - 6)
            << "\" text-anchor=\"middle\">" << column << "</text>\n";
    }
    for (std::int64_t row = 0; row < grid.rows; ++row) {
        const Centre c = centreOf(0, row);
        // The row label follows column 0. The 4 added to the height lowers the baseline so that
        // the digits look centred on the hex.
        svg << "<text x=\"" << number(kMargin - 8) << "\" y=\"" << number(c.y + 4)
            << "\" text-anchor=\"end\">" << row << "</text>\n";
    }
    svg << "</g>\n";
}

// The variable y is the top of the next entry, and each entry moves it down by 16. Whoever adds an
// entry must also look at the height that drawGalaxyMap reserves.
void drawLegend(double left, std::ostream& svg) {
    svg << "<g class=\"legend\">\n";
    double y = kMargin + kTitleHeight;
    const auto entry = [&](std::string_view fill, std::string_view name) {
        svg << "<rect x=\"" << number(left) << "\" y=\"" << number(y)
            << "\" width=\"12\" height=\"12\" fill=\"" << fill << "\" stroke=\"#444444\"/>"
            << "<text x=\"" << number(left + 18) << "\" y=\"" << number(y + 10) << "\">"
            << xmlEscaped(name) << "</text>\n";
        y += 16;
    };
    // The names come from the same codes as the fills, so the legend cannot disagree with the
    // hexes about an owner's colour.
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(kOwnerColours.size()); ++code) {
        entry(fillOf(code), raceName(code));
    }
    entry(kUnknownFill, "any other owner code");
    y += 6;
    // The marks use the same classes as those on the map, so one style rule governs both.
    svg << "<circle class=\"planet\" cx=\"" << number(left + 6) << "\" cy=\"" << number(y + 6)
        << "\" r=\"4\"/><text x=\"" << number(left + 18) << "\" y=\"" << number(y + 10)
        << "\">planet</text>\n";
    y += 16;
    svg << "<rect class=\"base\" x=\"" << number(left + 2) << "\" y=\"" << number(y + 2)
        << "\" width=\"8\" height=\"8\"/><text x=\"" << number(left + 18) << "\" y=\""
        << number(y + 10) << "\">base</text>\n";
    y += 16;
    svg << "<circle class=\"captain human\" cx=\"" << number(left + 6) << "\" cy=\""
        << number(y + 6) << "\" r=\"3\"/><text x=\"" << number(left + 18) << "\" y=\""
        << number(y + 10) << "\">human captain</text>\n";
    y += 16;
    svg << "<circle class=\"captain ai\" cx=\"" << number(left + 6) << "\" cy=\"" << number(y + 6)
        << "\" r=\"3\"/><text x=\"" << number(left + 18) << "\" y=\"" << number(y + 10)
        << "\">AI captain</text>\n";
    y += 16;
    svg << "<polygon points=\"" << hexPoints({left + 6, y + 6}, 7) << "\" fill=\"none\" "
        << "stroke=\"#444444\" stroke-width=\"2\"/><text x=\"" << number(left + 18) << "\" y=\""
        << number(y + 10) << "\">cartel (inner ring in its colour)</text>\n";
    svg << "</g>\n";
}

// The extent of the hexes drawn, without margins.
struct GridSize {
    double width = 0;
    double height = 0;
};
// The columns overlap by half a radius, hence one extra half radius at the end: three columns take
// 3 * 30 + 10 = 100. The extra half height leaves room for the lower odd columns and is added even
// when there is only column 0.
GridSize sizeOf(const Grid& grid) {
    return {static_cast<double>(grid.columns) * 1.5 * kRadius + 0.5 * kRadius,
            static_cast<double>(grid.rows) * 2 * kHalfHeight + kHalfHeight};
}

// The striped fill of unknown owners and the style of the marks.
void writeDefinitions(std::ostream& svg) {
    // Fills refer to the pattern by its id, and the marks get their colours from the class names
    // here. Inside a page the style rules apply to the whole page and the id shares the page's
    // names, so the page must not use these names for other things.
    svg << "<defs><pattern id=\"unknown-owner\" width=\"6\" height=\"6\" "
           "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
           "<rect width=\"6\" height=\"6\" fill=\"#FFFFFF\"/>"
           "<rect width=\"3\" height=\"6\" fill=\"#000000\"/></pattern>"
           "<style>.owner{stroke:#444444;stroke-width:1}.planet{fill:#FFFFFF;stroke:#000000}"
           ".base{fill:#000000;stroke:#FFFFFF}.captain{stroke:#000000;stroke-width:1}"
           ".human{fill:#FFFFFF}.ai{fill:#000000}</style></defs>\n";
}

void drawHexes(const SaveDatabase& db, const Grid& grid, const TooltipWriter& writeTooltip,
               std::ostream& svg) {
    const std::vector<std::vector<Captain>> captains = captainsByHex(db, grid);
    svg << "<g class=\"hexes\">\n";
    // The index is split into a place row by row, the reverse of the sum in captainsByHex: with 10
    // columns, index 23 is column 3 of row 2. A grid without columns has no hexes, so the
    // remainder is never taken by zero.
    for (std::int64_t index = 0; index < grid.hexes; ++index) {
        drawHex(db.MapHexPtr[static_cast<std::size_t>(index)], index % grid.columns,
                index / grid.columns, captains[static_cast<std::size_t>(index)], writeTooltip, svg);
    }
    svg << "</g>\n";
}

}  // namespace

// The view refers to constant text of the program, so it stays valid after the call.
std::string_view ownerFill(std::int32_t code) {
    return fillOf(code);
}

void drawGalaxyMap(const SaveDatabase& db, std::ostream& svg) {
    const Grid grid = drawnGrid(db);
    const GridSize size = sizeOf(grid);
    const double legendLeft = kMargin + size.width + 20;
    // The legend stands 20 to the right of the hexes. Three columns put it at 160 and would need a
    // width of 370, so the smallest width of 560 applies.
    const double width = std::max(legendLeft + kLegendWidth, kSmallestWidth);
    // The legend needs 30 entries (24 colours, the stripes and five marks) of 16 each and a gap of
    // 6, in all 486. The 496 reserved here hold it even beside a map of few rows.
    const double height = std::max(kMargin + kTitleHeight + size.height + kMargin,
                                   kMargin + kTitleHeight + 31 * 16.0);

    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << number(width) << ' '
        << number(height) << "\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    writeDefinitions(svg);
    // The background comes before everything it must lie under. The title gives the size the map
    // record declares, with negative numbers as 0, which can be more than the hexes drawn.
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#F8F8F8\"/>\n"
        << "<text class=\"title\" x=\"" << number(kMargin) << "\" y=\"" << number(kMargin - 10)
        << "\" font-size=\"16\">" << xmlEscaped(db.campaign.campaignName) << " - turn "
        << db.campaign.currentTurn << ", era " << currentEra(db.campaign) << " - "
        << std::max(db.map.columns, 0) << " x " << std::max(db.map.rows, 0) << " hexes</text>\n";
    drawAxes(grid, svg);
    drawHexes(db, grid, xmlEscapedLines, svg);
    drawLegend(legendLeft, svg);
    svg << "</svg>\n";
}

// The hexes keep the coordinates they have in the full picture, and the view box cuts out the part
// wanted. It begins at (10, 50), which leaves out the title but keeps the axis labels.
void drawGalaxyMapInline(const SaveDatabase& db, const TooltipWriter& tooltip, std::ostream& svg) {
    const Grid grid = drawnGrid(db);
    const GridSize size = sizeOf(grid);
    // Just the hexes and the axis labels beside them.
    const double left = kMargin - 30;
    const double top = kMargin + kTitleHeight - 20;
    const double width = kMargin + size.width + 5 - left;
    const double height = kMargin + kTitleHeight + size.height + 5 - top;
    // The picture scales with the page up to the largest scale: three columns give a view 135
    // wide, which may grow to 405 pixels.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"galaxy\" viewBox=\"" << number(left)
        << ' ' << number(top) << ' ' << number(width) << ' ' << number(height)
        << "\" width=\"100%\" style=\"max-width:" << number(kLargestScale * width)
        << "px\" role=\"img\" aria-label=\"The galaxy: " << std::max(db.map.columns, 0) << " x "
        << std::max(db.map.rows, 0) << " hexes\" font-family=\"sans-serif\" font-size=\"11\">\n";
    writeDefinitions(svg);
    drawAxes(grid, svg);
    drawHexes(db, grid, tooltip, svg);
    svg << "</svg>\n";
}

}  // namespace dbmaint
