#pragma once

#include <iosfwd>

#include "save_database.h"

namespace dbmaint {

// Marks every object read for removal, then keeps human captains, AI captains
// that hold a fixed installation, ships of human captains, shipyard vessels,
// fixed installations, auction bids and prepared missions. Updates the
// header's object count and prints the two lines of the result.
void cleanDatabase(SaveDatabase& db, std::ostream& console);

// How many objects read are marked for removal.
std::int64_t removedCount(const SaveDatabase& db);

}  // namespace dbmaint
