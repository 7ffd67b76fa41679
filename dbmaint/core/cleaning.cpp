#include "cleaning.h"

#include <algorithm>
#include <ostream>

namespace dbmaint {

namespace {

// A ship's captain is judged as read, whether or not the captain stays.
bool shipStays(const ObjectFacts& ship, const SaveDatabase& db) {
    if (isFixedInstallation(ship.hullClass)) return true;
    if (ship.captainId == 0) return true;
    const ObjectSlot* captain = findObject(db.objects, 0, objectsRead(db) - 1, ship.captainId);
    return captain != nullptr && captain->kind == ObjectKind::Character &&
           !factsOf(*captain).aiCaptain;
}

bool stays(const ObjectSlot& entry, const SaveDatabase& db) {
    switch (entry.kind) {
        case ObjectKind::Ship:
            return shipStays(factsOf(entry), db);
        case ObjectKind::Character: {
            const ObjectFacts character = factsOf(entry);
            return !character.aiCaptain || character.holdsFixedInstallation;
        }
        case ObjectKind::Auction:
        case ObjectKind::PreparedMissions:
            return true;
        case ObjectKind::News:
        case ObjectKind::Other:
            return false;
    }
    return false;
}

}  // namespace

std::int64_t removedCount(const SaveDatabase& db) {
    return std::count_if(db.objects.begin(), db.objects.end(),
                         [](const ObjectSlot& slot) { return slot.removed; });
}

void cleanDatabase(SaveDatabase& db, std::ostream& console) {
    // Whether an object stays depends on the objects read, never on what is
    // removed.
    for (ObjectSlot& slot : db.objects) slot.removed = !stays(slot, db);
    const std::int64_t kept = objectsRead(db) - removedCount(db);
    // The count stays a 32-bit field; it wraps like the format's own words.
    db.header.objectCount = static_cast<std::int32_t>(kept + fixedRecordCount(db.map));
    console << "After cleaning thinks there are " << db.header.objectCount << " objects\n"
            << "   and numobjects is " << kept << '\n'
            << std::flush;
}

}  // namespace dbmaint
