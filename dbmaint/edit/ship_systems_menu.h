#pragma once

#include "../core/console.h"
#include "../core/ship.h"

namespace dbmaint {

// The ship editor's systems menu (command E): the seven groups of systems,
// repeated until Q.
void editShipSystems(tShip& ship, Console& console);

}  // namespace dbmaint
