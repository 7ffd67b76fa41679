#pragma once

#include <vector>

#include "../core/console.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"

namespace dbmaint {

// The hex map editor; runs until Q.
void editHexMap(const tMapObject& map, std::vector<tMetaMapHex>& hexes, Console& console);

}  // namespace dbmaint
