// A ship's systems block is the one state of its systems, drones and
// hardpoints: what the accessors read from it and write into it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/object_reader.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace dbmaint {
namespace {

// Takes the fixture through the real reader, so the tests see a ship as it comes from a file. A
// failed read is recorded without stopping the test, and an empty ship is returned in place of a
// null pointer. The result is a copy because the slot ends with this function.
tShip readShip(const fixture::Ship& s) {
    const fixture::Bytes bytes = fixture::serialize(s);
    ByteCursor in(bytes);
    ObjectSlot slot;
    std::ostringstream console;
    EXPECT_EQ(testing_support::readObjectInHand(in, {}, console, slot), ObjectReadResult::Read);
    const tShip* ship = recordOf<tShip>(slot);
    return ship != nullptr ? *ship : tShip{};
}

// Sets the racks of one entry only. The ship's rack total is a separate byte, which lets a case
// make the two disagree.
void setRacks(fixture::Ship& s, std::size_t entry, std::uint8_t racks) {
    s.block[block::droneEntry(entry) + block::kEntryRacks] = racks;
}

std::vector<std::size_t> places(const tShip& ship) {
    std::vector<std::size_t> p;
    for (const DroneHardpoint& h : droneHardpoints(ship)) p.push_back(h.place);
    return p;
}

// The rack total and the racks per entry are given separately, because the walk uses the total to
// decide when to stop.
struct WalkCase {
    std::string name;
    std::uint8_t droneRacks;
    std::vector<std::pair<std::size_t, std::uint8_t>> racks;  // entry, racks
    std::vector<std::size_t> listed;
};

class DroneWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DroneWalk, ListsTheEntriesThatHoldTheRacks) {
    fixture::Ship s;
    s.block[block::kDroneRacks] = GetParam().droneRacks;
    for (const auto& [entry, racks] : GetParam().racks) setRacks(s, entry, racks);
    EXPECT_EQ(places(readShip(s)), GetParam().listed);
}

// The walk goes up from entry 0 and adds racks until the total is reached: with a total of 3,
// entries 1 and 3 give 1 + 2, so entry 5 is left out. Rack bytes are signed: 0xFF is -1 and 0xF0
// is -16.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroneWalk,
    ::testing::Values(
        WalkCase{"no_racks", 0, {{0, 2}}, {}},
        WalkCase{"skips_empty_entries", 3, {{1, 1}, {3, 2}, {5, 4}}, {1, 3}},
        WalkCase{"stops_once_the_racks_are_reached", 2, {{0, 2}, {1, 2}}, {0}},
        WalkCase{"negative_racks_are_passed_over", 2, {{0, 0xFF}, {2, 2}}, {2}},
        WalkCase{"the_last_entry_is_never_visited", 2, {{24, 2}}, {}},
        WalkCase{"at_most_eight_entries",
                 100,
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
                 {0, 1, 2, 3, 4, 5, 6, 7}},
        WalkCase{"negative_rack_total_lists_nothing", 0xF0, {{0, 1}}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ShipSystems, WarpPairsKeepTheirOwnBytesAndChangesReachTheBlock) {
    fixture::Ship s;
    fixture::setSystem(s, 9, 10, 9);    // left warp comes first in the block
    fixture::setSystem(s, 11, 20, 19);  // right warp second
    tShip ship = readShip(s);
    EXPECT_EQ(systemOf(ship, SystemId::RightWarp).total, 20);
    EXPECT_EQ(systemOf(ship, SystemId::LeftWarp).total, 10);

    setSystem(ship, SystemId::RightWarp, {20, 20});
    setSystem(ship, SystemId::Barracks, {3, 3});
    setBlockByte(ship, block::kShuttlesMax, 6);
    // The first offset past the end. The comparison of the whole record below shows that nothing
    // was written for it.
    setBlockByte(ship, kSystemsBlockSize, 9);  // outside the block: ignored
    Bytes out;
    ByteSink sink(out);
    write(sink, ship);

    fixture::Ship expected = s;
    fixture::setSystem(expected, 11, 20, 20);
    fixture::setSystem(expected, 57, 3, 3);
    expected.block[334] = 6;
    EXPECT_EQ(out, fixture::serialize(expected));
}

TEST(ShipSystems, AShipReadAndWrittenKeepsItsBlock) {
    fixture::Ship s;
    // A nonzero pattern in the whole block shows that the writer returns each byte, whether or not
    // it makes sense as a count.
    s.block.fill(0xA5);
    const tShip ship = readShip(s);
    Bytes out;
    ByteSink sink(out);
    write(sink, ship);
    EXPECT_EQ(out, fixture::serialize(s));
}

TEST(ShipSystems, WeaponTotalsSumInEightBits) {
    fixture::Ship s;
    for (std::size_t i = 0; i < 25; ++i) fixture::setSystem(s, 59 + 2 * i, 20, 11);
    const tShip ship = readShip(s);
    // 25 * 20 is 500, which leaves 244 in eight bits; 25 * 11 is 275, which leaves 19.
    EXPECT_EQ(weaponTotals(ship).total, static_cast<std::uint8_t>(25 * 20));
    EXPECT_EQ(weaponTotals(ship).undamaged, static_cast<std::uint8_t>(25 * 11));
}

}  // namespace
}  // namespace dbmaint
