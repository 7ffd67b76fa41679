/*
 * Runs the real program in report mode on database files built from fixtures and compares exit
 * status, console text and the complete report. Two databases are used, one for each kind of
 * campaign, and their fields are chosen so that between them they reach many of the report's
 * branches. A fixture is filled in, added to the database and turned into bytes by build(); the
 * bytes go to a file in a fresh directory, and the program reads that file with its answers
 * supplied as input. Fields not set here keep the fixture's defaults, which show up in the
 * expected reports as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "sds_fixture.h"
#include "test_support.h"

namespace {

using testing_support::runDbmaintExe;
using testing_support::TempDir;

fixture::Hex hexAt(std::int32_t id, std::int32_t column, std::int32_t race, std::int32_t cartel) {
    fixture::Hex h;
    h.head.objectId = id;
    h.column = column;
    // The report takes the empire from the third entry and the cartel from the fifth. The other
    // three hold numbers that are no race code, so reading the wrong entry would show in the hex
    // line.
    h.owners = {101, 102, race, 104, cartel};
    return h;
}

fixture::Political twoSides() {
    fixture::Political p;
    p.sides = 2;
    // Two sides need 2 x 2 = 4 entries, so this list has to grow with the square of the number of
    // sides.
    p.tensions = {{0, 0}, {137, 13}, {640, 64}, {0, 0}};
    return p;
}

fixture::Ship shipOf(std::int32_t id, std::int32_t captain, const char* type, const char* name) {
    fixture::Ship s;
    s.head.objectId = id;
    // Captain 0 means that nobody commands the ship: the report then lists it as a shipyard
    // vessel.
    s.captainId = captain;
    s.type = type;
    s.name = name;
    return s;
}

// Both campaign kinds' databases hold every kind of object.
fixture::Bytes multiplayerDatabase() {
    fixture::Database db;
    // Columns times rows gives the map size in the report, and the hex list below holds as many: 2
    // x 1 here.
    db.map.columns = 2;
    db.map.rows = 1;
    fixture::Hex home = hexAt(10, 0, 0, 8);
    home.base = 1;
    home.planet = 2;
    home.maxEcon = 30;
    // A hex's current economy is credited in full to its empire and to its cartel, so 24 appears
    // for both Aurelan and Zephrin cartel.
    home.curEcon = 24;
    fixture::Hex rim = hexAt(11, 1, 1, 9);
    rim.terrain = 64;
    // Above the fixture's maximum of 10, and printed as it stands: Econ 12/10.
    rim.curEcon = 12;
    db.hexes = {home, rim};
    db.political = twoSides();

    fixture::Character alice;
    alice.head.objectId = 100;
    alice.unknown2 = 4;  // with bids, a build36 object has an unknown2 above 2
    alice.name = "Alice";
    // Less the 15000 typed in, this gives the 900 in the player list, in the race total and in the
    // full entry.
    alice.lifetimePrestige = 15900;
    alice.bids = {fixture::Bid{{}, 205}};
    alice.ships = {fixture::ShipSummary{{}, 201, 125, 7, "F-CA", 0, "Valiant", 0}};
    // The presence of this block makes a captain human. Kor below has none and is reported as an
    // AI, without address and left out of the player list.
    alice.human = fixture::HumanBlock{};
    db.add(alice);

    fixture::Character kor;
    kor.head.objectId = 101;
    // Kor is stored in another layout than Alice, so a single file makes the reader handle both.
    kor.layout = fixture::Layout::Build37;
    kor.name = "Kor";
    kor.race = 1;
    kor.race3 = 1;
    kor.rank = 5;
    kor.flags = 4 | 8;
    // There is no ship 206 in this database; the bid list prints the ids without looking the ships
    // up.
    kor.bids = {fixture::Bid{{}, 205}, fixture::Bid{{}, 206}};
    kor.ships = {fixture::ShipSummary{{}, 202, 300, 16, "SB", 0, "Outpost Kel", 0}};
    db.add(kor);

    fixture::Character zed;
    zed.head.objectId = 102;
    // At 28 characters the name overruns its 19 places, and the address follows it directly in the
    // player list.
    zed.name = "Zed the Unusually Long Named";
    zed.race = 2;
    // Zed has the default lifetime of 900, so 900 - 15000 = -14100 stands in his player line. With
    // that and no missions, his race gets no line in the totals.
    zed.missions = 0;
    zed.human = fixture::HumanBlock{};
    zed.human->email = "zed@example.org";
    zed.human->ip = "192.0.2.7";
    db.add(zed);

    fixture::Ship valiant = shipOf(201, 100, "F-CA", "Valiant");
    fixture::setSystem(valiant, 9, 15, 15);   // left warp
    // The full figure comes before the current one, the reverse of the printed order: 15, 12 reads
    // "r. warp 12/15".
    fixture::setSystem(valiant, 11, 15, 12);  // right warp
    fixture::setSystem(valiant, 15, 4, 4);    // impulse
    fixture::setSystem(valiant, 19, 2, 2);    // bridge
    fixture::setSystem(valiant, 29, 12, 10);  // forward hull
    // Of this pair the report shows a single number, not a fraction.
    fixture::setSystem(valiant, 51, 14, 14);  // cloak cost
    // Each hardpoint takes two bytes, full and then current. They are summed over the hardpoints:
    // 3 + 2 of 4 + 2 gives "weapons 5/6".
    valiant.block[59] = 4;                    // two weapon hardpoints
    valiant.block[60] = 3;
    valiant.block[61] = 2;
    valiant.block[62] = 2;
    // Here the current figure comes first, unlike the systems and weapons above: 2 and 4 read
    // "shuttles 2/4".
    valiant.block[333] = 2;  // shuttles
    valiant.block[334] = 4;
    // Three numbers for each supply, the full figure first: 8, 6, 6 prints as marines 6/8, then 2,
    // 1, 1 as bombs 1/2 and the tens as parts 10/10.
    valiant.supplies = {8, 6, 6, 2, 1, 1, 10, 10, 10};
    db.add(valiant);

    fixture::Ship outpost = shipOf(202, 101, "SB", "Outpost Kel");
    outpost.race = 1;
    outpost.hullClass = 16;
    outpost.bpv = 300;
    fixture::setSystem(outpost, 33, 40, 38);  // center hull
    outpost.block[121] = 1;                   // type II drones
    outpost.block[122] = 2;                   // fast
    outpost.block[125] = 3;                   // racks
    outpost.block[127] = 12;                  // capacity
    // Above 127 on purpose: this total is read as an unsigned byte and prints as 200, against a
    // capacity of 12.
    outpost.block[131] = 200;                 // drones on board
    // The report prints these in another order, with storage last: 4, 4, 2, 4 here becomes
    // (4,2,4,4).
    outpost.block[133] = 4;                   // hardpoint 0: ready, storage, racks, rack size
    outpost.block[135] = 4;
    outpost.block[137] = 2;
    outpost.block[139] = 4;
    // The ready count of a hardpoint is read as a signed byte, so 200 prints as 200 - 256 = -56,
    // while the same value in the total above stays 200.
    outpost.block[141] = 200;  // hardpoint 1
    outpost.block[143] = 2;
    outpost.block[145] = 1;
    outpost.block[147] = 4;
    outpost.bays[0] = fixture::FighterBay{6, 6, 6, 0, "Hornet.I", "Hornet.I"};
    // The second figure is 0, so this bay is left out of the list even though its first is 3.
    outpost.bays[2] = fixture::FighterBay{3, 0, 0, 0, "Ghost", "Ghost"};
    // The first two figures are printed in stored order, 2/4. Bay 1 is not set and does not
    // appear, so a gap does not end the list.
    outpost.bays[3] = fixture::FighterBay{2, 4, 4, 0, "Wasp.II", "Wasp.II"};
    db.add(outpost);

    db.add(shipOf(205, 0, "F-CA", "For Sale"));

    fixture::Auction bid;
    bid.head.objectId = 300;
    bid.bidder = 100;
    // The bid is printed from its own fields and text, which have to agree with ship 205 above for
    // the report to read consistently.
    bid.shipId = 205;
    bid.shipText = "F-CA For Sale";
    db.add(bid);

    fixture::News news;
    news.head.objectId = 301;
    news.story = "Raiders sighted near the rim.";
    db.add(news);

    fixture::PreparedMissions missions;
    missions.head.objectId = 302;
    db.add(missions);
    // Nine objects were added. With two hexes and 3 more they make the count of 14 in the report,
    // while the console names just the nine.
    return db.build();
}

fixture::Bytes singlePlayerDatabase() {
    fixture::Database db;
    // The report prints this number as stored; here it equals the id of the last object added, the
    // news story.
    db.lastObjectId = 63;
    fixture::Campaign& c = db.campaign;
    // Empty texts bring out the replacements: "Campaign Information" for the name, "No description
    // given" and an "unspecified" map. An empty mission list is still headed, with a count of 0.
    c.name.clear();
    c.description.clear();
    c.midMap.clear();
    c.missions.clear();
    c.races = {3};
    // Starting in the middle era drops the line on when that era starts and prints its year, 2265,
    // in the starting line.
    c.startEra = 1;
    c.difficulty = 2;
    c.specialFirstMission = "Spc_01Start.scr";
    c.spCaptain = "Bob";
    c.spRace = 3;
    // Printed as it stands in the campaign line, whatever captain prestige is typed in. That it
    // equals Bob's 16200 - 15000 is not a link between the two.
    c.spPrestige = 1200;
    c.turnsPerYear = 0;  // a year that never ends
    // The turn follows the year directly, giving the date 2260.7 even with no turns in a year.
    c.currentTurn = 7;
    c.currentYear = 2260;
    db.map.columns = 1;
    db.map.rows = 1;
    // Owner 23 in the cartel's place prints as Neutral, and the hex's economy is then credited to
    // the Neutral line.
    fixture::Hex only = hexAt(10, 0, 3, 23);
    // A negative economy lowers the sums to -5 for Mauren and Neutral, yet the maximum stays 0 and
    // all ranks come out as 0.
    only.curEcon = -5;
    // An asteroid base ends in a bare comma in the contents, so the dust clouds follow it without
    // a blank.
    only.planet = 512;
    only.terrain = 16777216;
    db.hexes = {only};
    db.political = twoSides();

    fixture::Character bob;
    bob.head.objectId = 50;
    bob.layout = fixture::Layout::Build37;
    bob.name = "Bob";
    bob.race = 3;
    bob.race3 = 3;
    // There is no name for rank 8, so the entry begins "Human 50: Bob" with a single blank.
    bob.rank = 8;
    bob.lifetimePrestige = 16200;
    bob.missions = 40;
    // Three words that each bring a comma, so this line of flags ends in one.
    bob.flags = 2 | 64 | 512;
    bob.human = fixture::HumanBlock{};
    bob.human->email = "bob@example.org";
    bob.human->ip = "127.0.0.1";
    bob.ships = {fixture::ShipSummary{{}, 62, 90, 3, "F-FF", 0, "Dauntless", 0}};
    db.add(bob);

    // Has no human block, so Bobby appears among the objects but neither in the player list nor in
    // the Mauren totals.
    fixture::Character bobby;
    bobby.head.objectId = 51;
    bobby.name = "Bobby";
    bobby.race = 3;
    bobby.race3 = 3;
    bobby.flags = 4;
    db.add(bobby);

    // The name is empty but its place is kept: the line reads "60:F-FF, , bpv 125".
    db.add(shipOf(60, 0, "F-FF", ""));
    fixture::Ship dauntless = shipOf(62, 50, "F-FF", "Dauntless");
    dauntless.race = 3;
    dauntless.hullClass = 3;
    dauntless.bpv = 90;
    // The only system set, and nothing follows it, so the details of this ship end without a
    // comma.
    fixture::setSystem(dauntless, 13, 6, 6);  // center warp
    db.add(dauntless);

    fixture::News news;
    news.head.objectId = 63;
    news.story = "Bob takes command.";
    db.add(news);
    return db.build();
}

// The console of a report run with the captain prestige typed in.
std::string consoleTranscript(const std::string& objectsSpecified) {
    return "Do you wish to clean the file, edit the file or generate a report (pick one: C, E, "
           "or R)?\n"
           "finished reading prelim data\n"
           "finished reading campaign data\n"
           "finished reading initial map data\n"
           "finished reading map data\n"
           "finished reading political data\n" +
           objectsSpecified +
           " objects specified\n"
           "Getting objects:\n"
           "finished with input file\n"
           "now generating report\n"
           "\n"
           "\n"
           "Please enter the prestige needed to reach the rank of Captain,\n"
           "   (from your Score.gf file, about 11 lines down) E.g. 15000\n"
           "Otherwise, the empire prestige totals will be inflated by this\n"
           "   amount per pilot for that race.\n"
           ">>> \n"
           "\n"
           "== finished with sMiscObject array == \n"
           "== finished with tPoliticalObject ==\n"
           "== finished with MapHexPtr array ==\n"
           "== finished tMapObject ==\n"
           "== finished tCampaignObject ==\n"
           "== finished tPrelimData ==\n"
           "Exiting program\n";
}

// The political record both databases share: two sides of the eighteen,
// the other entries printed as "-". Kept as a text file of its own.
const std::string kMatrix =
    fixture::readText(std::string(DBMAINT_EXPECTED_DIR) + "/two_side_matrix.txt");

// kMatrix has to stay above this string: objects at this level are initialized from top to bottom,
// and joining a string not yet constructed would be undefined. The figures follow from
// multiplayerDatabase() and a captain prestige of 15000, so a change to either belongs here too.
const std::string kMultiplayerReport =
    "save version:SD37\n"
    "Object count: 14, last object id 1000\n"
    "\n"
    "Test Campaign\n"
    "=============\n"
    "A campaign for tests\n"
    "\n"
    "Difficulty level: medium\n"
    "Starts in early era, year 2260 with map: early.mvm\n"
    "Mid era starts in year 2265, late era starts in year 2272\n"
    "Current date is 2262.1\n"
    "\n"
    "Mission list (1)\n"
    "==================\n"
    "Met_10Patrol.scr\n"
    "No special campaign missions\n"
    "\n"
    "Playable races:Aurelan,Drevak,Zephrin cartel,\n"
    "\n"
    "Accounts created: 3, of maximum 100\n"
    "Currently online: 1, of maximum 50\n"
    "\n"
    "Running server version 1.0.0.1\n"
    "\n"
    "Expecting client version 1.0.0.2\n"
    "\n"
    "   Current year: 2262\n"
    "\n"
    "\n"
    "Player List\n"
    "===========\n"
    "    100 (Aur) Alice              player@example.org              10.0.0.1        PP:    900, "
    "missions:   12\n"
    "    102 (Set) Zed the Unusually Long Namedzed@example.org                 192.0.2.7       PP: "
    "-14100, missions:    0\n"
    "\n"
    "\n"
    "Race, Pilots, Total Prestige, and Total Missions Flown\n"
    "======================================================\n"
    "     Aurelan:  1         900    12\n"
    "\n"
    "Map Hexes\n"
    "=========\n"
    "(Economic summaries appear after all the map hexes)\n"
    "\n"
    "Map size 2 hexes: 2 columns by 1 rows\n"
    "Map variable(s) of unknown purpose (unknown1): 42\n"
    "\n"
    "Aurelan hex (0,0) DV 15/20,  cartel: Zephrin cartel, DV 5/10\n"
    "   Econ 24/30, contents: starbase, homeworld, empty space, \n"
    "Drevak hex (1,0) DV 15/20,  cartel: Hollen cartel, DV 5/10\n"
    "   Econ 12/10, contents: no base, no planet, asteroid, \n"
    "\n"
    "Empire Economies\n"
    "================\n"
    "             Aurelan:       24\n"
    "              Drevak:       12\n"
    "             Sethari:        0\n"
    "              Mauren:        0\n"
    "            Pelluvan:        0\n"
    "                Vask:        0\n"
    "                 OKR:        0\n"
    "             Brennic:        0\n"
    "             Neutral:        0\n"
    "      Zephrin cartel:       24\n"
    "       Hollen cartel:       12\n"
    "       Vantor cartel:        0\n"
    "    QuillMark cartel:        0\n"
    "   MurkHounds cartel:        0\n"
    "      Lattice cartel:        0\n"
    "    Stormwell cartel:        0\n"
    "      Rhodane cartel:        0\n"
    "\n"
    "Max econ (for rank comparison): 24\n"
    "Ave econ (for shipyard costs):  4\n"
    "\n"
    "Economic Ranks (0-5)\n"
    "====================\n"
    "Aurelan: 5\n"
    "Drevak: 3.5\n"
    "Sethari: 0\n"
    "Mauren: 0\n"
    "Pelluvan: 0\n"
    "Vask: 0\n"
    "OKR: 0\n"
    "Brennic: 1\n"
    "Zephrin cartel: 4\n"
    "Hollen cartel: 1.5\n"
    "Vantor cartel: 0\n"
    "QuillMark cartel: 0\n"
    "MurkHounds cartel: 0\n"
    "Lattice cartel: 0\n"
    "Stormwell cartel: 0\n"
    "Rhodane cartel: 0\n"
    "Neutral: 0\n" +
    kMatrix +
    "\n"
    "Human/AI Characters, ships, etc\n"
    "===============================\n"
    "Human 100: Captain Alice (Aurelan) in hex (1,0), glicko 1500, prestige 200, lifetime 900, "
    "missions 12, bids in on 1 ships(205,), email player@example.org, IP 10.0.0.1, homeworld "
    "(1,2)\n"
    "   ship 201 F-CA Valiant, class heavy cruiser, bpv 125\n"
    "Medals: 3, Flags: logged on,\n"
    "\n"
    "AI 101: RearAdmiral Kor (Drevak) in hex (1,0), glicko 1500, prestige 200, lifetime -14100, "
    "missions 12, bids in on 2 ships(205,206,), homeworld (0,0)\n"
    "   ship 202 SB Outpost Kel, class starbase, bpv 300\n"
    "Medals: 3, Flags: AI,Base AI,\n"
    "\n"
    "Human 102: Captain Zed the Unusually Long Named (Sethari) in hex (1,0), glicko 1500, prestige "
    "200, lifetime -14100, missions 0, bids in on 0 ships, email zed@example.org, IP 192.0.2.7, "
    "homeworld (1,2)\n"
    "Medals: 3, Flags: logged on,\n"
    "\n"
    "Ship 201:F-CA, Valiant, bpv 125, class heavy cruiser, race Aurelan, captained by 100,\n"
    "     r. warp 12/15, l. warp 15/15, impulse 4/4, bridge 2/2, f. hull 10/12, cloak cost 14, "
    "weapons 5/6, shuttles 2/4, marines 6/8, bombs 1/2,\n"
    "     parts 10/10\n"
    "\n"
    "Ship 202:SB, Outpost Kel, bpv 300, class starbase, race Drevak, captained by 101,\n"
    "     c. hull 38/40,\n"
    "     II-fast drones 200/12 in 3 rack(s) on 2 hardpoint(s), hdpt stats (#ready drones, racks, "
    "rack size, storage): (4,2,4,4) (-56,1,4,2) ,\n"
    "     ftr bays: 6/6 Hornet.I, 2/4 Wasp.II,\n"
    "\n"
    "Shipyard vessel 205:F-CA, For Sale, bpv 125, class heavy cruiser, race Aurelan\n"
    "\n"
    "Shipyard bid by 100: turn 20, closing 30 amount 400 on ship 205 F-CA For Sale bpv 125\n"
    "\n"
    "News story: Raiders sighted near the rim.\n"
    "\n"
    "Prepared Missions List \n"
    "\n"
    "\n"
    "\n";

// Belongs to singlePlayerDatabase() with 15000 typed in. The test without a captain prestige
// derives its expected text from this one by replacing four passages, so rewording those breaks
// that test as well.
const std::string kSinglePlayerReport =
    "save version:SD37\n"
    "Object count: 9, last object id 63\n"
    "\n"
    "Campaign Information\n"
    "====================\n"
    "No description given\n"
    "\n"
    "Difficulty level: hard\n"
    "Start in middle era, year 2265 with map: unspecified\n"
    "Late era starts in year 2272\n"
    "Current date is 2260.7\n"
    "\n"
    "Mission list (0)\n"
    "==================\n"
    "Special campaign missions begin with Spc_01Start.scr starting at prestige 5000\n"
    "\n"
    "Playable races:Mauren,\n"
    "\n"
    "Accounts created: 3, of maximum 100\n"
    "Currently online: 1, of maximum 50\n"
    "\n"
    "Running server version 1.0.0.1\n"
    "\n"
    "Expecting client version 1.0.0.2\n"
    "\n"
    "Single player campaign: captain Bob, Mauren, prestige 1200\n"
    "   Current year: 2260\n"
    "\n"
    "\n"
    "Player List\n"
    "===========\n"
    "     50 (Mau) Bob                bob@example.org                 127.0.0.1       PP:   1200, "
    "missions:   40\n"
    "\n"
    "\n"
    "Race, Pilots, Total Prestige, and Total Missions Flown\n"
    "======================================================\n"
    "      Mauren:  1        1200    40\n"
    "\n"
    "Map Hexes\n"
    "=========\n"
    "(Economic summaries appear after all the map hexes)\n"
    "\n"
    "Map size 1 hexes: 1 columns by 1 rows\n"
    "Map variable(s) of unknown purpose (unknown1): 42\n"
    "\n"
    "Mauren hex (0,0) DV 15/20,  cartel: Neutral, DV 5/10\n"
    "   Econ -5/10, contents: no base, asteroid base,dust clouds, \n"
    "\n"
    "Empire Economies\n"
    "================\n"
    "             Aurelan:        0\n"
    "              Drevak:        0\n"
    "             Sethari:        0\n"
    "              Mauren:       -5\n"
    "            Pelluvan:        0\n"
    "                Vask:        0\n"
    "                 OKR:        0\n"
    "             Brennic:        0\n"
    "             Neutral:       -5\n"
    "      Zephrin cartel:        0\n"
    "       Hollen cartel:        0\n"
    "       Vantor cartel:        0\n"
    "    QuillMark cartel:        0\n"
    "   MurkHounds cartel:        0\n"
    "      Lattice cartel:        0\n"
    "    Stormwell cartel:        0\n"
    "      Rhodane cartel:        0\n"
    "\n"
    "Max econ (for rank comparison): 0\n"
    "Ave econ (for shipyard costs):  0\n"
    "\n"
    "Economic Ranks (0-5)\n"
    "====================\n"
    "Aurelan: 0\n"
    "Drevak: 0\n"
    "Sethari: 0\n"
    "Mauren: 0\n"
    "Pelluvan: 0\n"
    "Vask: 0\n"
    "OKR: 0\n"
    "Brennic: 0\n"
    "Zephrin cartel: 0\n"
    "Hollen cartel: 0\n"
    "Vantor cartel: 0\n"
    "QuillMark cartel: 0\n"
    "MurkHounds cartel: 0\n"
    "Lattice cartel: 0\n"
    "Stormwell cartel: 0\n"
    "Rhodane cartel: 0\n"
    "Neutral: 0\n" +
    kMatrix +
    "\n"
    "Human/AI Characters, ships, etc\n"
    "===============================\n"
    "Human 50: Bob (Mauren) in hex (1,0), glicko 1500, prestige 200, lifetime 1200, missions 40, "
    "bids in on 0 ships, email bob@example.org, IP 127.0.0.1, homeworld (1,2)\n"
    "   ship 62 F-FF Dauntless, class frigate, bpv 90\n"
    "Medals: 3, Flags: logged on,playing as host,unresolved damage,\n"
    "\n"
    "AI 51: Captain Bobby (Mauren) in hex (1,0), glicko 1500, prestige 200, lifetime -14100, "
    "missions 12, bids in on 0 ships, homeworld (0,0)\n"
    "Medals: 3, Flags: AI,\n"
    "\n"
    "Shipyard vessel 60:F-FF, , bpv 125, class heavy cruiser, race Aurelan\n"
    "\n"
    "Ship 62:F-FF, Dauntless, bpv 90, class frigate, race Mauren, captained by 50,\n"
    "     c. warp 6/6\n"
    "\n"
    "News story: Bob takes command.\n"
    "\n"
    "\n"
    "\n";

struct ReportRun {
    // Neither of the exit codes expected here, 0 and 1, so a result never filled in cannot pass
    // for a finished run.
    int status = -1;
    std::string console;
    std::string report;
};

// The default input answers both questions in the order they are asked: R picks the report, then
// comes the prestige.
ReportRun runReportMode(const fixture::Bytes& database, const std::string& input = "R\n15000\n") {
    // A new directory for each run, so a report found there can only come from this run.
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt"}, input);
    // The report is text: CR LF line ends on Windows.
    return {result.status, result.console,
            testing_support::readNativeTextFile(dir.file("rep.txt"))};
}

TEST(ReportProgram, MultiplayerDatabase) {
    const ReportRun run = runReportMode(multiplayerDatabase());
    EXPECT_EQ(run.status, 0);
    // Nine is the number of objects added to the database, without the hexes.
    EXPECT_EQ(run.console, consoleTranscript("9"));
    EXPECT_EQ(run.report, kMultiplayerReport);
}

TEST(ReportProgram, SinglePlayerDatabase) {
    const ReportRun run = runReportMode(singlePlayerDatabase());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, consoleTranscript("5"));
    EXPECT_EQ(run.report, kSinglePlayerReport);
}

// The text with each of the (old, new) pairs replaced once.
std::string replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& changes) {
    // The changes are applied in turn to the text already changed, each to the first match from
    // the start. A pattern therefore needs enough context to hit the right place.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        // Gives up at once and names the missing passage, so the comparison fails with a readable
        // reason.
        if (at == std::string::npos) return "(no " + from + ")";
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(ReportProgram, EndOfInputAtThePrestigePromptWritesNoReport) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), singlePlayerDatabase());
    // The input answers the first question and then ends, so the program stops while waiting for
    // the prestige.
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt"}, "R\n");
    EXPECT_EQ(result.status, 1) << result.console;
    EXPECT_FALSE(std::filesystem::exists(dir.file("rep.txt")));
    // The one entry left is in.sds itself, so the run left no partly written report under another
    // name either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST(ReportProgram, WithoutACaptainPrestigeTheReportShowsRawLifetimes) {
    // With nothing taken off, Bob shows 16200 and Bobby 900. The patterns carry their surroundings
    // so that "prestige 1200" in the campaign line stays, and the wider number takes up one blank
    // to keep the columns aligned.
    const std::string withoutCaptainPrestige = replaced(
        kSinglePlayerReport, {{"PP:   1200", "PP:  16200"},
                              {"Mauren:  1        1200    40", "Mauren:  1       16200    40"},
                              {"lifetime 1200,", "lifetime 16200,"},
                              {"lifetime -14100,", "lifetime 900,"}});
    // A word in place of a number has to give the same report as an explicit 0, and the same
    // console text and status.
    for (const std::string input : {"R\nnone\n", "R\n0\n"}) {
        const ReportRun run = runReportMode(singlePlayerDatabase(), input);
        EXPECT_EQ(run.status, 0) << input;
        EXPECT_EQ(run.console, consoleTranscript("5")) << input;
        EXPECT_EQ(run.report, withoutCaptainPrestige) << input;
    }
}

}  // namespace
