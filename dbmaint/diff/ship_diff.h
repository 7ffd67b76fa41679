#pragma once

#include "../core/ship.h"
#include "diff_report.h"

namespace dbmaint {

// A ship's name, type, captain, race, hull and values, its systems by
// system name, its weapon and drone hardpoints, drones, shuttles, supplies
// and fighter bays, one line per difference, then the bytes no named field
// explains.
void diffShip(const tShip& before, const tShip& after, DiffReport& report);

}  // namespace dbmaint
