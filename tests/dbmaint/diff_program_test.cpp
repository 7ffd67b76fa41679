// dbmaint --diff: whole runs of the real executable on databases that differ
// in one thing each, on the shipped examples against their clean and their
// edits, and on files that cannot be opened or read. No run writes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

using testing_support::runDbmaintExe;
using testing_support::TempDir;

// The result of one comparison as the tests check it. The -1 is none of the statuses they expect:
// 0 for no differences, 1 for differences, 2 for a command line or file that cannot be used, 3 for
// a database that could be read in part.
struct Diffed {
    int status = -1;
    std::string console;
};

// Runs dbmaint --diff old.sds new.sds and makes sure the folder is the same
// afterwards.
Diffed diff(const fixture::Bytes& before, const fixture::Bytes& after) {
    TempDir dir;
    fixture::writeFile(dir.file("old.sds"), before);
    fixture::writeFile(dir.file("new.sds"), after);
    // The listing has to be taken after both databases are written and before the run; taken
    // earlier, the inputs themselves would count as changes.
    const auto files = testing_support::contentsOf(dir.path());
    // Input is on offer although a comparison needs none. If the run went on to ask for a command,
    // it would get the C that writtenBy uses for a clean, and a file name to go with it, and a
    // written file would then show in the folder check.
    const auto result = runDbmaintExe(dir, {"--diff", "old.sds", "new.sds"}, "C\nout.sds\n");
    EXPECT_EQ(testing_support::contentsOf(dir.path()), files) << "the diff wrote something";
    return {result.status, result.console};
}

// The transcript of a comparison that found differences: the summary, the
// details, and the summary again.
std::string transcript(const std::string& summary, const std::string& details) {
    return "Comparing old.sds with new.sds\n\nSummary:\n" + summary + details + "\nSummary:\n" +
           summary;
}

// A small database with one object of every kind, its parts at hand.
struct Parts {
    fixture::Database db;
    fixture::Character alice;
    fixture::Character kor;
    fixture::Ship valiant;
    fixture::Ship yard;
    fixture::Auction auction;
    fixture::News news;
    fixture::PreparedMissions missions;
    // Leaving an object out also lowers the header's object count, so a case that clears one of
    // these flags without adding another object expects a header line too.
    bool keepKor = true;
    bool keepNews = true;
    bool newsLast = false;              // the news story after the prepared missions
    // These are finished bytes, so an object's fields must be set before it is serialized into the
    // list. A later change to the typed object would not reach the database.
    std::vector<fixture::Bytes> extra;  // objects after the others

    // The ids are distinct, and the cases refer to them by number. The 2 by 2 grid is stored row
    // by row: hexes[1] is hex (1,0), hexes[2] is (0,1) and hexes[3] is (1,1).
    Parts() {
        db.hexes = fixture::gridOfHexes(2, 2);
        alice.head.objectId = 100;
        alice.name = "Alice";
        // CaptainContactShipsAndBids writes through this optional block, so it has to be set. Kor
        // is given none, and the removal case expects him to be listed as AI.
        alice.human = fixture::HumanBlock{};
        kor.head.objectId = 101;
        kor.name = "Kor";
        kor.race = 1;
        valiant.head.objectId = 200;
        valiant.captainId = 100;
        yard.head.objectId = 201;
        yard.name = "For Sale";
        // The summary is taken here, after the ship's id and captain are set. A case that later
        // changes valiant leaves Alice's list as it was, which is why ShipFields expects
        // differences in the ship alone.
        alice.ships = {fixture::summaryOf(valiant)};
        auction.head.objectId = 300;
        auction.shipId = 201;
        auction.bidder = 100;
        news.head.objectId = 400;
        missions.head.objectId = 500;
    }

    // The order of the add calls is the order of the objects in the file, and the comparison
    // reports moves within it, so reordering these lines alters what both sides contain.
    fixture::Bytes build() const {
        // Objects are added to a copy, so build() can be called again on the same Parts without
        // collecting them twice.
        fixture::Database whole = db;
        whole.add(alice);
        if (keepKor) whole.add(kor);
        whole.add(valiant).add(yard).add(auction);
        if (keepNews && !newsLast) whole.add(news);
        // The prepared missions stand between the two places the news story can take. Setting
        // newsLast swaps these two neighbours and changes neither the object count nor any
        // record's content.
        whole.add(missions);
        if (keepNews && newsLast) whole.add(news);
        for (const fixture::Bytes& object : extra) whole.objects.push_back(object);
        return whole.build();
    }
};

// The size a record is framed with: every byte after its two size words.
template <typename Record>
std::int64_t framedSize(const Record& record) {
    return static_cast<std::int64_t>(fixture::serialize(record).size()) - 8;
}

// Where the campaign record's second unnamed word begins, from the record's
// first byte.
std::size_t unnamedWord2Offset() {
    fixture::Campaign changed;
    // Adding 1 changes the word's low byte, which is stored first, so the mismatch falls on the
    // word's beginning.
    changed.unnamedWord2 = fixture::Campaign{}.unnamedWord2 + 1;
    const fixture::Bytes before = fixture::serialize(fixture::Campaign{});
    const fixture::Bytes after = fixture::serialize(changed);
    return static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin());
}

// Where a hex record first differs once changed so, from its first byte.
std::size_t firstDifferenceOf(const std::function<void(fixture::Hex&)>& change) {
    fixture::Hex changed;
    change(changed);
    const fixture::Bytes before = fixture::serialize(fixture::Hex{});
    const fixture::Bytes after = fixture::serialize(changed);
    return static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin());
}

// A record's size words as the diff shows them: declared size, then copy.
std::string sizeWords(std::int64_t declared, std::int64_t copy) {
    return std::to_string(declared) + '/' + std::to_string(copy);
}

// One row of the table below: an edit to a fresh Parts and the exact text expected for it. A row
// that adds an edit must add its line to details and raise both the section's number and the total
// in summary.
struct OneChange {
    // This becomes part of the test's name, so GoogleTest wants it unique in the table and made of
    // letters and digits.
    const char* name;
    std::function<void(Parts&)> change;
    std::string summary;
    std::string details;
};

class OneDifference : public ::testing::TestWithParam<OneChange> {};

// Both sides start from the same default Parts, so whatever the run reports comes from the row's
// change. The whole console is compared, which makes an unexpected extra line fail the test as
// surely as a missing one.
TEST_P(OneDifference, IsShownWithTheExactLines) {
    const Parts before;
    Parts after;
    GetParam().change(after);
    const Diffed run = diff(before.build(), after.build());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, transcript(GetParam().summary, GetParam().details));
}

// The table is built on the first call and kept. Some expected texts are computed at that point by
// serializing fixture records, so they follow the fixtures when a record's layout or default text
// changes.
const std::vector<OneChange>& oneChanges() {
    static const std::vector<OneChange> cases{
        {"HeaderLastObjectId", [](Parts& p) { p.db.lastObjectId = 1007; },
         "  header: 1\n1 difference.\n", "\nHeader:\n  last object id: 1000 -> 1007\n"},
        {"HeaderVersion",
         [](Parts& p) {
             p.db.saveVersion = {'S', 'D', '3', '8'};
         },
         "  header: 1\n1 difference.\n", "\nHeader:\n  version: \"SD37\" -> \"SD38\"\n"},
        {"CampaignTextsAndNumbers",
         [](Parts& p) {
             // The line break and the quotes are there to show the escaping: they come out as \x0A
             // and \x22, so a name stays on one console line and its end stays recognizable.
             p.db.campaign.name = "Rim\nWars \"II\"";
             p.db.campaign.currentTurn = 26;
             p.db.campaign.maxAccounts = 120;
         },
         "  campaign settings: 3\n3 differences.\n",
         "\nCampaign settings:\n"
         "  name: \"Test Campaign\" -> \"Rim\\x0AWars \\x22II\\x22\"\n"
         "  current turn: 25 -> 26\n"
         "  maximum accounts: 100 -> 120\n"},
        // A coded setting shows by its name, and a plain word as the bytes
        // that differ: offsets from the record's first byte.
        {"CampaignCodesAndPlainWords",
         [](Parts& p) {
             p.db.campaign.difficulty = 2;
             p.db.campaign.spRace = 1;
             // A step of 1 changes a single byte here, so one offset is expected. The other two
             // edits of this case do not change the record's length and leave that offset where
             // the helper finds it.
             p.db.campaign.unnamedWord2 += 1;
         },
         "  campaign settings: 3\n3 differences.\n",
         "\nCampaign settings:\n"
         "  difficulty: medium (1) -> hard (2)\n"
         "  single-player captain race: Aurelan (0) -> Drevak (1)\n"
         "  unparsed bytes differ at offsets " +
             std::to_string(unnamedWord2Offset()) + "\n"},
        {"CampaignLists",
         [](Parts& p) {
             // Replacing the one entry of a list counts as two differences, one added and one
             // removed. The races below work the same way: 0 and 8 stay, 5 is new and 1 is gone,
             // which makes four in all.
             p.db.campaign.missions = {"Met_30Escort.scr"};
             p.db.campaign.races = {0, 8, 5};
         },
         "  campaign settings: 4\n4 differences.\n",
         "\nCampaign settings:\n"
         "  missions: added \"Met_30Escort.scr\"\n"
         "  missions: removed \"Met_10Patrol.scr\"\n"
         "  playable races: added Vask (5)\n"
         "  playable races: removed Drevak (1)\n"},
        {"CampaignListInAnotherOrder",
         [](Parts& p) {
             // The entries are the same three as before, so nothing is added or removed, and the
             // new order counts as one difference however many places changed.
             p.db.campaign.races = {8, 1, 0};
         },
         "  campaign settings: 1\n1 difference.\n",
         "\nCampaign settings:\n  playable races: the same entries in another order\n"},
        {"HexOwnerCartelAndEconomy",
         [](Parts& p) {
             // Index 3 is column 1, row 1. Slot 2 of owners is shown as the owner and slot 4 as
             // the cartel. The economy line pairs the current value with the unchanged maximum, so
             // 7 becoming 9 reads as 7/10 -> 9/10.
             fixture::Hex& hex = p.db.hexes[3];
             hex.owners[2] = 1;
             hex.owners[4] = 9;
             hex.curEcon = 9;
         },
         "  map and hexes: 3\n3 differences.\n",
         "\nMap and hexes:\n"
         "  hex (1,1):\n"
         "    owner: Aurelan (0) -> Drevak (1)\n"
         "    cartel: Zephrin cartel (8) -> Hollen cartel (9)\n"
         "    economy: 7/10 -> 9/10\n"},
        {"HexContentsAndDefence",
         [](Parts& p) {
             fixture::Hex& hex = p.db.hexes[1];
             hex.terrain = 64;
             hex.planet = 8;
             hex.base = 16;
             // The defence slots are numbered like the owners: 2 for the owner's and 4 for the
             // cartel's. One edit raises a current value and the other a maximum, so each half of
             // the shown pair is covered: 15/20 -> 18/20 and 5/10 -> 5/12.
             hex.curDv[2] = 18;
             hex.maxDv[4] = 12;
         },
         "  map and hexes: 5\n5 differences.\n",
         "\nMap and hexes:\n"
         "  hex (1,0):\n"
         "    terrain: empty space (1) -> asteroid (64)\n"
         "    planet: no planet (0) -> core world (8)\n"
         "    base: no base (0) -> listening post (16)\n"
         "    defence: 15/20 -> 18/20\n"
         "    cartel defence: 5/10 -> 5/12\n"},
        // The place a hex record holds, and the owners' and defence values'
        // slots that have no label, against the place it has in the map.
        {"HexStoredPlaceAndPlainSlots",
         [](Parts& p) {
             fixture::Hex& hex = p.db.hexes[2];
             // The heading still says hex (0,1), because a hex is named by its position in the
             // map. The column held in the record is reported as a difference of its own, (0,1) ->
             // (5,1).
             hex.column = 5;
             hex.owners[0] += 1;
         },
         "  map and hexes: 2\n2 differences.\n",
         "\nMap and hexes:\n"
         "  hex (0,1):\n"
         "    stored place: (0,1) -> (5,1)\n"
         "    unparsed bytes differ at offsets " +
             std::to_string(firstDifferenceOf([](fixture::Hex& hex) { hex.owners[0] += 1; })) +
             "\n"},
        {"HexUnnamedSlot", [](Parts& p) { p.db.hexes[2].owners[0] = 7; },
         "  map and hexes: 1\n1 difference.\n",
         "\nMap and hexes:\n"
         "  hex (0,1):\n"
         "    unparsed bytes differ at offsets 60\n"},
        {"Tensions",
         [](Parts& p) {
             // The pairs are listed row by row, so index 1 is Aurelan towards Drevak and index 2
             // the reverse, which stays at 500. The pair's second number goes from 50 to 80 as
             // well but gets no line of its own, so with the ratio the count is 2.
             p.db.political.tensions = {{500, 50}, {800, 80}, {500, 50}, {500, 50}};
             p.db.political.allyRatio = 35;
         },
         "  political tensions: 2\n2 differences.\n",
         "\nPolitical tensions:\n"
         "  Aurelan - Drevak: 500 -> 800\n"
         "  ally ratio: 30 -> 35\n"},
        {"CaptainNameStandingAndPlace",
         [](Parts& p) {
             // The heading keeps the old name, Alice, although the name is among the changes. The
             // lines come in the order the comparison prints fields, not in the order of these
             // assignments.
             p.alice.name = "Alicia";
             p.alice.race = 2;
             p.alice.prestige = 250;
             p.alice.hexColumn = 1;
         },
         "  objects changed: 1, with 4 differences\n4 differences.\n",
         "\nObjects:\n"
         "  captain 100 \"Alice\":\n"
         "    name: \"Alice\" -> \"Alicia\"\n"
         "    prestige: 200 -> 250\n"
         "    hex: (0,1) -> (1,1)\n"
         "    race: Aurelan (0) -> Sethari (2)\n"},
        // Codes by their names: the rank, the copy of the race the document
        // gives as a number, and the status bits as the set of their names.
        {"CaptainRankRaceCopyAndFlags",
         [](Parts& p) {
             p.alice.rank = 4;
             p.alice.race3 = 1;
             // The value is a set of bits: 2 and 16 make 18, shown as both names with the number
             // after them.
             p.alice.flags = 2 | 16;
             p.alice.medals = 4;
         },
         "  objects changed: 1, with 4 differences\n4 differences.\n",
         "\nObjects:\n"
         "  captain 100 \"Alice\":\n"
         "    medals: 3 -> 4\n"
         "    rank: Captain (3) -> Commodore (4)\n"
         "    race (second copy): Aurelan (0) -> Drevak (1)\n"
         "    flags: logged on (2) -> logged on,not playing (18)\n"},
        {"CaptainContactShipsAndBids",
         [](Parts& p) {
             p.alice.human->email = "alice@example.org";
             p.alice.human->homeworldRow = 3;
             // An added ship is described from the summary in the captain's list. The yard ship is
             // in both databases already, so nothing appears for the ship itself.
             p.alice.ships.push_back(fixture::summaryOf(p.yard));
             p.alice.bids = {fixture::Bid{{}, 300}};
             // This change is not expected as a line of its own: the four differences are the
             // email, the homeworld, the ship and the bid.
             p.alice.unknown2 = 4;  // how a build36 object with bids is told
         },
         "  objects changed: 1, with 4 differences\n4 differences.\n",
         "\nObjects:\n"
         "  captain 100 \"Alice\":\n"
         "    email: \"player@example.org\" -> \"alice@example.org\"\n"
         "    homeworld: (1,2) -> (1,3)\n"
         "    ship list: added 201 \"F-CA\" \"For Sale\", heavy cruiser, bpv 125\n"
         "    bids: added 300\n"},
        {"CaptainUnparsedBytes", [](Parts& p) { p.kor.extraBytes17[4] = 1; },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  captain 101 \"Kor\":\n"
         "    unparsed bytes differ at offsets 110\n"},
        {"ShipFields",
         [](Parts& p) {
             p.valiant.name = "Victory";
             p.valiant.captainId = 101;
             p.valiant.hullClass = 11;
             // The last two arguments appear in reverse: 6, 5 is shown as 5/6, and 4, 3 below as
             // 3/4.
             fixture::setSystem(p.valiant, 15, 6, 5);
             fixture::setSystem(p.valiant, 59, 4, 3);
             p.valiant.block[121] = 1;
             // One byte of a hardpoint is changed, but the line shows all four of its values on
             // both sides and counts as one difference.
             p.valiant.block[133] = 4;
             p.valiant.supplies[1] = 6;
             // One bay gives two lines, since the record holds a second count and name for it: 2/4
             // "Wasp" and the copy 4 "Wasp". That is how nine edits make ten differences.
             p.valiant.bays[0] = {2, 4, 4, 0, "Wasp", "Wasp"};
         },
         "  objects changed: 1, with 10 differences\n10 differences.\n",
         "\nObjects:\n"
         "  ship 200 \"Valiant\":\n"
         "    captain: 100 -> 101\n"
         "    hull: heavy cruiser (7) -> dreadnought (11)\n"
         "    name: \"Valiant\" -> \"Victory\"\n"
         "    system impulse: 0/0 -> 5/6\n"
         "    weapon hardpoint 1: 0/0 -> 3/4\n"
         "    drone type: 0 -> 1\n"
         "    drone hardpoint 1: ready 0, racks 0, rack size 0, storage 0 -> ready 4, racks 0, "
         "rack size 0, storage 0\n"
         "    marines: 0 -> 6\n"
         "    fighter bay 1: 0/0 \"\" -> 2/4 \"Wasp\"\n"
         "    fighter bay 1 (copy): 0 \"\" -> 4 \"Wasp\"\n"},
        {"ShipUnnamedBlockByte", [](Parts& p) { p.valiant.block[400] = 7; },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  ship 200 \"Valiant\":\n"
         "    unparsed bytes differ at offsets 486\n"},
        {"AuctionFields",
         [](Parts& p) {
             p.auction.amount = 450;
             p.auction.turn = 21;
             p.auction.shipId = 200;
         },
         "  objects changed: 1, with 3 differences\n3 differences.\n",
         "\nObjects:\n"
         "  auction 300:\n"
         "    ship: 201 -> 200\n"
         "    turn: 20 -> 21\n"
         "    bid: 400 -> 450\n"},
        {"NewsText", [](Parts& p) { p.news.story = "Raiders near the rim."; },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  news story 400:\n"
         "    text: \"Nothing happened.\" -> \"Raiders near the rim.\"\n"},
        {"PreparedMissionsBytes",
         [](Parts& p) {
             // The body gets no named fields, so the raw bytes are compared. Offsets 0 and 4 are
             // the low bytes of the two size words, which go from 45 to 46. The body begins at 49,
             // so 51 is its changed third byte and 53 the fifth byte that the old record lacks.
             p.missions.body = {0xDE, 0xAD, 0x00, 0xEF, 0x01};
         },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  prepared-mission list 500:\n"
         "    unparsed bytes differ at offsets 0, 4, 51, 53 (53 -> 54 bytes)\n"},
        {"CampaignSizeCopy", [](Parts& p) { p.db.campaign.frame.sizeCopy = 70; },
         "  campaign settings: 1\n1 difference.\n",
         "\nCampaign settings:\n  size words: " +
             sizeWords(framedSize(fixture::Campaign{}), framedSize(fixture::Campaign{})) + " -> " +
             sizeWords(framedSize(fixture::Campaign{}), 70) + "\n"},
        {"MapSizeCopy", [](Parts& p) { p.db.map.frame.sizeCopy = 0; },
         "  map and hexes: 1\n1 difference.\n",
         "\nMap and hexes:\n"
         "  map record:\n"
         "    size words: 46/46 -> 46/0\n"},
        {"HexClassTagClosing", [](Parts& p) { p.db.hexes[3].tag = ".?AVtMetaMapHex#\x01"; },
         "  map and hexes: 1\n1 difference.\n",
         "\nMap and hexes:\n"
         "  hex (1,1):\n"
         "    class tag: \".?AVtMetaMapHex@@\" -> \".?AVtMetaMapHex#\\x01\"\n"},
        {"PoliticalSizeCopy", [](Parts& p) { p.db.political.frame.sizeCopy = 1000; },
         "  political tensions: 1\n1 difference.\n",
         "\nPolitical tensions:\n  size words: " +
             sizeWords(framedSize(fixture::Political{}), framedSize(fixture::Political{})) +
             " -> " + sizeWords(framedSize(fixture::Political{}), 1000) + "\n"},
        {"ObjectSizeCopy",
         [](Parts& p) { p.auction.frame.sizeCopy = framedSize(fixture::Auction{}) + 6; },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  auction 300:\n"
         "    size words: " +
             sizeWords(framedSize(fixture::Auction{}), framedSize(fixture::Auction{})) + " -> " +
             sizeWords(framedSize(fixture::Auction{}), framedSize(fixture::Auction{}) + 6) + "\n"},
        {"ObjectClassTagClosing", [](Parts& p) { p.news.tag = ".?AVtNewsStory##"; },
         "  objects changed: 1, with 1 difference\n1 difference.\n",
         "\nObjects:\n"
         "  news story 400:\n"
         "    class tag: \".?AVtNewsStory@@\" -> \".?AVtNewsStory##\"\n"},
        {"RemovedObjectsGroupedByKind",
         [](Parts& p) {
             // Each removed object counts once and the changed object count once more, so two
             // removals make three differences. The objects are listed by kind, each kind with its
             // own heading and number.
             p.keepKor = false;
             p.keepNews = false;
         },
         "  header: 1\n  objects removed: 2 (1 captain, 1 news story)\n3 differences.\n",
         "\nHeader:\n"
         "  object count: 14 -> 12\n"
         "\nObjects:\n"
         "  removed 1 captain:\n"
         "    captain 101 \"Kor\" (AI, Drevak)\n"
         "  removed 1 news story:\n"
         "    news story 400 \"Nothing happened.\"\n"},
        {"AddedObject",
         [](Parts& p) {
             fixture::Ship raider;
             // Id 202 is used by no other ship, so the raider pairs with nothing in the old
             // database. It names captain 101, but Kor's own ship list is left alone, so no change
             // to a captain is expected.
             raider.head.objectId = 202;
             raider.captainId = 101;
             raider.name = "Raider";
             p.extra.push_back(fixture::serialize(raider));
         },
         "  header: 1\n  objects added: 1 (1 ship)\n2 differences.\n",
         "\nHeader:\n"
         "  object count: 14 -> 15\n"
         "\nObjects:\n"
         "  added 1 ship:\n"
         "    ship 202 \"Raider\" (\"F-CA\", heavy cruiser, captain 101)\n"},
        {"IdHeldByAnotherKind",
         [](Parts& p) {
             // Objects are paired by kind as well as by id. The story and the ship share id 400
             // and still count as one removed and one added, not as one changed object. The object
             // count stays at 14, so there is no header line.
             p.keepNews = false;
             fixture::Ship ship;
             ship.head.objectId = 400;
             p.extra.push_back(fixture::serialize(ship));
         },
         "  objects removed: 1 (1 news story)\n  objects added: 1 (1 ship)\n2 differences.\n",
         "\nObjects:\n"
         "  removed 1 news story:\n"
         "    news story 400 \"Nothing happened.\"\n"
         "  added 1 ship:\n"
         "    ship 400 \"Valiant\" (\"F-CA\", heavy cruiser, shipyard)\n"},
        {"IdUsedTwice",
         [](Parts& p) {
             fixture::News second;
             // The id is repeated within one kind. The first story is paired with the old one and
             // the second is left over, so it shows as added, and a note explains the pairing. The
             // note is not counted: the header and the added story make the two differences.
             second.head.objectId = 400;
             second.story = "Second.";
             p.extra.push_back(fixture::serialize(second));
         },
         "  header: 1\n  objects added: 1 (1 news story)\n2 differences.\n",
         "\nHeader:\n"
         "  object count: 14 -> 15\n"
         "\nObjects:\n"
         "  added 1 news story:\n"
         "    news story 400 \"Second.\"\n"
         "  id 400 is held by 1 object in the old database and 2 in the new; compared in file "
         "order\n"},
        {"MovedWithinTheArray", [](Parts& p) { p.newsLast = true; },
         "  objects moved within the array: 1\n1 difference.\n",
         "\nObjects:\n  1 object moved within the array\n"},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, OneDifference, ::testing::ValuesIn(oneChanges()),
                         [](const auto& info) { return std::string(info.param.name); });

fixture::Bytes example(const std::string& name) {
    return fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/" + name);
}

// What dbmaint writes from the database when given the keystrokes.
fixture::Bytes writtenBy(const fixture::Bytes& database, const std::string& keys) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    const auto run = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, keys);
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a failed
    // run is recorded, with its console text, and the function goes on to read the output.
    EXPECT_EQ(run.status, 0) << run.console;
    return fixture::readFile(dir.file("out.sds"));
}

// With nothing to report there is no summary at all, neither before nor after, so transcript()
// does not fit this result.
constexpr const char* kSame = "Comparing old.sds with new.sds\nNo differences.\n";

TEST(DiffExamples, EachAgainstItselfAndItsEditThenQuitHasNoDifferences) {
    for (const char* name : {"multiplayer.sds", "single_player.sds"}) {
        const fixture::Bytes database = example(name);
        const Diffed itself = diff(database, database);
        EXPECT_EQ(itself.status, 0) << name;
        EXPECT_EQ(itself.console, kSame) << name;
        // An edit session left without changes still writes a database, so this also checks that
        // reading and writing an example gives back the same content.
        const Diffed quit = diff(database, writtenBy(database, "E\nQ\n"));
        EXPECT_EQ(quit.status, 0) << name;
        EXPECT_EQ(quit.console, kSame) << name;
    }
}

// The total is the five removed objects plus the header's object count, which falls by the same
// five from 22 to 17. Nothing is listed as changed, so the expected text also requires the clean
// to leave the remaining objects as they were.
TEST(DiffExamples, MultiplayerAgainstItsClean) {
    const fixture::Bytes database = example("multiplayer.sds");
    const Diffed run = diff(database, writtenBy(database, "C\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              transcript("  header: 1\n"
                         "  objects removed: 5 (1 captain, 3 ships, 1 news story)\n"
                         "6 differences.\n",
                         "\nHeader:\n"
                         "  object count: 22 -> 17\n"
                         "\nObjects:\n"
                         "  removed 1 captain:\n"
                         "    captain 102 \"Drone Master\" (AI, Drevak)\n"
                         "  removed 3 ships:\n"
                         "    ship 203 \"Raider\" (\"F-CA\", heavy cruiser, captain 101)\n"
                         "    ship 204 \"Hive\" (\"K-DWD\", war destroyer, captain 102)\n"
                         "    ship 206 \"Derelict\" (\"F-CA\", heavy cruiser, captain 999)\n"
                         "  removed 1 news story:\n"
                         "    news story 160 \"Raiders sighted near the rim.\"\n"));
}

// The same check on the smaller example: three objects go, the count falls from 10 to 7, and
// together that makes four differences.
TEST(DiffExamples, SinglePlayerAgainstItsClean) {
    const fixture::Bytes database = example("single_player.sds");
    const Diffed run = diff(database, writtenBy(database, "C\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              transcript("  header: 1\n"
                         "  objects removed: 3 (1 captain, 1 ship, 1 news story)\n"
                         "4 differences.\n",
                         "\nHeader:\n"
                         "  object count: 10 -> 7\n"
                         "\nObjects:\n"
                         "  removed 1 captain:\n"
                         "    captain 11 \"Bobby\" (AI, Aurelan)\n"
                         "  removed 1 ship:\n"
                         "    ship 21 \"Shadow\" (\"F-CA\", heavy cruiser, captain 11)\n"
                         "  removed 1 news story:\n"
                         "    news story 30 \"Nothing happened.\"\n"));
}

TEST(DiffExamples, MultiplayerAgainstAnEditThatRenamesACaptainAndMovesAHexsOwner) {
    const fixture::Bytes database = example("multiplayer.sds");
    // Alice becomes Alicia; hex (1,1) goes to the first empire, cartel unchanged.
    const std::string keys = "E\nP\nAlice\nN\nAlicia\nS\nN\nM\nI\n1\n1\nR\nF\nX\nQ\nQ\n";
    const Diffed run = diff(database, writtenBy(database, keys));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, transcript("  map and hexes: 1\n"
                                      "  objects changed: 1, with 1 difference\n"
                                      "2 differences.\n",
                                      "\nMap and hexes:\n"
                                      "  hex (1,1):\n"
                                      "    owner: Drevak (1) -> Aurelan (0)\n"
                                      "\nObjects:\n"
                                      "  captain 100 \"Alice\":\n"
                                      "    name: \"Alice\" -> \"Alicia\"\n"));
}

TEST(DiffExamples, SinglePlayerAgainstAnEditOfItsTensions) {
    const fixture::Bytes database = example("single_player.sds");
    // One entry of 800 for empires 0 and 1 is expected in both directions, hence two lines and two
    // differences. The Tensions case above sets one direction directly and gets one.
    const Diffed run = diff(database, writtenBy(database, "E\nT\nP\n0\n1\n800\nn\nQ\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, transcript("  political tensions: 2\n2 differences.\n",
                                      "\nPolitical tensions:\n"
                                      "  Aurelan - Drevak: 500 -> 800\n"
                                      "  Drevak - Aurelan: 500 -> 800\n"));
}

// The example's campaign record declares its size in the word after the
// file's header; with the word's second byte cleared it declares fewer bytes
// than its fields take, and its fields read the same, and run past it.
TEST(DiffFraming, TheExampleAgainstACopyWithAnotherCampaignSizeWord) {
    const std::int64_t size = framedSize(fixture::multiplayerExample().campaign);
    // Clearing the second byte drops that byte's share of the size: 326, which is 0x0146, would
    // become 70, which is 0x46. The copy after it is not touched, so the new side shows the
    // cleared size against the full one.
    const std::int64_t cleared = size & ~std::int64_t{0xFF00};
    // If the second byte were 0 already, the edit below would change nothing and the comparison
    // would have nothing to find, so the test stops here in that case.
    ASSERT_LT(cleared, size);
    const fixture::Bytes database = example("multiplayer.sds");
    fixture::Bytes changed = database;
    changed[fixture::kHeaderBytes + 1] = 0x00;
    const Diffed run = diff(database, changed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              transcript("  campaign settings: 2\n2 differences.\n",
                         "\nCampaign settings:\n"
                         "  size words: " +
                             sizeWords(size, size) + " -> " + sizeWords(cleared, size) +
                             "\n"
                             "  framing: its fields lie within its declared size -> its fields "
                             "run " +
                             std::to_string(size - cleared) + " bytes past its declared size of " +
                             std::to_string(cleared) + "\n"));
}

// Size words that follow a longer text are shown by the text; size words
// that stay as they were while the text grows are no difference either.
TEST(DiffFraming, SizeWordsThatOnlyFollowTheRecordsLengthAreNotShown) {
    // The true size, and a declared size that the fields outgrow.
    for (const std::optional<std::int64_t> declared : {std::optional<std::int64_t>{}, {70}}) {
        Parts before;
        before.db.campaign.frame.declaredSize = declared;
        before.db.campaign.frame.sizeCopy = declared;
        // The copy has to be made after the frame is set, so both sides carry the same declared
        // size and differ in the name alone.
        Parts after = before;
        after.db.campaign.name = "Test Campaign II";
        const Diffed run = diff(before.build(), after.build());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.console, transcript("  campaign settings: 1\n1 difference.\n",
                                          "\nCampaign settings:\n"
                                          "  name: \"Test Campaign\" -> \"Test Campaign II\"\n"))
            << "declared size " << declared.value_or(-1);
    }
}

TEST(DiffFraming, BytesAfterTheLastObjectAreComparedByContent) {
    fixture::Bytes before = example("multiplayer.sds");
    // The copy is taken before the zeros are added, so each side ends up with eight bytes of its
    // own after the last object. The reported offsets count from the first of these: the 7 is at 3
    // and the 9 at 7. Such bytes do not count as damage, so the status is 1.
    fixture::Bytes after = before;
    before.insert(before.end(), 8, 0x00);
    after.insert(after.end(), {0, 0, 0, 7, 0, 0, 0, 9});
    const Diffed run = diff(before, after);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, transcript("  header: 1\n1 difference.\n",
                                      "\nHeader:\n"
                                      "  bytes after the last object differ at offsets 3, 7\n"));
}

// A length word below zero reads as the empty text, as 0 does.
TEST(DiffFraming, BytesThatReadAsTheSameValuesAreShown) {
    const fixture::Bytes before = Parts().build();
    fixture::Bytes after = before;
    // The special campaign's first mission is empty: its length word stands
    // between the special prestige 5000 and the server name's length 13.
    const fixture::Bytes around{0x88, 0x13, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0};
    const auto found = std::search(after.begin(), after.end(), around.begin(), around.end());
    ASSERT_NE(found, after.end());
    // The length word takes bytes 4 to 7 of the match, so byte 7 is its highest. Setting it to
    // 0x80 sets the sign bit and makes the length negative while the file keeps its size.
    const auto highByte = static_cast<std::size_t>(found - after.begin()) + 7;
    after[highByte] = 0x80;
    const Diffed run = diff(before, after);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, transcript("  campaign settings: 1\n1 difference.\n",
                                      "\nCampaign settings:\n"
                                      "  bytes that read as the same values differ at offsets " +
                                          std::to_string(highByte - 12) + "\n"));
}

// The object of the example's file at `index`: its size copy moved by `delta`.
void moveSizeCopy(fixture::Database& db, std::size_t index, std::uint8_t delta) {
    fixture::Bytes& object = db.objects[index];
    ASSERT_EQ(object[4], object[0]);
    ASSERT_LT(object[4], 0xF0);
    object[4] = static_cast<std::uint8_t>(object[4] + delta);
}

// An edit-then-Q writes an object's disagreeing size words as the one size it
// was read with and a known class tag with its closing "@@"; a fixed record's
// size words it writes as read.
TEST(DiffFraming, AnEditThenQuitShowsExactlyTheCorrectionsOfTheWriter) {
    fixture::Database db = fixture::multiplayerExample();
    moveSizeCopy(db, 5, 6);  // news story 160
    fixture::Bytes& auction = db.objects[12];
    const std::string tag = ".?AVtAuctionItem@@";
    // The tag is expected at byte 12 of the object. The check keeps the two writes below on its
    // closing characters, bytes 28 and 29, should the object at this index ever be another one.
    ASSERT_TRUE(std::equal(tag.begin(), tag.end(), auction.begin() + 12));
    auction[12 + tag.size() - 2] = '#';
    auction[12 + tag.size() - 1] = '#';
    fixture::Bytes damaged = db.build();
    // This must follow build(), as it edits the finished file: byte 13 is the second byte of the
    // first word after the 12-byte header. The writer keeps that word as read, so no campaign line
    // is expected although the record is damaged on both sides.
    damaged[13] = 0x00;  // the campaign record's declared size: 70
    // Only the copy was moved, so bytes 0 and 1 still hold the true size, low byte first.
    const std::int64_t newsSize = db.objects[5][0] + 256 * db.objects[5][1];

    const Diffed run = diff(damaged, writtenBy(damaged, "E\nQ\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.console,
        transcript("  objects changed: 2, with 2 differences\n2 differences.\n",
                   "\nObjects:\n"
                   "  news story 160:\n"
                   "    size words: " +
                       sizeWords(newsSize, newsSize + 6) + " -> " + sizeWords(newsSize, newsSize) +
                       "\n"
                       "  auction 300:\n"
                       "    class tag: \".?AVtAuctionItem##\" -> \".?AVtAuctionItem@@\"\n"));
}

// The multiplayer example cut inside its next to last object, ship 206, and
// how the reading names the cut.
struct CutExample {
    fixture::Bytes whole;
    fixture::Bytes cut;
    std::string damage;
};

// The place of the cut is worked out on the fixture's database but applied to the shipped file, so
// the two must have the same layout. The cut falls halfway through the ship, which leaves its
// beginning in the file and loses the auction behind it altogether.
CutExample cutInsideShip206() {
    const fixture::Database db = fixture::multiplayerExample();
    const std::size_t ship = db.objects.size() - 2;
    const std::size_t begins = fixture::objectOffset(db, ship);
    const std::size_t end = begins + db.objects[ship].size() / 2;
    CutExample cut;
    cut.whole = example("multiplayer.sds");
    cut.cut.assign(cut.whole.begin(), cut.whole.begin() + static_cast<std::ptrdiff_t>(end));
    // The message names two places: where the damaged object begins and where the file ends. It
    // carries its own line break, so the tests can set it straight into the console text.
    cut.damage = "offset " + std::to_string(begins) +
                 ": an object begins here and is cut off by the end of the file (" +
                 std::to_string(end) + " bytes)\n";
    return cut;
}

// Status 3 takes the place of 1 even though differences were found. Both files still have the same
// header, so its object count does not differ, and the two lost objects are the whole difference.
TEST(DiffDamage, IsNamedAndWhatWasReadIsStillCompared) {
    // From here to the end of the test this name hides the function example(), which therefore
    // cannot be called in it.
    const CutExample example = cutInsideShip206();
    const Diffed run = diff(example.whole, example.cut);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console,
              "Comparing old.sds with new.sds\n"
              "new.sds cannot be read completely: " +
                  example.damage +
                  "  (the objects of new.sds after the damage are not read and show as removed)\n"
                  "\nSummary:\n"
                  "  objects removed: 2 (1 ship, 1 auction)\n"
                  "2 differences.\n"
                  "\nObjects:\n"
                  "  removed 1 ship:\n"
                  "    ship 206 \"Derelict\" (\"F-CA\", heavy cruiser, captain 999)\n"
                  "  removed 1 auction:\n"
                  "    auction 300 of ship 205 (bid 400 by 100, turn 20)\n"
                  "\nSummary:\n"
                  "  objects removed: 2 (1 ship, 1 auction)\n"
                  "2 differences.\n");
}

// The same two files in reverse order. The damage is now reported for old.sds, and the lost
// objects count as added, while the status stays 3.
TEST(DiffDamage, TheObjectsAnOlderFileLostShowAsAdded) {
    const CutExample example = cutInsideShip206();
    const Diffed run = diff(example.cut, example.whole);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console,
              "Comparing old.sds with new.sds\n"
              "old.sds cannot be read completely: " +
                  example.damage +
                  "  (the objects of old.sds after the damage are not read and show as added)\n"
                  "\nSummary:\n"
                  "  objects added: 2 (1 ship, 1 auction)\n"
                  "2 differences.\n"
                  "\nObjects:\n"
                  "  added 1 ship:\n"
                  "    ship 206 \"Derelict\" (\"F-CA\", heavy cruiser, captain 999)\n"
                  "  added 1 auction:\n"
                  "    auction 300 of ship 205 (bid 400 by 100, turn 20)\n"
                  "\nSummary:\n"
                  "  objects added: 2 (1 ship, 1 auction)\n"
                  "2 differences.\n");
}

// The 40 bytes hold the 12-byte header and the first 28 bytes of the campaign record. The header
// is the same on both sides, so nothing differs, yet the status is 3 and the closing line limits
// the claim to what was read.
TEST(DiffDamage, AFileCutInItsFixedRecordsIsComparedAsFarAsBothGo) {
    const fixture::Bytes database = example("multiplayer.sds");
    const fixture::Bytes cut(database.begin(), database.begin() + 40);
    const Diffed run = diff(cut, database);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console,
              "Comparing old.sds with new.sds\n"
              "old.sds cannot be read completely: offset 12: the campaign record begins here and "
              "is cut off by the end of the file (40 bytes)\n"
              "No differences in what could be read.\n");
}

// The arguments after the program's name and the whole console text expected for them. The names
// in args refer to the test's folder, where old.sds is the one file present.
struct StatusCase {
    const char* name;
    std::vector<std::string> args;
    std::string console;
};

class DiffCommandLine : public ::testing::TestWithParam<StatusCase> {};

// The folder is compared before and after here too, so a run that created missing.sds or an output
// file would fail. One readable database is there throughout, which lets the missing file be tried
// in either position.
TEST_P(DiffCommandLine, EndsWithStatus2AndWritesNothing) {
    TempDir dir;
    fixture::writeFile(dir.file("old.sds"), example("multiplayer.sds"));
    const auto files = testing_support::contentsOf(dir.path());
    const auto run = runDbmaintExe(dir, GetParam().args, "C\nout.sds\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, GetParam().console);
    EXPECT_EQ(testing_support::contentsOf(dir.path()), files);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DiffCommandLine,
    ::testing::Values(StatusCase{"NoName",
                                 {"--diff"},
                                 "--diff needs the names of the two databases to compare\n"},
                      StatusCase{"OneName",
                                 {"--diff", "old.sds"},
                                 "--diff needs the names of the two databases to compare\n"},
                      StatusCase{"OldMissing",
                                 {"--diff", "missing.sds", "old.sds"},
                                 "Unable to open input file missing.sds,   terminating program\n"},
                      StatusCase{"NewMissing",
                                 {"--diff", "old.sds", "missing.sds"},
                                 "Unable to open input file missing.sds,   terminating program\n"},
                      StatusCase{"AFolder",
                                 {"--diff", "old.sds", "."},
                                 "Unable to open input file .,   terminating program\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST takes no StatusCase and runs once, apart from the cases above. It calls the program
// in process and looks for two fragments, so the rest of the help text can change without touching
// this test.
TEST(DiffCommandLine, HelpShowsTheMode) {
    const auto run = testing_support::runInProcess({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("       dbmaint --diff old-db new-db\n"), std::string::npos);
    EXPECT_NE(run.console.find("--diff reads both databases"), std::string::npos);
}

}  // namespace
