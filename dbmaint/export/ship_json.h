#pragma once

#include "../core/ship.h"
#include "json_writer.h"

namespace dbmaint {

// A ship as one JSON object: every field, the names of its race and hull
// class, its systems by name, the weapon totals, drones, shuttles, supplies
// and fighter bays, and the whole systems block as hexadecimal digits (it
// also holds bytes no name is known for). A system is [total, undamaged].
void writeShipJson(const tShip& ship, JsonWriter& json);

}  // namespace dbmaint
