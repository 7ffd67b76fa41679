#pragma once

#include <cstdint>
#include <ostream>

#include "../core/save_database.h"

namespace dbmaint {

// Writes the plain-text report of the whole database to `out`. The captain
// prestige is what every captain earns on the way to the rank of Captain: the
// listings and totals leave it out. Every loop runs over what the file holds
// (objects, hexes, list entries), never over a count word alone, and writes at
// most a few times the bytes it reads: the report stays under a fixed part (the
// tension matrix, totals and headings) plus a small multiple of the file.
void writeReport(const SaveDatabase& db, std::int32_t captainPrestige, std::ostream& out);

}  // namespace dbmaint
