/*
 * Tests the ship editor in process, without the executable. The edit helper runs editShip over
 * string streams and returns its result with everything it printed; most tests compare that
 * transcript with the expected prompts and the serialized ship with a fixture::Ship changed by
 * hand. sampleShip is the common starting point, with values chosen so that swapped fields, signed
 * bytes and lost data show up. The later tests put ships into a small SaveDatabase and go through
 * editShipyardShip, which finds a ship by id before handing it to the same editor.
 */
#include "edit/ship_editor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_name.h"
#include "core/console.h"
#include "ship_edit_fixtures.h"

namespace {

using namespace ship_edit_test;

const std::string& kMenu = kShipMenu;

const std::string kSystemsMenu =
    "Select a system to edit:\n"
    "   P to edit power systems (warp, impulse, etc)\n"
    "   C to edit command/control systems (bridge, sensors, dam con, etc)\n"
    "   R to edit repair systems (damage control, repair etc)\n"
    "   H to edit hull systems (cargo, armour, hull, barracks, etc)\n"
    "   S to edit science systems (probe, labs, cloak, tractors, etc)\n"
    "   I to edit inventory systems (marines, shuttles, spare parts, etc)\n"
    "   X to try directly assigning extra scatterpacks, weasels, and suicide shuttles to the ship\n"
    "   or Q to quit\n";

const std::string kDroneQuestions =
    "Drone editing is only partially supported\n"
    "Enter F for fast drones, M for medium speed, anything else for slow drones\n"
    "Enter 1 for type I drones, 2 for type II, 3 for type III, anything else for type IV\n";

const std::string kWeaponsLine =
    "Editing ship weapon systems: currently you can only increase/decrease the number of weapons "
    "mounted on any hardpoint, not add new weapons or change types (the shiplist entry for the "
    "hardpoint regulates the weapon type used)\n";

struct Edited {
    // What editShip returned: whether the edits call for the captain's summary of this ship to be
    // updated.
    bool summary = false;
    std::string transcript;
};

// Edits the ship in place. With the defaults there is no ship list and the era is 0, so tests of T
// pass a list and the restock test passes an era. InputEnded is not caught here and reaches the
// caller if the input runs out.
Edited edit(dbmaint::tShip& ship, const std::string& input,
            const dbmaint::ShipListOpener& list = noList(), std::int32_t era = 0) {
    std::istringstream in(input);
    std::ostringstream out;
    dbmaint::Console console(in, out);
    dbmaint::SessionState session;
    session.currentEra = era;
    const bool summary = dbmaint::editShip(ship, session, console, list);
    return {summary, out.str()};
}

fixture::Ship sampleShip() {
    fixture::Ship s;
    s.head.objectId = 700;
    s.captainId = 100;
    s.race = 1;
    s.hullClass = 7;
    s.bpv = 125;
    s.epv = 110;
    s.type = "F-CA";
    s.name = "Valiant123";  // 10 characters
    // Every system starts at 6 boxes with 2 undamaged, so a repair changes each of them and an
    // edit to the wrong system is visible.
    for (std::size_t offset = at::leftWarp; offset < at::weapon(0); offset += 2) {
        fixture::setSystem(s, offset, 6, 2);
    }
    // Left and right warp differ in both bytes, which exposes any mix-up between the two sides.
    fixture::setSystem(s, at::leftWarp, 15, 3);
    fixture::setSystem(s, at::rightWarp, 14, 4);
    fixture::setSystem(s, at::weapon(2), 4, 1);
    // 200 does not fit a signed byte and reads as -56 there, so this hardpoint shows which code
    // treats the byte as signed.
    fixture::setSystem(s, at::weapon(7), 200, 100);
    s.block[at::droneRacks] = 2;
    s.block[at::dronesMax] = 16;
    s.block[at::dronesCurrent] = 4;
    s.block[at::droneEntry(3)] = 2;
    s.block[at::droneEntry(3) + 2] = 16;
    s.block[at::droneEntry(3) + 4] = 2;
    s.block[at::droneEntry(3) + 6] = 4;
    s.block[at::shuttlesCount] = 1;
    s.block[at::shuttlesMax] = 4;
    s.block[at::shuttlesLoaded] = 2;
    // Three groups of three bytes: marines, t-bombs, spare parts. The maximum comes first in each
    // group, and restocking raises the other two to it.
    s.supplies = {10, 3, 2, 4, 1, 0, 12, 5, 5};
    // Fields are current, maximum, a second maximum, one further byte, then the type name twice.
    // The distinct fourth bytes 0x11 to 0x13 reveal a write that strays into them or into the
    // wrong bay.
    s.bays[0] = {1, 6, 6, 0x11, "Wasp.I", "Wasp.I"};
    s.bays[1] = {3, 0, 0, 0x12, "", ""};
    s.bays[2] = {2, 200, 200, 0x13, "", ""};
    // A byte at the very end of the record, so that the whole-ship comparisons also notice a tail
    // lost between reading and writing.
    s.frame.tail = {0xEE};
    return s;
}

// Also the baseline for the other tests: reading a ship and writing it back must give the same
// bytes before any comparison after an edit means something.
TEST(ShipEditor, QuitAtOnceChangesNothing) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "Q\n");
    EXPECT_FALSE(e.summary);
    EXPECT_EQ(e.transcript, kMenu);
    EXPECT_EQ(written(ship), fixture::serialize(sampleShip()));
}

TEST(ShipEditor, AnInvalidCommandChangesNothing) {
    dbmaint::tShip ship = readShip(sampleShip());
    // Commands work in either case, as the small q shows, and a wrong letter brings back the menu
    // instead of ending the editor.
    const Edited e = edit(ship, "x\nq\n");
    EXPECT_FALSE(e.summary);
    EXPECT_EQ(e.transcript, kMenu + "Invalid command choice entered, please try again\n" + kMenu);
    // Left and right warp keep their own bytes.
    EXPECT_EQ(written(ship), fixture::serialize(sampleShip()));
}

TEST(ShipEditor, RepairMakesEverySystemAndHardpointUndamaged) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "r\nQ\n");
    EXPECT_EQ(e.transcript, kMenu + "Repairing all ship systems\n" + kMenu);
    fixture::Ship expected = sampleShip();
    for (std::size_t offset = at::leftWarp; offset < at::weapon(25); offset += 2) {
        // Left warp goes from 3 of 15 to 15 of 15, and hardpoint 7 from 100 of 200 to 200 of 200.
        // Totals are never changed by a repair.
        expected.block[offset + 1] = expected.block[offset];
    }
    EXPECT_EQ(written(ship), fixture::serialize(expected));
    EXPECT_FALSE(e.summary);
}

struct RestockCase {
    // The drone counts before restocking and the counts wanted afterwards. The maximum is listed
    // too because restocking can raise it.
    std::uint8_t dronesCurrent, dronesMax;
    std::uint8_t expectedCurrent, expectedMax;
};

class ShipEditorRestock : public ::testing::TestWithParam<RestockCase> {};

TEST_P(ShipEditorRestock, FillsSuppliesShuttlesDronesAndBays) {
    const RestockCase& c = GetParam();
    fixture::Ship start = sampleShip();
    start.block[at::dronesCurrent] = c.dronesCurrent;
    start.block[at::dronesMax] = c.dronesMax;
    dbmaint::tShip ship = readShip(start);
    const Edited e = edit(ship, "s\nQ\n", noList(), 3);
    EXPECT_EQ(e.transcript, kMenu + "Restocking all ship supplies\n" + kMenu);

    fixture::Ship expected = start;
    // Shuttles loaded rise to the maximum of 4, while the separate shuttlesCount byte stays at 1.
    expected.block[at::shuttlesLoaded] = 4;
    expected.supplies = {10, 10, 10, 4, 4, 4, 12, 12, 12};
    // The era number itself is stored as the drone speed: era 3 gives speed 3.
    expected.block[at::droneSpeed] = 3;
    expected.block[at::dronesCurrent] = c.expectedCurrent;
    expected.block[at::dronesMax] = c.expectedMax;
    expected.bays[0].current = 6;  // bays 1 (maximum 0) and 2 (maximum -56) keep theirs
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

// Both counts end at the larger of the two, compared as signed bytes. With 20 on board and room
// for 16 the maximum grows to 20; with 4 of 16 the current count is filled up to 16.
INSTANTIATE_TEST_SUITE_P(Cases, ShipEditorRestock,
                         ::testing::Values(RestockCase{20, 16, 20, 20}, RestockCase{4, 16, 16, 16},
                                           RestockCase{7, 7, 7, 7},
                                           // 200 is -56 as a signed byte: below 16
                                           RestockCase{200, 16, 16, 16}),
                         [](const auto& info) {
                             return "Current" + std::to_string(info.param.dronesCurrent) + "Max" +
                                    std::to_string(info.param.dronesMax);
                         });

TEST(ShipEditor, FightersAreAskedForAllFourBays) {
    dbmaint::tShip ship = readShip(sampleShip());
    // In the second bay, the word after the two zeros is the rest of a line already used for a
    // number. It is thrown away, and the empty line that follows is the answer for the type.
    const Edited e = edit(ship,
                          "F\n"
                          "300\n7\nHornet.I\n"
                          "0 0 ignored\n\n"
                          "2\n2\nWasp.II\n"
                          "-1\n1\nX\n"
                          "Q\n");
    const std::string bay = "Enter the maximum number of fighters for bay ";
    EXPECT_EQ(e.transcript,
              kMenu + "\nUpdating ship fighter information\n\n" + bay +
                  "0 (currently 6):Now enter the current number of fighters in the bay:"
                  "Enter the type of fighters for the bay (e.g. Hornet.I):" +
                  bay +
                  "1 (currently 0):Now enter the current number of fighters in the bay:"
                  "Enter the type of fighters for the bay (e.g. Hornet.I):" +
                  bay +
                  "2 (currently 200):Now enter the current number of fighters in the bay:"
                  "Enter the type of fighters for the bay (e.g. Hornet.I):" +
                  bay +
                  "3 (currently 0):Now enter the current number of fighters in the bay:"
                  "Enter the type of fighters for the bay (e.g. Hornet.I):" +
                  kMenu);
    fixture::Ship expected = sampleShip();
    // Numbers are cut to a byte: 300 is stored as 44 and -1 as 255. The third field, the second
    // maximum, keeps its old value in all four bays.
    expected.bays[0] = {7, 44, 6, 0x11, "Hornet.I", "Hornet.I"};  // 8 replacing two of 6: +4
    expected.bays[1] = {0, 0, 0, 0x12, "", ""};
    expected.bays[2] = {2, 2, 200, 0x13, "Wasp.II", "Wasp.II"};
    expected.bays[3] = {1, 255, 0, 0, "X", "X"};
    EXPECT_EQ(written(ship), fixture::serialize(expected));
    EXPECT_FALSE(e.summary);
}

TEST(ShipEditor, SystemsMenuShowsBytesAsSignedValuesPrintedUnsigned) {
    fixture::Ship start = sampleShip();
    fixture::setSystem(start, at::bridge, 200, 200);
    dbmaint::tShip ship = readShip(start);
    // The C group asks for one number per system and writes it to both the total and the undamaged
    // byte. The z is rejected inside the systems menu, the first q goes back to the ship menu and
    // the second Q leaves the editor.
    const Edited e = edit(ship, "e\nc\n300\n-1\n5\nz\nq\nQ\n");
    // The bridge byte 200 is read as -56 and printed as an unsigned 32-bit number: 4294967296 - 56
    // = 4294967240.
    EXPECT_EQ(e.transcript, kMenu + "Editing ship (non weapon) systems\n" + kSystemsMenu +
                                "Enter the amount of bridge (currently: 4294967240)"
                                "Enter the amount of sensor boxes (currently: 6)"
                                "Enter the amount of scanner boxes (currently: 6)" +
                                kSystemsMenu + "Invalid system, please try again\n" + kSystemsMenu +
                                kMenu);
    fixture::Ship expected = start;
    fixture::setSystem(expected, at::bridge, 44, 44);
    fixture::setSystem(expected, at::sensor, 255, 255);
    fixture::setSystem(expected, at::scanner, 5, 5);
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

TEST(ShipEditor, EverySystemsGroupSetsItsOwnBytes) {
    dbmaint::tShip ship = readShip(sampleShip());
    // Nearly all answers are consecutive numbers, so an answer stored in the wrong byte is easy to
    // trace back to its prompt. The exceptions, -3 and 9, are there to test how halves are
    // rounded.
    const Edited e = edit(ship,
                          "E\n"
                          "P 1 2 3 4 5 6 7 8 9 10 11 12\n"
                          "C 13 14 15\n"
                          "R 16 17 18\n"
                          "H 19 20 21 22 23 24 25 26 27 28 29 30\n"
                          "S 31 32 33 34 35 36 37 38\n"
                          "I 39 40 41 42 -3 43 44 45 9 46\n"
                          "X 47 48 49\n"
                          "Q Q\n");
    fixture::Ship expected = sampleShip();
    // Listed in the order of the prompts, which starts with right warp, not in the order of the
    // offsets. A row with two equal numbers is a system asked about once, whose answer fills both
    // bytes.
    const std::tuple<std::size_t, std::uint8_t, std::uint8_t> pairs[] = {
        {at::rightWarp, 1, 2},
        {at::leftWarp, 3, 4},
        {at::centerWarp, 5, 6},
        {at::impulse, 7, 8},
        {at::auxPower, 9, 10},
        {at::batteries, 11, 12},
        {at::bridge, 13, 13},
        {at::sensor, 14, 14},
        {at::scanner, 15, 15},
        {at::damageControlBoxes, 16, 16},
        {at::damageControlGroup, 17, 17},
        {at::repair, 18, 18},
        {at::forwardHull, 19, 20},
        {at::aftHull, 21, 22},
        {at::centerHull, 23, 24},
        {at::excessDamage, 25, 25},
        {at::cargo, 26, 27},
        {at::armour, 28, 29},
        {at::barracks, 30, 30},
        {at::tractors, 31, 32},
        {at::transporters, 33, 34},
        {at::labs, 35, 36},
        {at::cloakCost, 37, 37},
        {at::probes, 38, 38},
        {at::shuttleBoxes, 39, 40}};
    for (const auto& [offset, total, undamaged] : pairs)
        fixture::setSystem(expected, offset, total, undamaged);
    // Answers are not checked against each other: 42 shuttles loaded are accepted with a maximum
    // of 41, just as 2 undamaged engines are accepted out of 1 above.
    expected.block[at::shuttlesMax] = 41;
    expected.block[at::shuttlesLoaded] = 42;
    // marines: -3 halves toward zero to -1; spares 44 to 22; t-bombs 9 to 4
    expected.supplies = {253, 255, 43, 9, 4, 46, 44, 22, 45};
    // Each X answer is written to three consecutive bytes of its shuttle kind.
    for (std::size_t i = 0; i < 3; ++i) {
        expected.block[at::scatterpacks + i] = 47;
        expected.block[at::suicideShuttles + i] = 48;
        expected.block[at::wildWeasels + i] = 49;
    }
    EXPECT_EQ(written(ship), fixture::serialize(expected));
    EXPECT_FALSE(e.summary);
}

TEST(ShipEditor, InventoryAndExtraShuttlePromptsReadAsTheyShould) {
    dbmaint::tShip ship = readShip(sampleShip());
    // Several answers may share a line. The echo of the typed input is not part of the transcript,
    // so prompts that end without a line break run straight into one another.
    const Edited e = edit(ship, "E\nI 1 2 3 4 5 6 7 8 9 10\nX 1 2 3\nQ\nQ\n");
    // The current values shown are the stored maxima: 10 marines, 12 spares, 4 t-bombs. Spares are
    // asked for before t-bombs although their bytes come after them.
    EXPECT_EQ(e.transcript,
              kMenu + "Editing ship (non weapon) systems\n" + kSystemsMenu +
                  "Enter the number of shuttle boxes (currently: 6)"
                  "Now unter the number of undamaged boxes:"
                  "Enter the maximum number of shuttles (currently: 4)"
                  "Now enter the current number of shuttles you want on board:"
                  "Enter the maximum number of marines (currently: 10)"
                  "Now enter the current number of marines you want on board:"
                  "Enter the maximum number of spares (currently: 12)"
                  "Now enter the number of spares presently loaded:"
                  "Enter the maximum number of t-bombs (currently: 4)"
                  "Now enter the number of t-bombs you want loaded on board:" +
                  kSystemsMenu +
                  "Allocating extra specialty shuttles to the ship\n"
                  "Enter the number of extra pre-built scatterpacks to be assigned\n"
                  "Enter the number of extra pre-built suicide shuttles to be assigned\n"
                  "Enter the number of extra pre-built wild weasels to be assigned\n" +
                  kSystemsMenu + kMenu);
}

TEST(ShipEditor, PowerGroupPromptsInOrder) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "E\nP 1 2 3 4 5 6 7 8 9 10 11 12\nQ\nQ\n");
    // The 14 beside right warp and the 15 beside left warp confirm that each prompt reads its own
    // engine.
    EXPECT_EQ(e.transcript, kMenu + "Editing ship (non weapon) systems\n" + kSystemsMenu +
                                "Enter the amount of right warp engines (currently: 14)"
                                "Now enter the amount of undamaged r-warp engines:"
                                "Enter the amount of left warp engines (currently: 15)"
                                "Now enter the amount of undamaged l-warp engines:"
                                "Enter the amount of center warp engines (currently: 6)"
                                "Now enter the amount of undamaged center-warp:"
                                "Enter the amount of impulse engines (currently: 6)"
                                "Now enter the amount of undamaged impulse:"
                                "Enter the amount of aux. power (currently: 6)"
                                "Now enter the amount of undamaged apr:"
                                "Enter the amount of batteries (currently: 6)"
                                "Now enter the number of undamaged batteries:" +
                                kSystemsMenu + kMenu);
}

struct DroneAnswer {
    // Both answers, speed first and then type, separated by a space.
    std::string answers;
    std::uint8_t speed;
    std::uint8_t type;
};

class ShipEditorDrones : public ::testing::TestWithParam<DroneAnswer> {};

TEST_P(ShipEditorDrones, SpeedAndTypeFollowTheAnswers) {
    const DroneAnswer& c = GetParam();
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "d\n" + c.answers + "\nQ\n");
    EXPECT_EQ(e.transcript, kMenu + kDroneQuestions + kMenu);
    // Read through the program's own offset constants, not the fixture's, so the check covers
    // these two bytes and not the rest of the ship.
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDroneSpeed), c.speed);
    EXPECT_EQ(dbmaint::blockByte(ship, dbmaint::block::kDroneType), c.type);
}

// Letters count in either case. Any other speed answer means slow, and any type answer except 1, 2
// or 3 means type IV, stored as 3, so wrong input is never asked again.
INSTANTIATE_TEST_SUITE_P(Cases, ShipEditorDrones,
                         ::testing::Values(DroneAnswer{"F 1", 2, 0}, DroneAnswer{"f 2", 2, 1},
                                           DroneAnswer{"M 3", 1, 2}, DroneAnswer{"m 4", 1, 3},
                                           DroneAnswer{"S 0", 0, 3}, DroneAnswer{"x x", 0, 3}),
                         [](const auto& info) {
                             return testing_support::caseName(info.param.answers, info.index);
                         });

TEST(ShipEditor, WeaponsAreOfferedOnlyOnArmedHardpointsThenTheDrones) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "W\n300\n3\n5 4\nF 2\nQ\n");
    // The second prompt repeats the number as typed, 300, although 44 is what gets stored.
    // Hardpoint 7 shows 200 here, unlike the systems menu, which would print such a byte as a
    // negative value turned unsigned.
    EXPECT_EQ(e.transcript, kMenu + kWeaponsLine +
                                "Enter the number of weapons on hardpoint 2 (currently: 4)"
                                "Now enter the number of UNDAMAGED weapons on the hardpoint "
                                "(300 if no damage):"
                                "Enter the number of weapons on hardpoint 7 (currently: 200)"
                                "Now enter the number of UNDAMAGED weapons on the hardpoint "
                                "(5 if no damage):" +
                                kDroneQuestions + kMenu);
    fixture::Ship expected = sampleShip();
    fixture::setSystem(expected, at::weapon(2), 44, 3);
    fixture::setSystem(expected, at::weapon(7), 5, 4);
    expected.block[at::droneSpeed] = 2;
    expected.block[at::droneType] = 1;
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

TEST(ShipEditor, WeaponsOnAnUnarmedShipGoStraightToTheDrones) {
    fixture::Ship start = sampleShip();
    fixture::setSystem(start, at::weapon(2), 0, 0);
    // The undamaged byte is 9 while the total is 0. The hardpoint must still be skipped, since the
    // total alone decides whether it is armed.
    fixture::setSystem(start, at::weapon(7), 0, 9);
    dbmaint::tShip ship = readShip(start);
    const Edited e = edit(ship, "w\nM 3\nQ\n");
    EXPECT_EQ(e.transcript, kMenu + kWeaponsLine + kDroneQuestions + kMenu);
}

TEST(ShipEditor, ValuesHullClassAndRace) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "c\n-5\nb 150\nh 12\np\n300\nQ\n");
    EXPECT_TRUE(e.summary);
    EXPECT_EQ(e.transcript,
              kMenu + "Enter the new EPV (currently:110)\n" + kMenu +
                  "Enter the new BPV (currently:125)\n" + kMenu +
                  "Enter the new ship hull class (currently:7)\n"
                  "(1=PF,2=Frtr,3=FF,4=DD,5=DW,6=CL,7=CA,8=NCA,9=BCH,10=CV,11=DN,"
                  "(12=BB,13=LP,14=BS,15=BATS,16=SB,17=Monster,18=Planet,19=Special\n" +
                  kMenu +
                  "Enter the new race (currently:1)\n"
                  "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                  "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n" +
                  kMenu);
    // These fields are wider than a byte and signed where needed: -5 and 300 are kept whole,
    // unlike the system counts.
    EXPECT_EQ(ship.epv, -5);
    EXPECT_EQ(ship.bpv, 150);
    EXPECT_EQ(ship.hullClass, 12);
    EXPECT_EQ(ship.race, 300);
}

struct SummaryCase {
    std::string input;
    bool summary;
};

class ShipEditorSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ShipEditorSummary, BHullNameAndASuccessfulRetypeAskForTheSummary) {
    dbmaint::tShip ship = readShip(sampleShip());
    // listLine pairs a column number with its text. Column 3 holds the ship type and column 4 the
    // hull class; Z-CA is the only type in this list, so Y-CA is sure to fail.
    const auto list = listOf(kHeadings + listLine({{3, "Z-CA"}, {4, "FRIGATE"}}));
    EXPECT_EQ(edit(ship, GetParam().input, list).summary, GetParam().summary) << GetParam().input;
}

// EPV, race, repair and restocking do not ask for the summary. The flag builds up over the whole
// session, so one command that sets it is enough, whatever follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShipEditorSummary,
    ::testing::Values(SummaryCase{"B 1\nQ\n", true}, SummaryCase{"H 1\nQ\n", true},
                      SummaryCase{"N\nNew\nQ\n", true}, SummaryCase{"T\nZ-CA\nQ\n", true},
                      SummaryCase{"T\nY-CA\nQ\n", false}, SummaryCase{"C 1\nP 1\nR\nS\nQ\n", false},
                      // a failed re-type keeps what an earlier command set
                      SummaryCase{"B 1\nT\nY-CA\nQ\n", true}),
    [](const auto& info) { return testing_support::caseName(info.param.input, info.index); });

TEST(ShipEditor, RenamingKeepsTheSizeWordsRight) {
    dbmaint::tShip ship = readShip(sampleShip());
    // Only the first letter of a command line counts and the rest is dropped, so the words after N
    // must not end up as the name. The name itself is a whole line, spaces included.
    const Edited e = edit(ship, "N and the rest\nNew Name 123\nQ\n");
    EXPECT_EQ(e.transcript, kMenu + "Enter the new ship name (currently:Valiant123)\n" + kMenu);
    fixture::Ship expected = sampleShip();
    // 12 characters replace 10, so the record grows by 2 bytes and the size words have to follow
    // for the bytes to match.
    expected.name = "New Name 123";
    EXPECT_EQ(written(ship), fixture::serialize(expected));
}

TEST(ShipEditor, ALongTextAnswerIsCutAndItsRestDiscarded) {
    dbmaint::tShip ship = readShip(sampleShip());
    // The answer keeps 254 characters. The QQQ beyond them must vanish with the line; if it stayed
    // in the input, the next command would be Q and the BPV would never be set.
    edit(ship, "N\n" + std::string(254, 'a') + "QQQ\nB 5\nQ\n");
    EXPECT_EQ(ship.shipName, std::string(254, 'a'));
    EXPECT_EQ(ship.bpv, 5);
}

TEST(ShipEditor, ASuccessfulRetypeAppliesTheListLine) {
    dbmaint::tShip ship = readShip(sampleShip());
    // Column 5 is the BPV. The word FRIGATE becomes hull class 3, the FF of the hull class prompt.
    const auto list = listOf(kHeadings + listLine({{3, "Z-CAX"}, {4, "FRIGATE"}, {5, "90"}}));
    const Edited e = edit(ship, "T\nz-cax\nQ\n", list);
    EXPECT_TRUE(e.summary);
    EXPECT_EQ(e.transcript, kMenu + "Enter the new ship type (currently:F-CA)\n" +
                                "(Assuming shiplist.txt is available in this directory)\n"
                                "Attempting to assign ship type z-cax from the current shiplist\n" +
                                kMenu);
    EXPECT_EQ(ship.shipType, "z-cax");
    EXPECT_EQ(ship.hullClass, 3);
    EXPECT_EQ(ship.bpv, 90);
    // The new type is one character longer than F-CA, and both copies of Wasp.I, 6 characters
    // each, are removed from bay 0: +1 - 12. The second size word must match the first.
    EXPECT_EQ(sizeWords(ship).declared, sizeWords(readShip(sampleShip())).declared + 1 - 12);
    EXPECT_EQ(sizeWords(ship).copy, sizeWords(ship).declared);
}

TEST(ShipEditor, AFailedRetypeRestoresTheTypeAndSizes) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "T\nNo-Such-Type\nQ\n",
                          listOf(kHeadings + listLine({{3, "Z-CA"}, {4, "FRIGATE"}})));
    EXPECT_FALSE(e.summary);
    EXPECT_EQ(e.transcript,
              kMenu + "Enter the new ship type (currently:F-CA)\n" +
                  "(Assuming shiplist.txt is available in this directory)\n"
                  "Attempting to assign ship type No-Such-Type from the current shiplist\n"
                  "\n=======================================================\n"
                  "WARNING: UNABLE TO FIND SPECIFIED SHIP TYPE IN SHIPLIST\n"
                  "You will need to enter the ship system information using the edit menu\n"
                  "======================================================================\n\n"
                  "Unable to perform update, restoring previous ship type\n" +
                  kMenu);
    // The type is replaced before the list is searched, so a failed search has to put back both
    // the old name and the size words that depend on its length.
    EXPECT_EQ(written(ship), fixture::serialize(sampleShip()));
}

TEST(ShipEditor, ANonNumberRepeatsTheWholePrompt) {
    dbmaint::tShip ship = readShip(sampleShip());
    const Edited e = edit(ship, "P\nseven\n7\nQ\n");
    // The whole three-line prompt is expected again after the error, not just its first line.
    const std::string prompt =
        "Enter the new race (currently:1)\n"
        "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
        "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n";
    EXPECT_EQ(e.transcript, kMenu + prompt + "Please enter a number\n" + prompt + kMenu);
    EXPECT_EQ(ship.race, 7);
}

TEST(ShipEditor, EndOfInputStopsTheEditor) {
    // The inputs end at different kinds of question: the menu itself, a number, a line of text,
    // the middle of a systems group, and a fighter type after its two numbers.
    for (const std::string input : {"", "B", "N\n", "E\nP 1", "F\n1 2\n"}) {
        dbmaint::tShip ship = readShip(sampleShip());
        EXPECT_THROW(edit(ship, input), dbmaint::InputEnded) << input;
    }
}

// The shipyard lookup, over a small object array.
struct Shipyard {
    dbmaint::SaveDatabase db;
    Shipyard() {
        fixture::Character captain;
        // A character, not a ship, occupies slot 0, so its id 100 exists in the database but must
        // be refused by the lookup.
        captain.head.objectId = 100;
        fixture::Ship docked = sampleShip();
        docked.head.objectId = 700;
        docked.captainId = 0;
        fixture::Ship other = sampleShip();
        other.head.objectId = 900;
        for (const fixture::Bytes& bytes :
             {fixture::serialize(captain), fixture::serialize(docked), fixture::serialize(other)}) {
            db.objects.push_back(readEntry(bytes));
        }
        // The count in the header is 6 while the array holds 3 entries, so the lookup has to be
        // bounded by the array and not by this number.
        db.header.objectCount = 3 + 3;
    }
    // Runs one lookup and edit with a default session. Changes stay in db, where ship() can read
    // them afterwards.
    std::string run(const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out;
        dbmaint::Console console(in, out);
        dbmaint::editShipyardShip(db, {}, console);
        return out.str();
    }
    // The slot must hold a ship, so 1 or 2 here; slot 0 is the captain.
    dbmaint::tShip& ship(std::size_t slot) {
        return *dbmaint::recordOf<dbmaint::tShip>(db.objects[slot]);
    }
};

TEST(ShipyardLookup, EditsTheShipWithTheId) {
    Shipyard yard;
    // Ship 900 still has captain id 100 from sampleShip, so the lookup goes by id alone and does
    // not require a ship without a captain.
    EXPECT_EQ(yard.run("900\nB 1\nQ\n"),
              "ENTER THE ID OF THE SHIP YOU WISH TO EDIT\n"
              "\n === NOW EDITING SHIPYARD VESSEL ===\n" +
                  kMenu + "Enter the new BPV (currently:125)\n" + kMenu);
    EXPECT_EQ(yard.ship(2).bpv, 1);
    // The other ship has to keep its BPV, which shows that the edit reached only the ship asked
    // for.
    EXPECT_EQ(yard.ship(1).bpv, 125);
}

TEST(ShipyardLookup, AnIdThatIsNoShipIsReported) {
    // An id that belongs to a character, one that nothing has, and a negative one. The editing
    // banner is printed before the search, so it appears even when no ship is found.
    for (const std::string id : {"100", "701", "-1"}) {
        Shipyard yard;
        EXPECT_EQ(yard.run(id + "\n"),
                  "ENTER THE ID OF THE SHIP YOU WISH TO EDIT\n"
                  "\n === NOW EDITING SHIPYARD VESSEL ===\n"
                  "ERROR: unable to find shipyard vessel with id " +
                      id + "\n");
    }
}

TEST(ShipyardLookup, AnEmptyObjectArrayFindsNothing) {
    Shipyard yard;
    // Only the array is emptied; the header still counts 6 objects. The search must end at once
    // and report the id, even though 700 was a ship a moment ago.
    yard.db.objects.clear();
    EXPECT_NE(yard.run("700\n").find("ERROR: unable to find shipyard vessel with id 700\n"),
              std::string::npos);
}

}  // namespace
