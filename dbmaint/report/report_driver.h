#pragma once

#include <ostream>

#include "../core/console.h"
#include "../core/save_database.h"

namespace dbmaint {

// Writes the plain-text report of the whole database to `report`. Asks the
// operator for the captain prestige on the console first.
void writeReport(const SaveDatabase& db, Console& console, std::ostream& report);

}  // namespace dbmaint
