#pragma once

#include <span>

#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "diff_report.h"
#include "record_bytes.h"

namespace dbmaint {

// The map record, its hexes and where its file holds them.
struct MapSide {
    const tMapObject& map;
    std::span<const tMetaMapHex> hexes;
    const RecordBytes& records;
};

// The map's size, then each hex whose bytes changed, by column and row, its
// framing and then field by field, under the heading "Map and hexes". A hex
// stands at column c and row r when it is entry r x columns + c of its file's
// hex list, as in the map picture, so maps of different sizes are compared
// place by place.
void diffMap(const MapSide& before, const MapSide& after, DiffReport& report);

}  // namespace dbmaint
