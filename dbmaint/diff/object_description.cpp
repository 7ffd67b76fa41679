/*
 * Builds the short texts that name an object in a report. Each object text starts with the kind
 * and id taken from the slot, and the record is loaded only for what follows them, so an object
 * whose record does not load still gets a usable line. objectHeading adds at most a name, while
 * describeObject also adds details, which the small helpers format from the loaded record.
 */
#include "object_description.h"

#include "../core/name_tables.h"
#include "../core/object_reader.h"
#include "diff_text.h"

namespace dbmaint {

namespace {

// A news story is described by its opening words.
constexpr std::size_t kStoryBytesShown = 40;

// The common start of both object texts; it needs no session because no record is loaded for it.
std::string kindAndId(const ObjectSlot& slot) {
    return std::string(kindNames(slot.kind).one) + ' ' + std::to_string(objectId(slot));
}

std::string characterDetails(const tServCharacter& c) {
    return " (" + std::string(c.isAiCaptain ? "AI" : "human") + ", " +
           std::string(raceName(c.race)) + ')';
}

std::string shipDetails(const tShip& ship) {
    std::string details =
        " (" + quotedText(ship.shipType) + ", " + std::string(shipClassName(ship.hullClass)) + ", ";
    // Captain id 0 is shown as the word "shipyard"; any other id is printed as a number.
    if (ship.captainId == 0) return details + "shipyard)";
    return details + "captain " + std::to_string(ship.captainId) + ')';
}

// Begins with a blank, as the other details do, so that it can be appended directly to the
// heading: ` of ship 12 (bid 300 by 104, turn 5)`.
std::string auctionDetails(const tAuctionItem& a) {
    return " of ship " + std::to_string(a.shipId) + " (bid " + std::to_string(a.amount) + " by " +
           std::to_string(a.bidder) + ", turn " + std::to_string(a.turn) + ')';
}

}  // namespace

// Only a count of exactly 1 takes the singular; 0 takes the plural.
std::string countOfKind(ObjectKind kind, std::int64_t count) {
    const KindNames names = kindNames(kind);
    return std::to_string(count) + ' ' + (count == 1 ? names.one : names.many);
}

// Only characters and ships have a name to add. Other kinds, and records that do not load, keep
// kind and id alone.
std::string objectHeading(const ObjectSlot& slot, const SessionState& session) {
    std::string heading = kindAndId(slot);
    if (slot.kind == ObjectKind::Character) {
        if (const auto c = load<tServCharacter>(slot, session)) {
            return heading + ' ' + quotedText(c->characterName);
        }
    } else if (slot.kind == ObjectKind::Ship) {
        if (const auto ship = load<tShip>(slot, session))
            return heading + ' ' + quotedText(ship->shipName);
    }
    return heading;
}

// A case whose record does not load breaks out of the switch and ends at the plain heading below.
std::string describeObject(const ObjectSlot& slot, const SessionState& session) {
    std::string heading = kindAndId(slot);
    switch (slot.kind) {
        case ObjectKind::Character:
            if (const auto c = load<tServCharacter>(slot, session)) {
                return heading + ' ' + quotedText(c->characterName) + characterDetails(*c);
            }
            break;
        case ObjectKind::Ship:
            if (const auto ship = load<tShip>(slot, session)) {
                return heading + ' ' + quotedText(ship->shipName) + shipDetails(*ship);
            }
            break;
        case ObjectKind::Auction:
            if (const auto a = load<tAuctionItem>(slot, session))
                return heading + auctionDetails(*a);
            break;
        case ObjectKind::News:
            if (const auto news = load<tNewsStory>(slot, session)) {
                return heading + ' ' + quotedTextShort(news->story, kStoryBytesShown);
            }
            break;
        // These kinds have no details here, so their line is kind and id.
        case ObjectKind::PreparedMissions:
        case ObjectKind::Other:
            break;
    }
    return heading;
}

}  // namespace dbmaint
