#pragma once

// Helpers shared by the ship list, ship editor and character editor tests:
// records are described with the fixture builder, read through the program's
// own object reader, and written back for comparison with expected bytes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/byte_cursor.h"
#include "core/object_reader.h"
#include "core/session_state.h"
#include "edit/ship_list.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace ship_edit_test {

// Offsets in the 449-byte systems block, as the save format lays them out.
namespace at {
inline constexpr std::size_t leftWarp = 9, rightWarp = 11, centerWarp = 13, impulse = 15,
                             auxPower = 17, bridge = 19, sensor = 21, scanner = 23,
                             damageControlBoxes = 25, repair = 27, forwardHull = 29, aftHull = 31,
                             centerHull = 33, tractors = 35, excessDamage = 37, transporters = 39,
                             shuttleBoxes = 41, batteries = 43, labs = 45, cargo = 47, armour = 49,
                             cloakCost = 51, damageControlGroup = 53, probes = 55, barracks = 57;
inline constexpr std::size_t weapon(std::size_t i) {
    return 59 + 2 * i;
}
inline constexpr std::size_t droneType = 121, droneSpeed = 122, droneCode = 123, droneRacks = 125,
                             dronesMax = 127, dronesCurrent = 131;
inline constexpr std::size_t droneEntry(std::size_t i) {
    return 133 + 8 * i;
}
inline constexpr std::size_t shuttlesCount = 333, shuttlesMax = 334, shuttlesLoaded = 335;
inline constexpr std::size_t scatterpacks = 336, suicideShuttles = 339, wildWeasels = 342;
}  // namespace at

// Supplies bytes, in file order.
namespace supply {
inline constexpr std::size_t marinesMax = 0, marinesCount = 1, marinesLoaded = 2, tBombsMax = 3,
                             tBombsCount = 4, tBombsLoaded = 5, sparesMax = 6, sparesCount = 7,
                             sparesLoaded = 8;
}

inline fixture::Bytes framedBytes(const dbmaint::ObjectSlot& slot) {
    dbmaint::Bytes out;
    dbmaint::ByteSink sink(out);
    dbmaint::writeObject(sink, slot);
    return fixture::Bytes(out.begin(), out.end());
}

// Reads one serialized object through the program's reader.
inline dbmaint::ObjectSlot readEntry(const fixture::Bytes& bytes,
                                     const dbmaint::SessionState& session = {}) {
    dbmaint::ByteCursor in(bytes);
    std::ostringstream console;
    dbmaint::ObjectSlot slot;
    EXPECT_EQ(testing_support::readObjectInHand(in, session, console, slot),
              dbmaint::ObjectReadResult::Read)
        << console.str();
    return slot;
}

template <typename Record>
inline fixture::Bytes written(const Record& record) {
    dbmaint::ObjectSlot slot;
    slot.kind = std::is_same_v<Record, dbmaint::tShip> ? dbmaint::ObjectKind::Ship
                                                       : dbmaint::ObjectKind::Character;
    slot.record = record;
    return framedBytes(slot);
}

inline dbmaint::tShip readShip(const fixture::Ship& ship) {
    dbmaint::ObjectSlot slot = readEntry(fixture::serialize(ship));
    return *dbmaint::recordOf<dbmaint::tShip>(slot);
}

// A line of the ship list: columns 1 to `last`, each ended by a TAB, then a
// line end. Columns not given hold "0".
inline std::string listLine(const std::map<int, std::string>& columns, int last = 146) {
    std::string line;
    for (int c = 1; c <= last; ++c) {
        const auto found = columns.find(c);
        line += (found != columns.end() ? found->second : std::string("0")) + "\t";
    }
    return line + "rest of the line\n";
}

// The ship editor's menu, as it is shown before every command.
inline const std::string kShipMenu =
    "\n"
    "Enter T to assign a new ship type from the shiplist\n"
    "\n"
    "   or R to repair all ship systems\n"
    "   or S to supply full load of parts, marines, t-bombs, drones, and fighters\n"
    "   or F to modify the ship fighters\n"
    "\n"
    "   or E to edit ship (non-weapon) systems\n"
    "   or D to edit existing ship drone systems\n"
    "   or W to edit existing ship weapon (non-drone) systems\n"
    "\n"
    "   or B to edit ship BPV\n"
    "   or C to edit ship EPV (economic bpv)\n"
    "   or H to modify ship hull class\n"
    "   or N to modify ship name\n"
    "   or P to change the player race for the ship\n"
    "\n"
    "   or Q to quit editing this ship\n";

inline const std::string kHeadings = "heading one\theading\nheading two\n";

// A ship list opener over a fixed text, opened afresh each time.
inline dbmaint::ShipListOpener listOf(std::string text) {
    return [text] { return std::unique_ptr<std::istream>(new std::istringstream(text)); };
}

inline dbmaint::ShipListOpener noList() {
    return [] { return std::unique_ptr<std::istream>(); };
}

}  // namespace ship_edit_test
