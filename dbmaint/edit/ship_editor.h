#pragma once

#include "../core/console.h"
#include "../core/save_database.h"
#include "../core/session_state.h"
#include "../core/ship.h"
#include "ship_list.h"

namespace dbmaint {

// Edits one ship until Q. Returns true when the owning character's summary
// of the ship must follow a change (BPV, hull class, name or type).
bool editShip(tShip& ship, const SessionState& session, Console& console);

// The same, re-typing from the ship list that `openList` opens.
bool editShip(tShip& ship, const SessionState& session, Console& console,
              const ShipListOpener& openList);

// Asks for a ship id and edits that ship (main menu choice S).
void editShipyardShip(SaveDatabase& db, const SessionState& session, Console& console);

}  // namespace dbmaint
