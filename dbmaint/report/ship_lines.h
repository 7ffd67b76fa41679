#pragma once

#include <ostream>

#include "../core/ship.h"

namespace dbmaint {

// One paragraph per ship: the header line, the items of the systems and
// supplies ten to a line, the drones, the fighter bays and an empty line.
void writeShipLines(const tShip& ship, std::ostream& report);

}  // namespace dbmaint
