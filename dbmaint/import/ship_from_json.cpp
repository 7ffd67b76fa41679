/*
 * Reads a ship in the order framing, plain fields, sections, tail, then checks the derived values
 * that had to wait until their sources were read.
 */
#include <vector>

#include "../core/ship.h"
#include "checked_sections.h"
#include "fields_from_json.h"
#include "records_from_json.h"
#include "sections_from_json.h"

namespace dbmaint {

void readShipJson(Members& members, tShip& ship) {
    // Compared with the count after reading, so problems that were already in the list do not keep
    // this ship's sections from being checked.
    const std::int64_t problemsBefore = members.place().problems().count();
    readRecordHeaderJson(members, ship.header, &ship.stringBytesAsRead);
    readFieldsJson(members, ship);
    DeferredMembers deferred;
    std::vector<std::size_t> places;
    readSectionsJson(members, deferred, ship, places);
    readTailJson(members, ship.tail);
    // What follows compares sections that were read whole.
    if (members.place().problems().count() != problemsBefore) return;
    checkSectionsJson(members.place(), deferred, ship, places);
}

}  // namespace dbmaint
