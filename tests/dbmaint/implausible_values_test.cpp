// Values no record of the game could hold, found by the records'
// descriptions: each kind in each record that holds it, at the offset of its
// field, and the values at the edges of every table and of the map left alone.
#include "core/implausible_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/database_read.h"
#include "core/object_reader.h"
#include "example_databases.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

using dbmaint::DatabaseRead;
using dbmaint::Implausibility;
using dbmaint::ImplausibleValue;
using testing_support::readDatabase;

// Builds the word lowest byte first, so the bytes 18 00 00 00 give 24 and FF FF FF FF gives -1, as
// the negative cases need. With fewer than four bytes left from `offset` it returns -1 without
// reading.
std::int32_t wordAt(const fixture::Bytes& file, std::size_t offset) {
    if (offset + 4 > file.size()) return -1;
    std::uint32_t word = 0;
    // The braces forbid narrowing, so this compiles only while the bytes are unsigned; a signed
    // byte would spread its sign over the higher bits.
    for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{file[offset + i]} << (8 * i);
    return static_cast<std::int32_t>(word);
}

// The object ids of the database below.
constexpr std::int32_t kCaptainId = 40, kShipId = 50, kNewsId = 60;

// A plausible database on a map of 3 columns x 2 rows: a human captain with
// one ship, the ship, and a news story last.
struct Campaign {
    // Holds the map, the hexes and the campaign record. The captain, the ship and the story stay
    // outside it until build(), so that a case can still change them.
    fixture::Database db;
    fixture::Character captain;
    fixture::Ship ship;
    fixture::News news;

    Campaign() {
        db.map.columns = 3;
        db.map.rows = 2;
        // The hexes run row by row, index = row * 3 + column: hexes[2] is (2,0), hexes[3] is (0,1)
        // and hexes[5] is (2,1). The places in the expected messages rest on this.
        db.hexes = fixture::gridOfHexes(3, 2);
        ship.head.objectId = kShipId;
        ship.captainId = kCaptainId;
        captain.head.objectId = kCaptainId;
        // The homeworld fields exist only in this block, so it must be set before they are, and a
        // case that resets it leaves no homeworld to judge.
        captain.human = fixture::HumanBlock{};
        captain.human->homeworldColumn = 1;
        captain.human->homeworldRow = 1;
        news.head.objectId = kNewsId;
    }
    fixture::Bytes build() {
        // The summary is taken here and not in the constructor, so that it copies the ship as the
        // case left it: a hull class of 20 then shows in the captain as well as in the ship. A
        // case that fills `ships` itself keeps its own list.
        if (captain.ships.empty()) captain.ships = {fixture::summaryOf(ship)};
        // The objects are added to a copy, so `db` keeps only what the constructor and the case
        // put there.
        fixture::Database whole = db;
        // This order is the order in the file, which is why a captain's finding is expected before
        // a ship's.
        whole.add(captain).add(ship).add(news);
        return whole.build();
    }
};

// The bytes the campaign record takes before its list of missions.
std::size_t campaignBytesBeforeMissions(const fixture::Campaign& c) {
    // The sum starts at the record's size words (the first 8) and ends where the count of missions
    // begins. Each text takes a length of 4 bytes and its characters, so a name of 5 characters
    // adds 9. It depends on the texts in `c`, so call it after they have their final values.
    std::size_t bytes = 8 + 4 + c.tag.size() + 14 + 4;
    for (const std::string* text : {&c.name, &c.description, &c.earlyMap, &c.midMap, &c.lateMap})
        bytes += 4 + text->size();
    return bytes;
}

// One row of a table: a change made to a fresh Campaign and the findings it must lead to. The list
// is compared whole, so an extra, missing or misplaced finding fails the case, and an empty list
// means that nothing may be found.
struct ValueCase {
    const char* name;
    std::function<void(Campaign&)> change;
    // What is found, in file order, each as describeImplausibleValue says it.
    std::vector<std::string> found;
};

const std::vector<ValueCase>& implausibleCases() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<ValueCase> cases = {
        {"ship race past the owners",
         [](Campaign& c) { c.ship.race = 24; },
         {"ship 50: race 24 has no name"}},
        {"negative ship race",
         [](Campaign& c) { c.ship.race = -1; },
         {"ship 50: race -1 has no name"}},
        {"ship hull class past the classes",
         [](Campaign& c) { c.ship.hullClass = 20; },
         // The captain's summary copies the class.
         {"captain 40: hull_class 20 has no name", "ship 50: hull_class 20 has no name"}},
        {"negative ship hull class",
         [](Campaign& c) { c.ship.hullClass = -1; },
         {"captain 40: hull_class -1 has no name", "ship 50: hull_class -1 has no name"}},
        {"captain race",
         [](Campaign& c) { c.captain.race = 913; },
         {"captain 40: race 913 has no name"}},
        {"captain rank past the ranks",
         [](Campaign& c) { c.captain.rank = 8; },
         {"captain 40: rank 8 has no name"}},
        {"negative captain rank",
         [](Campaign& c) { c.captain.rank = -1; },
         {"captain 40: rank -1 has no name"}},
        {"captain's column past the map",
         [](Campaign& c) { c.captain.hexColumn = 3; },
         {"captain 40: hex_column 3 lies outside the map"}},
        {"captain's negative row",
         [](Campaign& c) {
             // The row is set before the column, yet the column is expected first: findings follow
             // the file and not the order of the changes.
             c.captain.hexRow = -1;
             c.captain.hexColumn = -2;
         },
         {"captain 40: hex_column -2 lies outside the map",
          "captain 40: hex_row -1 lies outside the map"}},
        {"captain's row past the map",
         [](Campaign& c) { c.captain.hexRow = 2; },
         {"captain 40: hex_row 2 lies outside the map"}},
        {"homeworld past the map",
         [](Campaign& c) {
             // Columns and rows count from 0, so on a map of 3 x 2 the values 3 and 2 are the
             // first ones outside.
             c.captain.human->homeworldColumn = 3;
             c.captain.human->homeworldRow = 2;
         },
         {"captain 40: homeworld_column 3 lies outside the map",
          "captain 40: homeworld_row 2 lies outside the map"}},
        {"homeworld of a build37 captain with bids",
         [](Campaign& c) {
             // The same homeworld field, now in a captain of another layout that also carries two
             // bids. The offset reported must still lead to the word of the row, which
             // expectFoundWhereItLies reads back.
             c.captain.layout = fixture::Layout::Build37;
             c.captain.bids = {fixture::Bid{{}, 7}, fixture::Bid{{}, 8}};
             c.captain.human->homeworldRow = -1;
         },
         {"captain 40: homeworld_row -1 lies outside the map"}},
        {"campaign's playable race",
         [](Campaign& c) {
             // Only the middle race is past the last owner, 23. One finding is expected, so a bad
             // entry must neither hide the good ones around it nor make them suspect.
             c.db.campaign.races = {0, 24, 8};
         },
         {"campaign record: playable_races 24 has no name"}},
        {"campaign's difficulty past the names",
         [](Campaign& c) { c.db.campaign.difficulty = 3; },
         {"campaign record: difficulty 3 has no name"}},
        {"campaign's negative difficulty",
         [](Campaign& c) { c.db.campaign.difficulty = -1; },
         {"campaign record: difficulty -1 has no name"}},
        {"single-player captain's race",
         [](Campaign& c) { c.db.campaign.spRace = 30; },
         {"campaign record: single_player_captain_race 30 has no name"}},
        {"terrain of no bits",
         [](Campaign& c) { c.db.hexes[1].terrain = 0; },
         {"hex record at (1,0): terrain 0 has no name"}},
        {"negative terrain",
         [](Campaign& c) { c.db.hexes[1].terrain = -64; },
         {"hex record at (1,0): terrain -64 has no name"}},
        {"terrain between the named ones",
         [](Campaign& c) { c.db.hexes[2].terrain = 16777217; },
         {"hex record at (2,0): terrain 16777217 has no name"}},
        {"terrain past the named ones",
         [](Campaign& c) { c.db.hexes[3].terrain = 67108865; },
         {"hex record at (0,1): terrain 67108865 has no name"}},
        {"planet of two bits",
         [](Campaign& c) { c.db.hexes[4].planet = 3; },
         {"hex record at (1,1): planet 3 has no name"}},
        {"planet past the named bits",
         [](Campaign& c) { c.db.hexes[4].planet = 4096; },
         {"hex record at (1,1): planet 4096 has no name"}},
        {"base of two bits",
         [](Campaign& c) { c.db.hexes[5].base = 3; },
         {"hex record at (2,1): base 3 has no name"}},
        {"base past the named bits",
         [](Campaign& c) { c.db.hexes[5].base = 32; },
         {"hex record at (2,1): base 32 has no name"}},
        // The owner and the cartel are slots of the owners: told at the hex.
        {"hex owner and cartel",
         [](Campaign& c) {
             // Slot 2 is reported as the owner and slot 4 as the cartel. Between them they try
             // both sides of the range 0 to 23.
             c.db.hexes[0].owners[2] = 24;
             c.db.hexes[0].owners[4] = -1;
         },
         {"hex record at (0,0): owner 24 has no name",
          "hex record at (0,0): cartel -1 has no name"}},
        {"hex record's place",
         [](Campaign& c) { c.db.hexes[5].row = 7; },
         {"hex record at (2,1): row 7 lies outside the map"}},
        {"news story past its record's size",
         [](Campaign& c) {
             c.news.story = std::string(40, 'x');
             // The declared size does not count the 8 bytes of the size words themselves, hence
             // the subtraction.
             const auto size = static_cast<std::int64_t>(fixture::serialize(c.news).size()) - 8;
             // Both size words get the same lower number, so they still agree with each other. The
             // story's 40 bytes are all written, but the record now claims to end 10 bytes sooner.
             c.news.frame.declaredSize = size - 10;
             c.news.frame.sizeCopy = size - 10;
         },
         {"news story 60: story of 40 bytes runs past the end of its record"}},
        {"campaign's missions past its record's size",
         [](Campaign& c) {
             // `fixture::Campaign` is the campaign record; the plain `Campaign` of the parameter
             // is the test's own struct, which holds the whole database.
             fixture::Campaign& campaign = c.db.campaign;
             campaign.missions = {"Met_10Patrol.scr", "Met_20Convoy.scr"};
             // The record ends two bytes into the first mission's length.
             const auto size =
                 static_cast<std::int64_t>(campaignBytesBeforeMissions(campaign)) - 8 + 4 + 2;
             // The sum leaves out the 8 bytes of size words, adds 4 for the count of missions and
             // 2 for half of the first length. The count itself thus lies inside the record, and
             // the finding can give it as 2 items.
             campaign.frame.declaredSize = size;
             campaign.frame.sizeCopy = size;
         },
         {"campaign record: missions of 2 items runs past the end of its record"}},
    };
    return cases;
}

// Where the value lies must hold it: the word of a code or a coordinate, the
// length of a text, the count of a list; a derived code is told where its
// record begins.
void expectFoundWhereItLies(const fixture::Bytes& file, const ImplausibleValue& value) {
    const std::string told = dbmaint::describeImplausibleValue(value);
    if (value.field == "owner" || value.field == "cartel") {
        const std::string tag = ".?AVtMetaMapHex@@";
        // Keeps the iterators below from passing the end of the file. A failed ASSERT leaves only
        // this helper; the calling test goes on with its next finding.
        ASSERT_LE(value.offset + 12 + tag.size(), file.size());
        // The record begins with 8 bytes of size words and 4 of the tag's length, so the tag
        // starts at 12. Finding the hex's tag there shows that the offset is the start of a hex
        // record.
        EXPECT_EQ(
            std::string(file.begin() + static_cast<std::ptrdiff_t>(value.offset + 12),
                        file.begin() + static_cast<std::ptrdiff_t>(value.offset + 12 + tag.size())),
            tag)
            << told;
        return;
    }
    // The value is kept as text, so the word is turned into text too. For the story of 40 bytes
    // the word at the offset is its length, 40; for the missions it is their count, 2.
    EXPECT_EQ(std::to_string(wordAt(file, value.offset)), value.value) << told;
}

TEST(ImplausibleValues, EachKindIsFoundAtItsField) {
    for (const ValueCase& c : implausibleCases()) {
        SCOPED_TRACE(c.name);
        Campaign campaign;
        c.change(campaign);
        const fixture::Bytes file = campaign.build();
        const DatabaseRead read = readDatabase(file);
        // An implausible value must not stop the reading. A failure here ends the whole test, so
        // the cases after it do not run.
        ASSERT_EQ(read.result().outcome, dbmaint::ReadOutcome::Complete);
        const std::vector<ImplausibleValue> values = implausibleValues(read.db(), read.notes());
        std::vector<std::string> told;
        for (const ImplausibleValue& value : values) {
            told.push_back(dbmaint::describeImplausibleValue(value));
            expectFoundWhereItLies(file, value);
        }
        EXPECT_EQ(told, c.found);
    }
}

// The counterpart of implausibleCases(): values just inside the limits which that table oversteps.
// `found` is empty in each row.
const std::vector<ValueCase>& plausibleCases() {
    static const std::vector<ValueCase> cases = {
        {"the database as it is", [](Campaign&) {}, {}},
        {"first and last owners",
         [](Campaign& c) {
             // 0 and 23 are the ends of the owners, tried in the ship, the captain, the campaign
             // record and the hex; the other table has -1 and 24.
             c.ship.race = 23;
             c.captain.race = 0;
             c.db.campaign.races = {0, 23};
             c.db.campaign.spRace = 23;
             c.db.hexes[0].owners[2] = 23;
             c.db.hexes[0].owners[4] = 0;
         },
         {}},
        {"first and last hull classes",
         [](Campaign& c) {
             c.ship.hullClass = 19;
             // Puts both ends of the classes into one database: the ship has 19, and the captain's
             // summary has 0. Since `ships` is then no longer empty, build() does not replace it
             // with a summary of the real ship.
             fixture::Ship shuttle = c.ship;
             shuttle.hullClass = 0;
             c.captain.ships = {fixture::summaryOf(shuttle)};
         },
         {}},
        {"first rank", [](Campaign& c) { c.captain.rank = 0; }, {}},
        {"last rank", [](Campaign& c) { c.captain.rank = 7; }, {}},
        {"hard campaign", [](Campaign& c) { c.db.campaign.difficulty = 2; }, {}},
        {"easy campaign", [](Campaign& c) { c.db.campaign.difficulty = 0; }, {}},
        {"every set of status bits", [](Campaign& c) { c.captain.flags = 1 | 2048 | -65536; }, {}},
        {"terrains at the edges of their ranges",
         [](Campaign& c) {
             // One value for each of the six hexes. The other table holds their neighbours: 0 lies
             // below 1, 16777217 in the gap between 16777216 and 33554432, and 67108865 above the
             // last.
             const std::array<std::int32_t, 6> terrains{1, 63, 64, 16777216, 33554432, 67108864};
             for (std::size_t i = 0; i < terrains.size(); ++i) c.db.hexes[i].terrain = terrains[i];
         },
         {}},
        {"no planet and no base, and the first and last named ones",
         [](Campaign& c) {
             // Named planets and bases are single bits: 2048 is the last for a planet and 16 for a
             // base. The next bits, 4096 and 32, are in the other table, as is 3, which sets two
             // bits at once.
             c.db.hexes[0].planet = 1;
             c.db.hexes[1].planet = 2048;
             c.db.hexes[2].base = 1;
             c.db.hexes[3].base = 16;
         },
         {}},
        {"captain on the map's last hex",
         [](Campaign& c) {
             // The homeworld goes to (0,0) while the captain stands at (2,1), so the lowest and
             // the highest coordinates are tried together.
             c.captain.hexColumn = 2;
             c.captain.hexRow = 1;
             c.captain.human->homeworldColumn = 0;
             c.captain.human->homeworldRow = 0;
         },
         {}},
        // An AI captain's object holds no homeworld.
        {"AI captain",
         [](Campaign& c) {
             c.captain.human.reset();
             c.captain.rank = 7;
         },
         {}},
        {"texts that fill their records",
         [](Campaign& c) {
             // The texts are long but no size is overridden, unlike in the cases where a record
             // ends too soon: length alone must not be reported.
             c.news.story = std::string(300, 'n');
             c.ship.name = std::string(200, 's');
             c.db.campaign.missions = {std::string(100, 'm')};
         },
         {}},
        {"build37 captain with bids and a short first bid",
         [](Campaign& c) {
             c.captain.layout = fixture::Layout::Build37;
             c.captain.bids = {fixture::Bid{{}, 7}, fixture::Bid{{}, 8}};
         },
         {}},
    };
    return cases;
}

TEST(ImplausibleValues, ValuesAtTheEdgesOfTheTablesAndTheMapAreLeftAlone) {
    for (const ValueCase& c : plausibleCases()) {
        SCOPED_TRACE(c.name);
        Campaign campaign;
        c.change(campaign);
        // No offsets are checked here, so the bytes need no name of their own.
        const DatabaseRead read = readDatabase(campaign.build());
        ASSERT_EQ(read.result().outcome, dbmaint::ReadOutcome::Complete);
        std::vector<std::string> told;
        for (const ImplausibleValue& value : implausibleValues(read.db(), read.notes()))
            told.push_back(dbmaint::describeImplausibleValue(value));
        EXPECT_EQ(told, c.found);
    }
}

// The salvage judges one object as the object reader leaves it: kept as its
// bytes, or holding its record where its size words differ.
TEST(ImplausibleValues, OneObjectReadIsJudgedAtItsOffset) {
    fixture::Ship ship;
    ship.head.objectId = 7;
    ship.hullClass = 31;
    const fixture::Bytes asWritten = fixture::serialize(ship);
    fixture::Ship mismatched = ship;
    // The true size is the length less the 8 bytes of size words; one more makes the copy differ
    // from the declared size. No bytes are added, so the hull class lies at the same place in both
    // versions.
    mismatched.frame.sizeCopy = static_cast<std::int64_t>(asWritten.size()) - 8 + 1;
    // Size words, the tag, the header, then the words before the hull class.
    const std::size_t hullClassAt = 8 + 4 + ship.tag.size() + 14 + 4 + 5 + 4 + 1 + 4;

    // A lone object brings no map with it, so the limits for coordinates are given by hand.
    dbmaint::tMapObject map;
    map.columns = 3;
    map.rows = 2;
    const dbmaint::SessionState session;
    // The first bytes have size words that agree and the second have not, which covers both states
    // the reader can leave the slot in. The judgement must be the same for both.
    for (const fixture::Bytes& bytes : {asWritten, fixture::serialize(mismatched)}) {
        std::ostringstream console;
        dbmaint::ObjectReader reader(session, console, nullptr);
        dbmaint::ByteCursor in(bytes);
        dbmaint::ObjectSlot slot;
        // Size words that differ are no failure to read: the result must be Read for both
        // versions.
        ASSERT_EQ(reader.read(in, slot), dbmaint::ObjectReadResult::Read);
        // 5000 stands for the object's place in a larger file. It differs from 0 so that an offset
        // counted from the object alone would show.
        const std::vector<ImplausibleValue> values = implausibleValues(slot, 5000, map, session);
        // Must be an ASSERT, as the lines below index the first element.
        ASSERT_EQ(values.size(), 1U) << "holds its record: " << slot.holdsRecord();
        // The parts of `hullClassAt` add up to 44 and the length of the tag, so the offset
        // expected is 5044 plus that length.
        EXPECT_EQ(values[0].offset, 5000 + hullClassAt);
        EXPECT_EQ(values[0].record, "ship 7");
        EXPECT_EQ(values[0].field, "hull_class");
        EXPECT_EQ(values[0].value, "31");
        EXPECT_EQ(values[0].why, Implausibility::NoName);
    }
}

TEST(ImplausibleValues, NoShippedExampleHoldsAny) {
    // The folder is fixed when the test is built. Its entries come in no set order, so the trace
    // names the file at hand.
    for (const auto& entry : std::filesystem::directory_iterator(DBMAINT_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".sds") continue;
        SCOPED_TRACE(entry.path().string());
        const DatabaseRead read = readDatabase(fixture::readFile(entry.path().string()));
        ASSERT_EQ(read.result().outcome, dbmaint::ReadOutcome::Complete);
        // ADD_FAILURE does not stop the test, so a file with several findings reports each of them
        // with its offset.
        for (const ImplausibleValue& value : implausibleValues(read.db(), read.notes()))
            ADD_FAILURE() << "offset " << value.offset << ": "
                          << dbmaint::describeImplausibleValue(value);
    }
}

}  // namespace
