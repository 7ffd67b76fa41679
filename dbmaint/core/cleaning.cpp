#include "cleaning.h"

#include <algorithm>
#include <ostream>

namespace dbmaint {

namespace {

// A ship's captain is judged as read, whether or not the captain stays.
bool shipStays(const tShip& ship, const SaveDatabase& db) {
    if (isFixedInstallation(ship.hullClass)) return true;
    if (ship.captainId == 0) return true;
    const ObjectEntry* captain = findObject(db.objects, 0, objectsRead(db) - 1, ship.captainId);
    if (captain == nullptr) return false;
    const auto* character = recordOf<tServCharacter>(*captain);
    return character != nullptr && !character->isAiCaptain;
}

bool stays(const ObjectEntry& entry, const SaveDatabase& db) {
    switch (entry.kind) {
        case ObjectKind::Ship: {
            const auto* ship = recordOf<tShip>(entry);
            return ship != nullptr && shipStays(*ship, db);
        }
        case ObjectKind::Character: {
            const auto* character = recordOf<tServCharacter>(entry);
            return character != nullptr &&
                   (!character->isAiCaptain || holdsFixedInstallation(*character));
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

bool isFixedInstallation(std::int32_t hullClass) {
    return hullClass == 13 || hullClass == 14 || hullClass == 15 || hullClass == 16 ||
           hullClass == 18;
}

bool holdsFixedInstallation(const tServCharacter& captain) {
    return std::any_of(captain.ships.begin(), captain.ships.end(),
                       [](const ShipSummary& s) { return isFixedInstallation(s.hullClass); });
}

std::int64_t removedCount(const SaveDatabase& db) {
    return std::count(db.deletionMarks.begin(), db.deletionMarks.end(), std::uint8_t{1});
}

void cleanDatabase(SaveDatabase& db, std::ostream& console) {
    db.deletionMarks.assign(db.objects.size(), 1);
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        if (stays(db.objects[i], db)) db.deletionMarks[i] = 0;
    }
    const std::int64_t kept = objectsRead(db) - removedCount(db);
    // The count stays a 32-bit field; it wraps like the format's own words.
    db.header.objectCount = static_cast<std::int32_t>(kept + db.hexCount + 3);
    console << "After cleaning thinks there are " << db.header.objectCount << " objects\n"
            << "   and numobjects is " << kept << '\n'
            << std::flush;
}

}  // namespace dbmaint
