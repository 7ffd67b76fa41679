/*
 * Runs the dbmaint executable on scripted console input and compares the database it writes with
 * one assembled from test fixtures. Campaign supplies the starting state; each test writes its
 * build() to in.sds in a temporary directory, passes the answers to runDbmaintExe, then checks the
 * exit status, the console text and out.sds. The retypeAs helpers apply by hand what a ship list
 * line should do, so an expected Campaign can be adjusted field by field and built into the exact
 * bytes. Answers meet prompts purely by order, so a script and its expected edits have to change
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sds_fixture.h"
#include "ship_edit_fixtures.h"
#include "test_support.h"

namespace {

using namespace ship_edit_test;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// The campaign is single-player, captained by Bob, and in its mid era
// (turn 100 at 12 turns a year is year 8; the mid era starts in year 5).
struct Campaign {
    fixture::Character bob;
    fixture::Ship flagship, escort, docked;
    fixture::Database db;

    Campaign() {
        db.campaign.spCaptain = "Bob";
        db.campaign.spRace = 1;
        db.campaign.currentTurn = 100;

        // Object id 100 ties the objects together: both of his ships carry it as captainId, and
        // his summaries name those ships by their ids, 700 and 701. Keep both sides in step when
        // adding a ship.
        bob.head.objectId = 100;
        bob.name = "Bob";
        bob.race = bob.race3 = 1;
        bob.human = fixture::HumanBlock{};
        fixture::ShipSummary first;
        first.shipId = 700;
        first.type = "F-CA";
        first.name = "Valiant";
        fixture::ShipSummary second = first;
        second.shipId = 701;
        second.name = "Swift";
        bob.ships = {first, second};

        flagship.head.objectId = 700;
        flagship.captainId = 100;
        flagship.race = 1;
        flagship.name = "Valiant";
        fixture::setSystem(flagship, at::forwardHull, 10, 4);
        // A full bay of 4 out of 4. It gives the Z-CA re-type something to clear and leaves the
        // escort, copied from this ship below, with a bay that restocking has no need to fill.
        flagship.bays[0] = {4, 4, 4, 0, "Old.Fighter", "Old.Fighter"};

        escort = flagship;
        escort.head.objectId = 701;
        escort.name = "Swift";

        // Captain id 0 marks a ship that belongs to no character. It has no summary in Bob's list
        // and is reached by its id, 900, through the shipyard command.
        docked.head.objectId = 900;
        docked.captainId = 0;
        docked.race = 2;
        docked.type = "R-FF";
        docked.name = "";
    }

    fixture::Bytes build() const {
        // Objects are added to a copy, so build() can be const and a second call does not append
        // them twice. The order of the add calls is the order of the objects in the file.
        fixture::Database copy = db;
        copy.add(bob).add(flagship).add(escort).add(docked);
        return copy.build();
    }
};

// Sets the total and the undamaged byte of one system to the same value, which describes a system
// without damage.
void setBoth(fixture::Ship& s, std::size_t offset, std::uint8_t value) {
    fixture::setSystem(s, offset, value, value);
}

// The systems that the example list gives both ship types, in list order:
// armour, forward, center and aft hull, cargo, barracks, repair, warp, center
// warp, impulse, aux power, batteries, bridge, labs, transporters, tractors,
// sensor, scanner, damage control, excess damage.
void setListedSystems(fixture::Ship& s, const std::array<std::uint8_t, 20>& v) {
    // Entry i receives v[i], so this array has to keep the order and the length, 20, of the value
    // lists passed in.
    const std::size_t offsets[] = {at::armour,
                                   at::forwardHull,
                                   at::centerHull,
                                   at::aftHull,
                                   at::cargo,
                                   at::barracks,
                                   at::repair,
                                   at::rightWarp,
                                   at::centerWarp,
                                   at::impulse,
                                   at::auxPower,
                                   at::batteries,
                                   at::bridge,
                                   at::labs,
                                   at::transporters,
                                   at::tractors,
                                   at::sensor,
                                   at::scanner,
                                   at::damageControlBoxes,
                                   at::excessDamage};
    for (std::size_t i = 0; i < v.size(); ++i) setBoth(s, offsets[i], v[i]);
    // One warp figure serves both engines: v[7] = 15 gives 15 right and 15 left.
    setBoth(s, at::leftWarp, v[7]);
    setBoth(s, at::damageControlGroup, v[18]);
    // Spare parts are derived from the damage control figure v[18]: a rating of 4 gives a maximum
    // of 20 and 8 on board, a rating of 3 gives 15 and 6.
    s.supplies[supply::sparesMax] = static_cast<std::uint8_t>(5 * v[18]);
    s.supplies[supply::sparesCount] = s.supplies[supply::sparesLoaded] =
        static_cast<std::uint8_t>(2 * v[18]);
}

// What the example list's Z-CA line makes of a ship, in the mid era.
void retypeAsHeavyCruiser(fixture::Ship& s) {
    s.type = "Z-CA";
    s.hullClass = 7;
    s.bpv = s.epv = 125;
    s.supplies[supply::marinesCount] = s.supplies[supply::marinesLoaded] = 8;
    s.supplies[supply::marinesMax] = 10;
    setBoth(s, at::cloakCost, 0);
    setBoth(s, at::weapon(0), 4);
    setBoth(s, at::weapon(1), 2);
    setBoth(s, at::weapon(2), 1);
    setBoth(s, at::weapon(4), 2);
    s.block[at::droneSpeed] = 1;
    s.block[at::droneCode] = 2;
    s.block[at::droneRacks] = 3;
    // 28 drones in all. The two rack entries below must agree with it: their +2 bytes hold 16 and
    // 12, and their +4 bytes hold 2 and 1, which add up to the 3 in droneRacks.
    s.block[at::dronesMax] = s.block[at::dronesCurrent] = 2 * 8 + 1 * 12;
    s.block[at::droneEntry(1) + 2] = 16;
    s.block[at::droneEntry(1) + 4] = 2;
    s.block[at::droneEntry(1) + 6] = 4;
    s.block[at::droneEntry(2) + 2] = 12;
    s.block[at::droneEntry(2) + 4] = 1;
    s.block[at::droneEntry(2) + 6] = 6;
    setBoth(s, at::probes, 2);
    s.supplies[supply::tBombsCount] = s.supplies[supply::tBombsLoaded] = 1;
    s.supplies[supply::tBombsMax] = 2;
    setBoth(s, at::shuttleBoxes, 4);
    s.block[at::shuttlesCount] = s.block[at::shuttlesLoaded] = 2;
    s.block[at::shuttlesMax] = 4;
    // The line brings no fighters, so bays filled under the old type must end up empty, with both
    // copies of the type name cleared. The fourth field of a bay is left as it was.
    for (fixture::FighterBay& bay : s.bays) {
        bay.current = bay.max = bay.maxCopy = 0;
        bay.type = bay.typeCopy = "";
    }
    setListedSystems(s, {0, 12, 6, 8, 2, 1, 4, 15, 0, 4, 4, 3, 2, 4, 5, 2, 6, 6, 4, 10});
}

// What the example list's Q-CVL line makes of a ship, in the mid era.
void retypeAsCarrier(fixture::Ship& s) {
    s.type = "Q-CVL";
    s.hullClass = 10;
    s.bpv = s.epv = 160;
    s.supplies[supply::marinesCount] = s.supplies[supply::marinesLoaded] = 6;
    s.supplies[supply::marinesMax] = 6;
    setBoth(s, at::weapon(0), 2);
    s.block[at::droneSpeed] = 1;
    s.block[at::droneCode] = 2;
    setBoth(s, at::probes, 1);
    setBoth(s, at::shuttleBoxes, 2);
    s.block[at::shuttlesCount] = s.block[at::shuttlesLoaded] = s.block[at::shuttlesMax] = 2;
    s.bays[0] = {6, 6, 6, 0, "Wasp.II", "Wasp.II"};
    s.bays[1] = {4, 4, 4, 0, "Wasp.II", "Wasp.II"};
    setListedSystems(s, {2, 8, 4, 6, 4, 0, 2, 12, 0, 3, 2, 2, 2, 2, 3, 1, 5, 5, 3, 8});
}

void copyExampleShipList(const TempDir& dir) {
    // The program looks for the list under this fixed name in its own directory, so the copy must
    // keep it.
    std::filesystem::copy_file(std::string(DBMAINT_EXAMPLES_DIR) + "/shiplist.txt",
                               dir.file("shiplist.txt"));
}

TEST(ShipEditProgram, RetypesEditsAndWritesTheExpectedDatabase) {
    const Campaign start;
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), start.build());
    copyExampleShipList(dir);

    // Every line answers one prompt or picks one menu entry. An extra or missing prompt in the
    // program shifts all later answers, so a failure here may start well before the edit that
    // looks wrong.
    const std::string input =
        "E\n"
        "P\nBob\nR\n3\n4 5\nS\nY\n"    // Bob becomes a Mauren with a new homeworld
        "T\nz-ca\nN\nEnterprise\nQ\n"  // ship 1: re-typed and renamed
        "B 200\nS\nQ\n"                // ship 2: a new BPV, restocked
        "S\n900\nT\nQ-CVL\nR\nQ\n"     // the shipyard vessel: re-typed
        "Q\n";
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, input);
    ASSERT_EQ(result.status, 0) << result.console;

    Campaign expected;
    // The new race has to arrive in several places: the campaign header, two race fields of the
    // character, and both of his ships. The docked ship keeps race 2.
    expected.db.campaign.spRace = 3;
    fixture::Character& bob = expected.bob;
    bob.race = bob.race3 = 3;
    bob.human->homeworldColumn = 4;
    bob.human->homeworldRow = 5;
    bob.ships[0].type = "z-ca";  // the summary follows the ship
    bob.ships[0].name = "Enterprise";
    bob.ships[0].bpv = 125;
    bob.ships[1].bpv = 200;

    expected.flagship.race = 3;
    retypeAsHeavyCruiser(expected.flagship);
    // Replaces the Z-CA set by the helper: the list lookup ignores case, but the ship stores what
    // was entered.
    expected.flagship.type = "z-ca";  // the type as typed
    expected.flagship.name = "Enterprise";

    expected.escort.race = 3;
    expected.escort.bpv = 200;
    expected.escort.block[at::droneSpeed] = 1;  // restocked in the mid era
    expected.escort.bays[0].current = 4;

    retypeAsCarrier(expected.docked);
    // The R after the re-type copies each total onto its undamaged byte. Systems are pairs of
    // bytes, hence the step of 2, and the range runs from left warp up to hardpoint 24.
    for (std::size_t offset = at::leftWarp; offset < at::weapon(25); offset += 2) {
        expected.docked.block[offset + 1] = expected.docked.block[offset];
    }

    // Comparing whole files also catches a byte changed anywhere outside the edits.
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), expected.build());
    EXPECT_NE(
        result.console.find("Attempting to assign ship type Q-CVL from the current shiplist\n"),
        std::string::npos);
}

TEST(ShipEditProgram, AShipListThatIsADirectoryCannotBeOpened) {
    const Campaign start;
    const fixture::Bytes original = start.build();
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), original);
    // A directory makes the name exist without being a readable list, so checking for existence
    // alone would not be enough.
    std::filesystem::create_directory(dir.file("shiplist.txt"));

    const auto result =
        runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, "E\nS\n900\nT\nZ-CA\nQ\nQ\n");
    ASSERT_EQ(result.status, 0) << result.console;
    // The line about attempting to assign the type is absent here: that message appears only once
    // the list has been opened.
    EXPECT_NE(result.console.find(
                  "Enter the new ship type (currently:R-FF)\n"
                  "(Assuming shiplist.txt is available in this directory)\n"
                  "\n================================\n"
                  "WARNING: UNABLE TO OPEN SHIPLIST\n"
                  "You will need to enter the ship system information using the "
                  "edit menu\n"
                  "======================================================================\n"
                  "\n"
                  "Unable to perform update, restoring previous ship type\n"),
              std::string::npos)
        << result.console;
    // The failed re-type must leave no trace, although the run ends normally and still writes its
    // output.
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), original);
}

TEST(ShipEditProgram, EndOfInputInsideTheShipEditorWritesNothing) {
    const Campaign start;
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), start.build());
    // An output file with known content is put in place first, so the last check can tell an
    // untouched file from one that was truncated or rewritten.
    fixture::writeFile(dir.file("out.sds"), {1, 2, 3});
    // The script stops right after B, so the BPV prompt is the one left without an answer.
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, "E\nS\n900\nB\n");
    EXPECT_EQ(result.status, 1) << result.console;
    EXPECT_TRUE(
        result.console.ends_with("Enter the new BPV (currently:125)\n"
                                 "Input ended before an answer was given; nothing was written\n"))
        << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), (fixture::Bytes{1, 2, 3}));
}

}  // namespace
