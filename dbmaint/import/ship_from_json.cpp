#include <vector>

#include "../core/ship.h"
#include "checked_parts.h"
#include "fields_from_json.h"
#include "parts_from_json.h"
#include "records_from_json.h"

namespace dbmaint {

void readShipJson(Members& members, tShip& ship) {
    const std::int64_t problemsBefore = members.place().problems().count();
    readRecordHeaderJson(members, ship.header, &ship.stringBytesAsRead);
    readFieldsJson(members, ship);
    DeferredMembers deferred;
    std::vector<std::size_t> places;
    readPartsJson(members, deferred, ship, places);
    readTailJson(members, ship.tail);
    // What follows compares parts that were read whole.
    if (members.place().problems().count() != problemsBefore) return;
    checkPartsJson(members.place(), deferred, ship, places);
}

}  // namespace dbmaint
