#pragma once

#include <cstdint>
#include <ostream>

#include "../core/save_database.h"

namespace dbmaint {

// Writes the plain-text report of the whole database to `report`. The captain
// prestige is what every captain earns on the way to the rank of Captain: the
// listings and totals leave it out.
void writeReport(const SaveDatabase& db, std::int32_t captainPrestige, std::ostream& report);

}  // namespace dbmaint
