#pragma once

#include <functional>
#include <istream>
#include <memory>

#include "../core/console.h"
#include "../core/session_state.h"
#include "../core/ship.h"

namespace dbmaint {

// Opens the ship list afresh for one assignment; nullptr when it cannot be
// opened.
using ShipListOpener = std::function<std::unique_ptr<std::istream>()>;

// `shiplist.txt` in the current directory; nullptr when it cannot be opened
// or is not a regular file.
std::unique_ptr<std::istream> openShipListFile();

// Re-types the ship from the ship list: announces the file, opens it and
// applies the line of the ship's (already stored) `shipType`. True when the
// line was found and applied, possibly only in part because the file ended.
bool assignShipType(tShip& ship, const ShipListOpener& openList, const SessionState& session,
                    Console& console);

// The same from an open ship list, from its two heading lines on.
bool assignShipTypeFromList(tShip& ship, std::istream& list, const SessionState& session,
                            Console& console);

}  // namespace dbmaint
