/*
 * Checks the paragraph that writeShipLines prints for one ship, character by character. A case
 * starts from the same captained ship, changes raw bytes or fields, and compares the result with
 * the common header line plus the items those changes should add. Much of what is checked concerns
 * layout, such as when an item opens a new indented line, and whether a byte is read as signed or
 * unsigned. A second table runs through the drone labels alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/ship_lines.h"

namespace {

using namespace dbmaint;

tShip captainedShip() {
    tShip s;
    s.header.objectId = 201;
    s.captainId = 100;
    s.race = 0;
    s.hullClass = 7;
    s.bpv = 125;
    s.shipType = "F-CA";
    s.shipName = "Valiant";
    return s;
}

// Takes the figures in printed order, undamaged before total, whereas SystemPair is built with the
// total first. Swapping them here would turn 3/4 into 4/3 in the cases below.
void setPair(tShip& s, SystemId system, std::uint8_t undamaged, std::uint8_t total) {
    setSystem(s, system, SystemPair{total, undamaged});
}

// A drone hardpoint entry of the block.
void setHardpoint(tShip& s, std::size_t place, std::uint8_t ready, std::uint8_t racks,
                  std::uint8_t rackSize, std::uint8_t storage) {
    // The kEntry constants are offsets within one entry, so they are added to where that entry
    // starts in the block.
    const std::size_t at = block::droneEntry(place);
    setBlockByte(s, at + block::kEntryReadyDrones, ready);
    setBlockByte(s, at + block::kEntryRacks, racks);
    setBlockByte(s, at + block::kEntryRackSize, rackSize);
    setBlockByte(s, at + block::kEntryStorage, storage);
}

void setBay(tShip& s, std::size_t bay, std::uint8_t current, std::uint8_t max, std::string type) {
    s.fighterBays[bay].fightersCurrent = current;
    s.fighterBays[bay].fightersMax = max;
    s.fighterBays[bay].fighterType = std::move(type);
}

// Spells out the values set in captainedShip(); the two must change together.
const std::string kHeader =
    "Ship 201:F-CA, Valiant, bpv 125, class heavy cruiser, race Aurelan, captained by 100";
const std::string kHardpointIntro =
    " hardpoint(s), hdpt stats (#ready drones, racks, rack size, storage): ";

// The header line followed by the parts, joined by appending.
std::string withHeader(std::initializer_list<std::string_view> parts) {
    std::string text = kHeader;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

struct ShipCase {
    const char* what;
    std::function<void(tShip&)> change;
    std::string expected;
};

TEST(ShipLines, ParagraphForEachShape) {
    const std::vector<ShipCase> cases = {
        {"shipyard vessel without items", [](tShip& s) { s.captainId = 0; },
         "Shipyard vessel 201:F-CA, Valiant, bpv 125, class heavy cruiser, race Aurelan\n\n"},
        {"captained ship without items", [](tShip&) {}, withHeader({"\n\n"})},
        {"odd codes and empty strings",
         [](tShip& s) {
             // A captain id of 0 is what makes a shipyard vessel; -7 is still a captain and is
             // printed. Empty strings leave their separators in place.
             s.hullClass = 20;
             s.race = -1;
             s.shipType.clear();
             s.shipName.clear();
             s.captainId = -7;
             s.bpv = -1;
         },
         "Ship 201:, , bpv -1, class unknown, race Unknown, captained by -7\n\n"},
        {"eleventh item opens a second line",
         [](tShip& s) {
             // Fills the eleven systems from right warp to forward hull. A line holds ten of them,
             // so the eleventh moves to the next. Right warp has 0 undamaged but is listed,
             // because its total is 10.
             for (int i = 0; i <= static_cast<int>(SystemId::ForwardHull); ++i) {
                 setPair(s, static_cast<SystemId>(i), static_cast<std::uint8_t>(i),
                         static_cast<std::uint8_t>(10 + i));
             }
         },
         withHeader(
             {",\n     r. warp 0/10, l. warp 1/11, c. warp 2/12, impulse 3/13, apr 4/14, bridge "
              "5/15, sensor 6/16, scanner 7/17, dam ctrl 8/18, repair 9/19,\n     f. hull "
              "10/20\n\n"})},
        {"items with maximum 0 are left out; bytes print unsigned",
         [](tShip& s) {
             // The total alone decides whether an item is shown: 9 of 0 disappears, 0 of 255
             // stays. An undamaged count above the total is printed unchanged.
             setPair(s, SystemId::RightWarp, 250, 200);
             setPair(s, SystemId::LeftWarp, 9, 0);
             setPair(s, SystemId::Barracks, 0, 255);
         },
         withHeader({",\n     r. warp 250/200, barracks 0/255\n\n"})},
        {"every item after the systems",
         [](tShip& s) {
             setPair(s, SystemId::Armour, 3, 4);
             setPair(s, SystemId::DamageControlGroup, 2, 2);
             setPair(s, SystemId::Probes, 1, 1);
             // Two weapon hardpoints: 4 (3 undamaged) and 2 (2).
             setBlockByte(s, block::kWeaponHardpoints, 4);
             // A weapon hardpoint is a byte pair, total then undamaged, and the report sums over
             // them: 3 + 2 undamaged of 4 + 2 gives 5/6.
             setBlockByte(s, block::kWeaponHardpoints + 1, 3);
             setBlockByte(s, block::kWeaponHardpoints + 2, 2);
             setBlockByte(s, block::kWeaponHardpoints + 3, 2);
             setBlockByte(s, block::kShuttlesCount, 2);
             setBlockByte(s, block::kShuttlesMax, 4);
             setBlockByte(s, block::kShuttlesLoaded, 9);
             // Three groups of maximum, current and a third figure, for marines, bombs and parts.
             // The 99s, like the 9 loaded shuttles above, must not appear in the text.
             s.supplies = Supplies{8, 6, 99, 2, 1, 99, 10, 10, 99};
         },
         withHeader(
             {",\n     armour 3/4, damcon 2/2, probes 1/1, weapons 5/6, shuttles 2/4, marines 6/8, "
              "bombs 1/2, parts 10/10\n\n"})},
        {"cloak cost takes a place but never breaks the line",
         [](tShip& s) {
             // Ten systems fill the line, and cloak cost still joins it as the eleventh item. The
             // line break falls to the probes that follow.
             for (int i = 0; i <= static_cast<int>(SystemId::Repair); ++i) {
                 setPair(s, static_cast<SystemId>(i), 1, 2);
             }
             setPair(s, SystemId::CloakCost, 14, 14);
             setPair(s, SystemId::Probes, 3, 3);
         },
         withHeader(
             {",\n     r. warp 1/2, l. warp 1/2, c. warp 1/2, impulse 1/2, apr 1/2, bridge 1/2, "
              "sensor 1/2, scanner 1/2, dam ctrl 1/2, repair 1/2, cloak cost 14,\n     probes "
              "3/3\n\n"})},
        {"cloak cost as the first entry stays on the header line",
         [](tShip& s) {
             // The cost comes from the total, 5, not from the undamaged 0. As it opens no line of
             // its own, the probes start the indented one.
             setPair(s, SystemId::CloakCost, 0, 5);
             setPair(s, SystemId::Probes, 3, 3);
         },
         withHeader({", cloak cost 5,\n     probes 3/3\n\n"})},
        {"cloak cost above 127 is a negative byte and is left out",
         [](tShip& s) { setPair(s, SystemId::CloakCost, 200, 200); }, withHeader({"\n\n"})},
        {"drones start a new line and list the hardpoints signed",
         [](tShip& s) {
             // The drone totals are unsigned (200/12), but the hardpoint figures are signed, so
             // 200 prints as -56. Places 0 and 3 are filled and the empty ones between are
             // skipped, giving 2 hardpoints.
             setPair(s, SystemId::Impulse, 4, 4);
             setBlockByte(s, block::kDroneRacks, 3);
             setBlockByte(s, block::kDroneType, 1);
             setBlockByte(s, block::kDroneSpeed, 2);
             setBlockByte(s, block::kDronesMax, 12);
             setBlockByte(s, block::kDronesCurrent, 200);
             setHardpoint(s, 0, 4, 2, 4, 4);
             setHardpoint(s, 3, 200, 1, 4, 2);
         },
         withHeader({",\n     impulse 4/4,\n     II-fast drones 200/12 in 3 rack(s) on 2",
                     kHardpointIntro, "(4,2,4,4) (-56,1,4,2) \n\n"})},
        {"drone item with maximum 0 leaves the rest on the current line",
         [](tShip& s) {
             // Without a drone maximum the label and its line break are missing, so the rack text
             // follows the impulse item directly, with no comma. A hardpoint with 0 ready drones
             // still counts.
             setPair(s, SystemId::Impulse, 4, 4);
             setBlockByte(s, block::kDroneRacks, 1);
             setHardpoint(s, 2, 0, 1, 4, 0);
         },
         withHeader({",\n     impulse 4/4 in 1 rack(s) on 1", kHardpointIntro, "(0,1,4,0) \n\n"})},
        {"drone racks above 127 are a negative byte: no drones",
         [](tShip& s) {
             setBlockByte(s, block::kDroneRacks, 200);
             setBlockByte(s, block::kDronesMax, 12);
         },
         withHeader({"\n\n"})},
        {"fighter bays skip empty bays and print signed figures",
         [](tShip& s) {
             // Read as signed bytes the maxima are 6, 0, 4 and -6; their sum of 4 lets the item
             // appear. Bays with a maximum of 0 or less are skipped, leaving the first and third.
             setBay(s, 0, 6, 6, "Hornet.I");
             setBay(s, 1, 5, 0, "Ghost");
             setBay(s, 2, 200, 4, "Wasp.II");
             setBay(s, 3, 1, 250, "Negative");  // -6: the sum stays above 0
         },
         withHeader({",\n     ftr bays: 6/6 Hornet.I, -56/4 Wasp.II,\n\n"})},
        {"fighter bays whose signed maxima sum to 0 or less are not shown",
         [](tShip& s) {
             // The signed maxima are 100, -56 and -56, which sum to -12, so even the first bay
             // with its valid figures is not shown.
             setBay(s, 0, 6, 100, "Hornet.I");
             setBay(s, 1, 0, 200, "A");
             setBay(s, 2, 0, 200, "B");
         },
         withHeader({"\n\n"})},
    };
    for (const ShipCase& c : cases) {
        tShip ship = captainedShip();
        c.change(ship);
        TextBuilder out;
        writeShipLines(ship, out);
        EXPECT_EQ(out.str(), c.expected) << c.what;
    }
}

struct DroneLabelCase {
    std::uint8_t type, speed;
    std::string label;
};

TEST(ShipLines, DroneLabelFromTypeAndSpeed) {
    const std::vector<DroneLabelCase> cases = {
        {0, 0, "I-slow drones"},  {0, 1, "I-med drones"},    {0, 2, "I-fast drones"},
        {0, 3, "I-??? drones"},   {1, 0, "II-slow drones"},  {2, 1, "III-med drones"},
        {3, 2, "IV-fast drones"}, {3, 255, "IV-??? drones"}, {4, 0, "~slow drones"},
        {200, 1, "~med drones"},  {9, 2, "~fast drones"},    {7, 5, "~??? drones"},
    };
    for (const DroneLabelCase& c : cases) {
        tShip ship = captainedShip();
        // The label needs both a rack count and a drone maximum above 0. No hardpoint is set, so
        // the text ends with "on 0" and an empty list.
        setBlockByte(ship, block::kDroneRacks, 1);
        setBlockByte(ship, block::kDroneType, c.type);
        setBlockByte(ship, block::kDroneSpeed, c.speed);
        setBlockByte(ship, block::kDronesMax, 2);
        setBlockByte(ship, block::kDronesCurrent, 1);
        TextBuilder out;
        writeShipLines(ship, out);
        EXPECT_EQ(out.str(), withHeader({",\n     ", c.label, " 1/2 in 1 rack(s) on 0",
                                         kHardpointIntro, "\n\n"}))
            << int{c.type} << " " << int{c.speed};
    }
}

}  // namespace
