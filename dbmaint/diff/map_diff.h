#pragma once

#include <span>
#include <vector>

#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "diff_report.h"

namespace dbmaint {

// The map's size, then each hex that changed, by column and row, field by
// field, under the heading "Map and hexes". A hex stands at column c and row
// r when it is entry r x columns + c of its file's hex list, as in the map
// picture, so maps of different sizes are compared place by place.
void diffMap(const tMapObject& mapBefore, std::span<const tMetaMapHex> hexesBefore,
             const tMapObject& mapAfter, std::span<const tMetaMapHex> hexesAfter,
             DiffReport& report);

}  // namespace dbmaint
