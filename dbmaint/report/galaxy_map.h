#pragma once

#include <ostream>

#include "../core/save_database.h"

namespace dbmaint {

// Draws the galaxy as an SVG picture: the hex grid with each hex filled in
// its owner's colour, marks for planets and bases, cartels as inner rings,
// the captains as dots, a legend, and on every hex a tooltip with what the
// report's line would say. One pass over the hexes, written as it goes.
void drawGalaxyMap(const SaveDatabase& db, std::ostream& svg);

// Text from the database made safe inside XML, every byte of it: markup
// characters as entities, bytes above 0x7F as the Latin-1 characters they
// name, control bytes as the replacement character.
std::string xmlEscaped(std::string_view text);

}  // namespace dbmaint
