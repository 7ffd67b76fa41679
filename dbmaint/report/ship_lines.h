#pragma once

#include "../core/ship.h"
#include "report_format.h"

namespace dbmaint {

// One paragraph per ship: the header line, the items of the systems and
// supplies ten to a line, the drones, the fighter bays and an empty line.
void writeShipLines(const tShip& ship, TextBuilder& report);

}  // namespace dbmaint
