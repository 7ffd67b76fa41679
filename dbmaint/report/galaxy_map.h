#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "../core/save_database.h"

namespace dbmaint {

// Draws the galaxy as an SVG picture (owners, planets, bases, cartels,
// captains, a legend, a tooltip on every hex), no larger than the hex records
// and captains the file holds call for.
void drawGalaxyMap(const SaveDatabase& db, std::ostream& svg);

// How a hex's tooltip is written: from its lines (text of the code page,
// joined by line feeds) to the escaped text of its title element.
using TooltipWriter = std::function<std::string(std::string_view)>;

// The same hexes, marks and tooltips as an element to stand inside a page:
// no XML declaration, title or legend, and as wide as the page gives it.
void drawGalaxyMapInline(const SaveDatabase& db, const TooltipWriter& tooltip, std::ostream& svg);

// What the picture fills a hex of this owner code with: its colour, or the
// striped pattern "url(#unknown-owner)" that the picture defines.
std::string_view ownerFill(std::int32_t code);

}  // namespace dbmaint
