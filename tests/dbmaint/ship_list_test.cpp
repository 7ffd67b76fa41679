/*
 * Runs the ship list assignment over lists held in memory and checks the returned result, the
 * console transcript and the ship record. Most tests start from one old ship, turn it into a
 * record, apply one or more tab-separated lines and compare the written bytes with a fixture that
 * was edited to match. Comparing whole records also catches changes to bytes that an assignment
 * should leave alone. The later tests cut the list off at chosen columns, because what has been
 * applied by then decides both the result and the bytes.
 */
#include "edit/ship_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_name.h"
#include "core/console.h"
#include "ship_edit_fixtures.h"

namespace {

using namespace ship_edit_test;

// Holds both outcomes of one assignment, since a failure can show in the result alone, with no
// warning in the transcript.
struct Assigned {
    bool result = false;
    std::string transcript;
};

// Changes the ship in place and captures what the console prints. The input stream is empty, so an
// assignment run through here has no typed answers to read. The era reaches the code through the
// session and shows up in the record as the drone speed byte.
Assigned assignFrom(dbmaint::tShip& ship, const std::string& list, std::int32_t era = 0) {
    std::istringstream in;
    std::ostringstream out;
    dbmaint::Console console(in, out);
    dbmaint::SessionState session;
    session.currentEra = era;
    const bool result = dbmaint::assignShipType(ship, listOf(list), session, console);
    return {result, out.str()};
}

// Printed before the list is opened, so it begins the transcript even when opening fails or the
// type is too short to look up.
const std::string kAssuming = "(Assuming shiplist.txt is available in this directory)\n";

// The type appears as the ship holds it, not as the list spells it: a ship of type z-ca that
// matches Z-CA is still announced as z-ca.
std::string attempting(const std::string& type) {
    return kAssuming + "Attempting to assign ship type " + type + " from the current shiplist\n";
}

// Transcripts are compared whole, so the blank lines and the two bars of different length are part
// of what is expected.
const std::string kNotFound =
    "\n=======================================================\n"
    "WARNING: UNABLE TO FIND SPECIFIED SHIP TYPE IN SHIPLIST\n"
    "You will need to enter the ship system information using the edit menu\n"
    "======================================================================\n\n";

// A ship whose type has just been set to Z-CA, still holding the systems,
// drones and fighters of its old type.
fixture::Ship oldShip() {
    fixture::Ship s;
    s.head.objectId = 500;
    s.type = "Z-CA";
    s.hullClass = 4;
    // Distinct values in the nine bytes ahead of the warp systems; the retyped ship keeps them, so
    // a write that strays there shows up in the comparison.
    for (std::size_t i = 0; i < 9; ++i) s.block[i] = static_cast<std::uint8_t>(0xA0 + i);
    for (std::size_t offset = at::leftWarp; offset < at::weapon(0); ++offset) s.block[offset] = 1;
    // A damaged weapon on a hardpoint that the new type leaves empty: total 3, undamaged 2. A full
    // line has to clear both bytes.
    s.block[at::weapon(10)] = 3;
    s.block[at::weapon(10) + 1] = 2;
    // Old drones: three racks on hardpoint 5, ready drones on entry 1.
    s.block[at::droneRacks] = 3;
    s.block[at::dronesMax] = 24;
    // Fewer than the maximum of 24, so a test can tell whether the current count was refilled or
    // merely left as it was.
    s.block[at::dronesCurrent] = 20;
    s.block[at::droneEntry(5) + 2] = 24;
    s.block[at::droneEntry(5) + 4] = 3;
    s.block[at::droneEntry(5) + 6] = 4;
    // The first byte of a drone entry, the ready drones, is not among those an assignment
    // rewrites. Entry 1 gets new racks from the full line and must still hold this 5 afterwards.
    s.block[at::droneEntry(1)] = 5;
    for (std::size_t i = 345; i < 449; ++i) s.block[i] = 0x77;
    s.supplies = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Both names have 11 characters, and the bay without fighters test counts on that length. The
    // fourth byte, 0x42 here and 0x43 in the next bay, survives a new type.
    s.bays[0] = {2, 2, 2, 0x42, "Old.Fighter", "Old.Fighter"};
    s.bays[1] = {2, 2, 2, 0x43, "Old.F", "Old.F"};
    // Bytes after the known fields. They are read back correctly only while the record's size
    // words agree with its contents.
    s.frame.tail = {0xEE, 0xEF};
    return s;
}

// Keys are column numbers counted from 1. Hardpoint i takes its count from column 27 + 3i and its
// kind from 28 + 3i, so columns 36 and 37 describe hardpoint 3. The system columns from 122 on
// hold mostly distinct numbers, so that two swapped columns would be noticed.
std::map<int, std::string> fullColumns() {
    std::map<int, std::string> c{
        {1, "Race"}, {2, "Id"},        {3, "Z-CA"},  {4, "NEW_HEAVY_CRUISER"},
        {5, "140"},  {16, "7"},        {17, "9"},    {26, "3"},
        {27, "4"},   {28, "Phaser"},   {30, "2"},    {31, "DroA"},
        {36, "1"},   {37, "DroC"},     {102, "2"},   {103, "1"},
        {104, "4"},  {110, "5"},       {112, "3"},   {113, "6"},
        {114, "6"},  {115, "Wasp.II"}, {116, "0"},   {117, "Wasp.II"},
        {118, "-2"}, {119, "Ghost"},   {120, "300"}, {121, "Hornet.I"},
        {122, "11"}, {123, "12"},      {124, "13"},  {125, "14"},
        {126, "15"}, {127, "16"},      {128, "17"},  {129, "18"},
        {130, "19"}, {131, "20"},      {132, "21"},  {133, "22"},
        {134, "23"}, {136, "24"},      {137, "25"},  {138, "26"},
        {141, "27"}, {142, "28"},      {145, "3"},   {146, "29"}};
    // Columns the record has no use for hold values that must not show up.
    for (int ignored : {6,  7,  8,  9,   10,  11,  12,  13,  14,  15,  18,  19,  20,  21, 22,
                        23, 24, 25, 105, 106, 107, 108, 109, 111, 135, 139, 140, 143, 144}) {
        c[ignored] = "99";
    }
    // The third column of each hardpoint group, from 29 to 101, is filled with text that leaves no
    // trace in the expected ship.
    for (int i = 0; i < 25; ++i) c[29 + 3 * i] = "FA";
    return c;
}

// A newly assigned system is undamaged, so its total and its undamaged byte get the same value.
void setBoth(fixture::Ship& s, std::size_t offset, std::uint8_t value) {
    fixture::setSystem(s, offset, value, value);
}

// What the whole line of fullColumns() makes of oldShip() in era 2.
fixture::Ship retypedShip() {
    fixture::Ship s = oldShip();
    s.hullClass = 8;
    s.bpv = s.epv = 140;
    s.supplies[supply::marinesCount] = s.supplies[supply::marinesLoaded] = 7;
    s.supplies[supply::marinesMax] = 9;
    setBoth(s, at::cloakCost, 3);
    // Hardpoints whose columns are blank become 0, including the old weapon on hardpoint 10. This
    // has to come before the three lines that set the weapons the list does name.
    for (std::size_t i = 0; i < 25; ++i) setBoth(s, at::weapon(i), 0);
    setBoth(s, at::weapon(0), 4);
    setBoth(s, at::weapon(1), 2);
    setBoth(s, at::weapon(3), 1);
    s.block[at::droneType] = 0;
    // Follows the era passed to the assignment: 2 here, and 1 in the test that ends among the
    // hardpoints with era 1.
    s.block[at::droneSpeed] = 2;
    s.block[at::droneCode] = 2;
    s.block[at::droneRacks] = 3;
    // Each drone hardpoint adds racks times rack size times 2. Hardpoint 1 has two DroA racks of
    // 4, giving 16; hardpoint 3 has one DroC rack of 6, giving 12.
    s.block[at::dronesMax] = s.block[at::dronesCurrent] = 16 + 12;
    // Clears storage, rack count and rack size but skips byte 0, the ready drones. The old racks
    // on entry 5 vanish here before entries 1 and 3 are filled.
    for (std::size_t i = 0; i < 25; ++i) {
        for (std::size_t b : {2, 4, 6}) s.block[at::droneEntry(i) + b] = 0;
    }
    s.block[at::droneEntry(1) + 2] = 16;
    s.block[at::droneEntry(1) + 4] = 2;
    s.block[at::droneEntry(1) + 6] = 4;
    s.block[at::droneEntry(3) + 2] = 12;
    s.block[at::droneEntry(3) + 4] = 1;
    s.block[at::droneEntry(3) + 6] = 6;
    setBoth(s, at::probes, 2);
    s.supplies[supply::tBombsCount] = s.supplies[supply::tBombsLoaded] = 1;
    s.supplies[supply::tBombsMax] = 4;
    setBoth(s, at::shuttleBoxes, 5);
    s.block[at::shuttlesCount] = s.block[at::shuttlesLoaded] = 3;
    s.block[at::shuttlesMax] = 6;
    s.bays[0] = {6, 6, 6, 0x42, "Wasp.II", "Wasp.II"};
    // A count of 0 drops the name, although column 117 still says Wasp.II. The fourth byte stays.
    s.bays[1] = {0, 0, 0, 0x43, "", ""};
    s.bays[2] = {254, 254, 254, 0, "", ""};  // -2 as a signed byte: no bay
    // 300 is cut to eight bits: 300 - 256 = 44. As a signed byte that is positive, so the name is
    // kept, unlike the bay before it.
    s.bays[3] = {44, 44, 44, 0, "Hornet.I", "Hornet.I"};
    // Both side warps take the 18 of column 129; the list has one figure for the pair.
    const std::pair<std::size_t, std::uint8_t> systems[] = {{at::armour, 11},
                                                            {at::forwardHull, 12},
                                                            {at::centerHull, 13},
                                                            {at::aftHull, 14},
                                                            {at::cargo, 15},
                                                            {at::barracks, 16},
                                                            {at::repair, 17},
                                                            {at::rightWarp, 18},
                                                            {at::leftWarp, 18},
                                                            {at::centerWarp, 19},
                                                            {at::impulse, 20},
                                                            {at::auxPower, 21},
                                                            {at::batteries, 22},
                                                            {at::bridge, 23},
                                                            {at::labs, 24},
                                                            {at::transporters, 25},
                                                            {at::tractors, 26},
                                                            {at::sensor, 27},
                                                            {at::scanner, 28},
                                                            {at::damageControlBoxes, 3},
                                                            {at::damageControlGroup, 3},
                                                            {at::excessDamage, 29}};
    for (const auto& [offset, value] : systems) setBoth(s, offset, value);
    s.supplies[supply::sparesMax] = 15;
    s.supplies[supply::sparesCount] = s.supplies[supply::sparesLoaded] = 6;
    return s;
}

TEST(ShipList, AWholeLineSetsEveryFieldOfItsColumnsAndKeepsTheRest) {
    dbmaint::tShip ship = readShip(oldShip());
    // Decoy lines stand on both sides of the wanted one. The second Z-CA line would set the point
    // value to 2, so the expected 140 also shows that the first match wins and the search ends
    // there.
    const std::string list = kHeadings + listLine({{3, "Y-CA"}, {5, "1"}}) +
                             listLine(fullColumns()) + listLine({{3, "Z-CA"}, {5, "2"}});
    const Assigned a = assignFrom(ship, list, 2);
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.transcript, attempting("Z-CA"));
    EXPECT_EQ(written(ship), fixture::serialize(retypedShip()));
    const auto hardpoints = dbmaint::droneHardpoints(ship);
    ASSERT_EQ(hardpoints.size(), 2u);
    EXPECT_EQ(hardpoints[0].place, 1u);
    EXPECT_EQ(hardpoints[1].place, 3u);
}

// The same opener and ship are used twice. The second run must find the line again from the top,
// and its drone totals must start from zero: 28 stays 28 and does not become 56.
TEST(ShipList, EachAssignmentReadsTheListAfresh) {
    dbmaint::tShip ship = readShip(oldShip());
    const std::string list = kHeadings + listLine(fullColumns());
    dbmaint::SessionState session;
    session.currentEra = 2;
    std::istringstream in;
    std::ostringstream out;
    dbmaint::Console console(in, out);
    const dbmaint::ShipListOpener opener = listOf(list);
    EXPECT_TRUE(dbmaint::assignShipType(ship, opener, session, console));
    EXPECT_TRUE(dbmaint::assignShipType(ship, opener, session, console));
    EXPECT_EQ(written(ship), fixture::serialize(retypedShip()));
}

struct MatchCase {
    std::string column3;
    std::string type;
    bool matches;
};

class ShipListMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ShipListMatching, ColumnThreeMatchesTheWholeTypeInAnyCase) {
    const MatchCase& c = GetParam();
    fixture::Ship s = oldShip();
    s.type = c.type;
    dbmaint::tShip ship = readShip(s);
    const Assigned a = assignFrom(ship, kHeadings + listLine({{3, c.column3}, {4, "FRIGATE"}}));
    EXPECT_EQ(a.result, c.matches);
    EXPECT_EQ(a.transcript, attempting(c.type) + (c.matches ? "" : kNotFound));
    // FRIGATE sets hull class 3, while the old ship has 4, so the class tells whether the line was
    // applied.
    EXPECT_EQ(ship.hullClass, c.matches ? 3 : 4);
}

// The misses cover a longer name, a shorter one and a leading space: the comparison ignores case
// but neither trims nor accepts a prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShipListMatching,
    ::testing::Values(MatchCase{"Z-CA", "Z-CA", true}, MatchCase{"Z-CA", "z-ca", true},
                      MatchCase{"z-ca", "Z-CA", true}, MatchCase{"Z-CAX", "Z-CA", false},
                      MatchCase{"Z-C", "Z-CA", false}, MatchCase{" Z-CA", "Z-CA", false}),
    [](const auto& info) {
        return testing_support::caseName(info.param.column3 + " for " + info.param.type,
                                         info.index);
    });

TEST(ShipList, TheHeadingLinesAreNeverSearched) {
    dbmaint::tShip ship = readShip(oldShip());
    // Both heading lines would match if they were looked at. The first two lines are passed over
    // whatever they hold.
    const Assigned a = assignFrom(ship, "R\tI\tZ-CA\tFRIGATE\t\nR\tI\tZ-CA\tFRIGATE\t\n");
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.transcript, attempting("Z-CA") + kNotFound);
}

TEST(ShipList, AnUnopenableListWarnsAndFails) {
    dbmaint::tShip ship = readShip(oldShip());
    const fixture::Bytes before = written(ship);
    std::istringstream in;
    std::ostringstream out;
    dbmaint::Console console(in, out);
    // With no list the type is not announced: the transcript goes straight from the assumption to
    // the warning, and the record keeps its bytes.
    EXPECT_FALSE(dbmaint::assignShipType(ship, noList(), {}, console));
    EXPECT_EQ(out.str(),
              kAssuming +
                  "\n================================\n"
                  "WARNING: UNABLE TO OPEN SHIPLIST\n"
                  "You will need to enter the ship system information using the edit menu\n"
                  "======================================================================\n\n");
    EXPECT_EQ(written(ship), before);
}

TEST(ShipList, ATypeShorterThanTwoCharactersFailsSilently) {
    for (const std::string type : {"", "Z"}) {
        fixture::Ship s = oldShip();
        s.type = type;
        dbmaint::tShip ship = readShip(s);
        // The list does hold a line for the very type, so the failure comes from the length check
        // and not from the search.
        const Assigned a = assignFrom(ship, kHeadings + listLine({{3, type}, {4, "FRIGATE"}}));
        EXPECT_FALSE(a.result);
        EXPECT_EQ(a.transcript, kAssuming);
        EXPECT_EQ(written(ship), fixture::serialize(s));
    }
}

TEST(ShipList, ALineCutOffInsideColumnThreeDoesNotMatch) {
    dbmaint::tShip ship = readShip(oldShip());
    // No tab ends column three, so the text is not taken as a complete type even though its
    // characters agree.
    const Assigned a = assignFrom(ship, kHeadings + "R\tI\tZ-CA");
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.transcript, attempting("Z-CA") + kNotFound);
    EXPECT_EQ(written(ship), fixture::serialize(oldShip()));
}

TEST(ShipList, EndOfFileInsideColumnFourFailsAndLeavesTheBytes) {
    dbmaint::tShip ship = readShip(oldShip());
    const fixture::Bytes before = fixture::serialize(oldShip());
    // The type matched, so there is no warning about a missing type, yet the hull keyword has no
    // closing tab and nothing is applied.
    const Assigned a = assignFrom(ship, kHeadings + "R\tI\tZ-CA\tFRIGATE");
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.transcript, attempting("Z-CA"));
    EXPECT_EQ(written(ship), before);
}

// One more tab than in the test before turns failure into success. Columns that the file does not
// reach leave their fields alone, so only the hull class changes.
TEST(ShipList, EndOfFileRightAfterColumnFourAppliesIt) {
    dbmaint::tShip ship = readShip(oldShip());
    const Assigned a = assignFrom(ship, kHeadings + "R\tI\tZ-CA\tFRIGATE\t");
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.transcript, attempting("Z-CA"));
    fixture::Ship expected = oldShip();
    expected.hullClass = 3;
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

// Keywords compare exactly: an underscore for a space, lower case or a trailing space each make
// them unknown. The assignment still succeeds, because the keyword decides only the hull class.
TEST(ShipList, AnUnknownHullKeywordKeepsTheHullClass) {
    for (const std::string keyword : {"HEAVY_BATTLECRUISER", "frigate", "FRIGATE "}) {
        dbmaint::tShip ship = readShip(oldShip());
        EXPECT_TRUE(assignFrom(ship, kHeadings + "R\tI\tZ-CA\t" + keyword + "\t").result);
        EXPECT_EQ(ship.hullClass, 4) << keyword;
    }
    dbmaint::tShip ship = readShip(oldShip());
    EXPECT_TRUE(assignFrom(ship, kHeadings + "R\tI\tZ-CA\tHEAVY BATTLECRUISER\t").result);
    EXPECT_EQ(ship.hullClass, 9);
}

TEST(ShipList, NumberColumnsTakeSignAndDigitsOnly) {
    // Leading white space is skipped, even a line feed inside the column, then a sign and digits
    // are read up to the first other character. Text without digits gives 0 and does not fail.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"140", 140}, {"  -7x", -7}, {"+12", 12}, {"abc", 0}, {"", 0}, {"\n 33", 33}};
    for (const auto& [text, value] : cases) {
        dbmaint::tShip ship = readShip(oldShip());
        EXPECT_TRUE(assignFrom(ship, kHeadings + "R\tI\tZ-CA\tFRIGATE\t" + text + "\t").result);
        EXPECT_EQ(ship.bpv, value) << text;
        EXPECT_EQ(ship.epv, value) << text;
    }
}

// A rack size of 0 marks a kind that is not a drone. Storage is for two racks: size 4 gives 2 * 4
// * 2 = 16.
struct DroneCase {
    std::string kind;
    std::uint8_t rackSize;
    std::uint8_t storage;  // also what the drone counts grow by
};

class ShipListDrones : public ::testing::TestWithParam<DroneCase> {};

TEST_P(ShipListDrones, TheKindTextDecidesTheDroneRacks) {
    const DroneCase& c = GetParam();
    dbmaint::tShip ship = readShip(oldShip());
    EXPECT_TRUE(
        assignFrom(ship, kHeadings + listLine({{3, "Z-CA"}, {27, "2"}, {28, c.kind}})).result);
    const bool drone = c.rackSize != 0;
    const auto& blk = ship.systemsBlock;
    EXPECT_EQ(blk[at::droneEntry(0) + 2], c.storage);
    EXPECT_EQ(blk[at::droneEntry(0) + 4], drone ? 2 : 0);
    EXPECT_EQ(blk[at::droneEntry(0) + 6], c.rackSize);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDroneRacks), drone ? 2 : 0);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDronesMax), c.storage);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDronesCurrent), c.storage);
    EXPECT_EQ(dbmaint::droneHardpoints(ship).size(), drone ? 1u : 0u);
}

// The kind must begin with Dro in exactly that case. A fourth letter B or C means racks of 6;
// anything else there, or nothing, means 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShipListDrones,
    ::testing::Values(DroneCase{"Dro", 4, 16}, DroneCase{"DroA", 4, 16}, DroneCase{"DroB", 6, 24},
                      DroneCase{"DroC", 6, 24}, DroneCase{"DroD", 4, 16}, DroneCase{"Drone", 4, 16},
                      DroneCase{"dro", 0, 0}, DroneCase{"Dr", 0, 0}, DroneCase{"Phaser", 0, 0}),
    [](const auto& info) { return testing_support::caseName(info.param.kind, info.index); });

TEST(ShipList, DroneFiguresWrapAtEightBits) {
    dbmaint::tShip ship = readShip(oldShip());
    EXPECT_TRUE(
        assignFrom(ship, kHeadings + listLine({{3, "Z-CA"}, {27, "22"}, {28, "DroB"}})).result);
    // 12 * 22 is 264, which leaves 8 in a byte. The rack count of 22 fits and is stored unchanged.
    EXPECT_EQ(ship.systemsBlock[at::droneEntry(0) + 2], (12 * 22) % 256);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDronesMax), (12 * 22) % 256);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDroneRacks), 22);
}

// The list stops in the middle of the hardpoints: what was applied stays, and
// the drone list follows the new block so the writer keeps the new bytes.
TEST(ShipList, EndOfFileAmongTheHardpointsKeepsTheNewDroneBytes) {
    dbmaint::tShip ship = readShip(oldShip());
    std::string line = listLine(
        {{3, "Z-CA"}, {5, "140"}, {26, "3"}, {27, "0"}, {28, "-"}, {30, "2"}, {31, "DroA"}}, 31);
    // The marker text must be present: erase throws when find returns npos. Removing it leaves the
    // list ending right behind the last column wanted.
    line.erase(line.find("rest of the line"));
    EXPECT_TRUE(assignFrom(ship, kHeadings + line, 1).result);

    fixture::Ship expected = oldShip();
    expected.bpv = expected.epv = 140;
    // Blank columns that were reached count as 0, so the marines are cleared. Weapon 10 and the
    // racks on entry 5 lie beyond the cut and keep their old values.
    expected.supplies[supply::marinesCount] = expected.supplies[supply::marinesLoaded] = 0;
    expected.supplies[supply::marinesMax] = 0;
    setBoth(expected, at::cloakCost, 3);
    setBoth(expected, at::weapon(0), 0);
    setBoth(expected, at::weapon(1), 2);
    expected.block[at::droneSpeed] = 1;
    expected.block[at::droneCode] = 2;
    // The total has to be the new 2 and not the old 3: the walk over the drone entries then stops
    // at entry 1 and does not go on to the old racks on entry 5.
    expected.block[at::droneRacks] = 2;
    expected.block[at::dronesMax] = expected.block[at::dronesCurrent] = 16;
    expected.block[at::droneEntry(1) + 2] = 16;
    expected.block[at::droneEntry(1) + 4] = 2;
    expected.block[at::droneEntry(1) + 6] = 4;
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

TEST(ShipList, EndOfFileAmongTheBaysKeepsBothSizeWordsRight) {
    dbmaint::tShip ship = readShip(oldShip());
    std::string line = listLine({{3, "Z-CA"}, {114, "3"}, {115, "Wasp.II"}}, 115);
    line.erase(line.find("rest of the line"));
    EXPECT_TRUE(assignFrom(ship, kHeadings + line).result);
    EXPECT_EQ(dbmaint::sizeWords(ship).declared, dbmaint::sizeWords(ship).copy);
    EXPECT_EQ(ship.fighterBays[0].fighterType, "Wasp.II");
    EXPECT_EQ(ship.fighterBays[1].fighterType, "Old.F");
    const fixture::Bytes out = written(ship);
    // Reading the written bytes back checks the size words in use: if they were wrong after the
    // name became shorter, the tail bytes would not come out as they went in.
    dbmaint::ObjectSlot again = readEntry(out);
    EXPECT_EQ(framedBytes(again), out);
    EXPECT_EQ(again.kind, dbmaint::ObjectKind::Ship);
    EXPECT_EQ(dbmaint::recordOf<dbmaint::tShip>(again)->tail, (dbmaint::Bytes{0xEE, 0xEF}));
}

TEST(ShipList, ABayWithoutFightersDropsItsStringsFromTheSize) {
    dbmaint::tShip ship = readShip(oldShip());
    const std::int32_t before = dbmaint::sizeWords(ship).declared;
    EXPECT_TRUE(
        assignFrom(
            ship,
            kHeadings +
                listLine({{3, "Z-CA"}, {114, "0"}, {115, "Wasp.II"}, {116, "2"}, {117, "Old.F"}}))
            .result);
    EXPECT_EQ(ship.fighterBays[0].fighterType, "");
    EXPECT_EQ(ship.fighterBays[0].fighterTypeCopy, "");
    // Old.Fighter has 11 characters and is stored twice, so the record shrinks by 22. Bay 1 gets
    // the name it already had and adds no change.
    EXPECT_EQ(dbmaint::sizeWords(ship).declared, before - 2 * 11);
    EXPECT_EQ(dbmaint::sizeWords(ship).copy, before - 2 * 11);
}

TEST(ShipList, LinesOfAnyLengthAreSkippedWhole) {
    dbmaint::tShip ship = readShip(oldShip());
    // Long text is placed in the headings and in a line that does not match, so a reader with a
    // fixed line length would lose its place before reaching Z-CA.
    const std::string longText(5000, 'x');
    const std::string list = longText + "\n" + longText + "\n" +
                             listLine({{3, "Y-CA"}, {5, longText}, {140, longText}}) +
                             listLine({{3, "Z-CA"}, {4, "FRIGATE"}});
    const Assigned a = assignFrom(ship, list);
    EXPECT_TRUE(a.result);
    EXPECT_EQ(ship.hullClass, 3);
}

TEST(ShipList, ANewTypeWithoutDronesClearsTheOldOnes) {
    dbmaint::tShip ship = readShip(oldShip());
    // Makes sure the old ship really starts with a drone hardpoint, otherwise the checks for
    // cleared values would prove nothing.
    ASSERT_EQ(dbmaint::droneHardpoints(ship).size(), 1u);
    EXPECT_TRUE(assignFrom(ship, kHeadings + listLine({{3, "Z-CA"}})).result);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDroneRacks), 0);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDronesMax), 0);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDronesCurrent), 0);
    EXPECT_TRUE(dbmaint::droneHardpoints(ship).empty());
    EXPECT_EQ(ship.systemsBlock[at::droneEntry(5) + 4], 0);
}

}  // namespace
