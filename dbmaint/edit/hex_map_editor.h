#pragma once

#include <span>

#include "../core/console.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"

namespace dbmaint {

// The hex map editor: one mode (all hexes, a rectangle, substitution or
// single hexes) per call, then back to the main menu. Only fixed-width fields
// change.
void editHexMap(const tMapObject& map, std::span<tMetaMapHex> hexes, Console& console);

}  // namespace dbmaint
