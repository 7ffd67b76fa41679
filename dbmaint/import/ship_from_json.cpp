#include <algorithm>
#include <string>
#include <vector>

#include "../core/name_tables.h"
#include "../core/ship.h"
#include "fields_from_json.h"
#include "records_from_json.h"

namespace dbmaint {

namespace {

// A system as [total, undamaged].
std::optional<SystemPair> pairOf(JsonValue value, const Place& place) {
    const std::optional<JsonValue> pair = listOf(value, place);
    if (!pair) return std::nullopt;
    if (pair->size() != 2) {
        place.problem(shownValue(value) + " is not [total, undamaged]");
        return std::nullopt;
    }
    const auto total = wholeNumberOf(pair->first(), place.element(0), 0, 255);
    const auto undamaged = wholeNumberOf(pair->first().next(), place.element(1), 0, 255);
    if (!total || !undamaged) return std::nullopt;
    return SystemPair{static_cast<std::uint8_t>(*total), static_cast<std::uint8_t>(*undamaged)};
}

void readSystems(Members& members, tShip& ship) {
    const std::optional<JsonValue> value = members.required("systems");
    if (!value) return;
    Members systems(*value, members.place().member("systems"));
    for (int system = 0; system < kSystemCount; ++system) {
        const auto id = static_cast<SystemId>(system);
        const std::string_view name = systemMemberName(id);
        const std::optional<JsonValue> pair = systems.required(name);
        if (!pair) continue;
        if (const auto read = pairOf(*pair, systems.place().member(name)))
            setSystem(ship, id, *read);
    }
    systems.finish();
}

template <std::size_t N>
void readBlockBytes(Members& members, const std::array<NamedBlockByte, N>& bytes, std::size_t base,
                    tShip& ship) {
    for (const NamedBlockByte& byte : bytes) {
        if (const auto value = members.byte(byte.name))
            setBlockByte(ship, base + byte.offset, *value);
    }
}

// The hardpoints the document lists, by their places in the block.
std::vector<std::size_t> readHardpoints(Members& drones, tShip& ship) {
    std::vector<std::size_t> places;
    const std::optional<JsonValue> list = drones.list("hardpoints");
    if (!list) return places;
    const Place place = drones.place().member("hardpoints");
    JsonValue element = list->first();
    for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
        Members hardpoint(element, place.element(i));
        const auto at = hardpoint.wholeNumber("place", 0, block::kWeaponHardpointCount - 1);
        if (at) {
            places.push_back(static_cast<std::size_t>(*at));
            readBlockBytes(hardpoint, kHardpointBytes, block::droneEntry(places.back()), ship);
        }
        hardpoint.finish();
    }
    return places;
}

void checkDroneLabel(JsonValue given, const Place& place, const tShip& ship) {
    const std::uint8_t type = blockByte(ship, block::kDroneType);
    const std::uint8_t speed = blockByte(ship, block::kDroneSpeed);
    const std::string_view label = droneLabel(type, speed);
    if (given.isString() && given.stringValue() == label) return;
    place.problem(shownValue(given) + " is derived from type " + std::to_string(type) +
                  " and speed " + std::to_string(speed) + " (" + quotedDocumentText(label) +
                  "); change those instead");
}

std::vector<std::size_t> readDrones(Members& members, tShip& ship) {
    const std::optional<JsonValue> value = members.required("drones");
    if (!value) return {};
    Members drones(*value, members.place().member("drones"));
    const std::int64_t problemsBefore = drones.place().problems().count();
    readBlockBytes(drones, kDroneBytes, 0, ship);
    // Derived from the type and the speed, for readers.
    const std::optional<JsonValue> label = drones.optional("label");
    if (label && drones.place().problems().count() == problemsBefore) {
        checkDroneLabel(*label, drones.place().member("label"), ship);
    }
    std::vector<std::size_t> places = readHardpoints(drones, ship);
    drones.finish();
    return places;
}

void readShuttles(Members& members, tShip& ship) {
    const std::optional<JsonValue> value = members.required("shuttles");
    if (!value) return;
    Members shuttles(*value, members.place().member("shuttles"));
    readBlockBytes(shuttles, kShuttleBytes, 0, ship);
    shuttles.finish();
}

void readSupplies(Members& members, tShip& ship) {
    const std::optional<JsonValue> value = members.required("supplies");
    if (!value) return;
    Members supplies(*value, members.place().member("supplies"));
    readFieldsJson(supplies, ship.supplies);
    supplies.finish();
}

void readFighterBays(Members& members, tShip& ship) {
    const std::optional<JsonValue> list = members.list("fighter_bays");
    if (!list) return;
    const Place place = members.place().member("fighter_bays");
    if (list->size() != ship.fighterBays.size()) {
        place.problem("holds " + std::to_string(list->size()) + " bays; a ship has " +
                      std::to_string(ship.fighterBays.size()));
        return;
    }
    JsonValue element = list->first();
    for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
        Members bay(element, place.element(i));
        readFieldsJson(bay, ship.fighterBays[i]);
        bay.finish();
    }
}

// The places in order: at most as many as the block has, then how many more
// the document gives.
std::string placesText(const std::vector<std::size_t>& places) {
    if (places.empty()) return "none";
    const std::size_t shown = std::min(places.size(), block::kWeaponHardpointCount);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i)
        text += (text.empty() ? "" : ", ") + std::to_string(places[i]);
    if (shown < places.size()) text += " and " + std::to_string(places.size() - shown) + " more";
    return text;
}

// The runs of the block's bytes without names: they must give each such
// byte once, in order.
void readBlockRest(Members& members, const std::vector<std::size_t>& places, tShip& ship) {
    const std::optional<JsonValue> list = members.list("systems_block_rest");
    if (!list) return;
    const Place place = members.place().member("systems_block_rest");
    const BlockBytes named = namedBlockBytes(places);
    std::size_t expected = named.next(0, false);  // the next byte without a name
    JsonValue element = list->first();
    for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
        const Place runPlace = place.element(i);
        Members run(element, runPlace);
        const auto offset = run.wholeNumber("offset", 0, kSystemsBlockSize - 1);
        const std::optional<Bytes> bytes = run.hexBytes("bytes");
        run.finish();
        if (!offset || !bytes) return;
        const auto at = static_cast<std::size_t>(*offset);
        const std::size_t end = std::min(named.next(at, true), at + bytes->size());
        if (at != expected || end - at != bytes->size() || bytes->empty()) {
            runPlace.problem("the bytes without names begin at " + std::to_string(expected) +
                             " and run to " + std::to_string(named.next(expected, true)) +
                             "; this run gives " + std::to_string(bytes->size()) + " bytes at " +
                             std::to_string(at));
            return;
        }
        for (std::size_t b = 0; b < bytes->size(); ++b) ship.systemsBlock[at + b] = (*bytes)[b];
        expected = named.next(end, false);
    }
    if (expected < kSystemsBlockSize) {
        place.problem("gives no run for the bytes without names at " + std::to_string(expected));
    }
}

}  // namespace

void readShipJson(Members& members, tShip& ship) {
    const std::int64_t problemsBefore = members.place().problems().count();
    readRecordHeaderJson(members, ship.header, &ship.stringBytesAsRead);
    readFieldsJson(members, ship);
    readSystems(members, ship);
    const std::vector<std::size_t> places = readDrones(members, ship);
    readShuttles(members, ship);
    readSupplies(members, ship);
    readFighterBays(members, ship);
    readBlockRest(members, places, ship);
    readTailJson(members, ship.tail);
    const std::optional<JsonValue> givenTotals = members.optional("weapon_totals");  // derived

    // What follows compares parts that were read whole.
    if (members.place().problems().count() != problemsBefore) return;
    std::vector<std::size_t> walked;
    for (const DroneHardpoint& hardpoint : droneHardpoints(ship)) walked.push_back(hardpoint.place);
    if (walked != places) {
        members.place()
            .member("drones")
            .member("hardpoints")
            .problem("the drone racks give hardpoints at places " + placesText(walked) + ", not " +
                     placesText(places));
    }
    const SystemPair totals = weaponTotals(ship);
    const boost::json::value expected =
        boost::json::array{std::int64_t{totals.total}, std::int64_t{totals.undamaged}};
    if (givenTotals && !sameJson(*givenTotals, expected)) {
        members.place()
            .member("weapon_totals")
            .problem(shownValue(*givenTotals) + " is derived from the weapon hardpoints (" +
                     boost::json::serialize(expected) +
                     "); change those in systems_block_rest instead");
    }
}

}  // namespace dbmaint
