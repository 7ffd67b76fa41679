// dbmaint --check: whole runs of the real executable on the shipped examples
// and on databases with one kind of damage each. The check writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case_name.h"
#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// The exit status and console text of one run, which the tests compare. The status starts at -1, a
// value that no test here expects.
struct Checked {
    int status = -1;
    std::string console;
};

// Checks the bytes as in.sds and makes sure the folder is the same afterwards.
Checked check(const fixture::Bytes& database) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    // An existing out.sds with known bytes is put beside the input, so that a run writing to that
    // name changes something the comparison below can see, not only a run that adds a file.
    fixture::writeFile(dir.file("out.sds"), {'o', 'l', 'd'});
    const auto before = testing_support::contentsOf(dir.path());
    // The text handed to the run names out.sds. A check that took it as an answer and wrote there
    // would alter the file planted above.
    const auto result = runDbmaintExe(dir, {"--check", "in.sds"}, "C\nout.sds\n");
    // EXPECT rather than ASSERT, because check returns a value, and the caller can still compare
    // the status and the console text after this failure.
    EXPECT_EQ(testing_support::contentsOf(dir.path()), before) << "the check wrote something";
    return {result.status, result.console};
}

// Builds the start of a finding's line, so offset(12) gives "  offset 12: ". The tests pass
// positions computed from the fixture, which keeps the expected text right when a record's length
// changes.
std::string offset(std::size_t at) {
    return "  offset " + std::to_string(at) + ": ";
}

// The size is taken from the built bytes, so the expected report follows the example when the
// example grows.
std::string fileSizeLine(const fixture::Bytes& file) {
    return "File size: " + std::to_string(file.size()) + " bytes\n";
}

// The expected numbers hang together: 13 objects, 3 fixed records and 6 hexes make the header
// count 22. The 13 are 4 captains, 6 ships, 1 auction, 1 news story and 1 mission list. A clean
// removes 1 + 3 + 1 = 5 of them, which leaves 17. A change to the example has to be carried
// through all of these lines.
TEST(HealthCheck, OfTheMultiplayerExample) {
    const fixture::Database example = fixture::multiplayerExample();
    const Checked run = check(example.build());
    EXPECT_EQ(run.status, 3);
    // The whole report is compared, so an extra, missing or reordered line fails too. Object index
    // 11, counted from 0 in the order of adding, is ship 206, the one finding that turns the
    // status into 3.
    EXPECT_EQ(run.console,
              "Health check of in.sds\n" + fileSizeLine(example.build()) +
                  "Header object count: 22 (13 objects besides the campaign, map and political "
                  "records and 6 hex records)\n"
                  "Objects read: 13\n"
                  "Captains: 2 human, 2 AI (1 holding a base, station, listening post or planet)\n"
                  "Ships: 5 with a captain, 1 in the shipyard\n"
                  "Auctions: 1\n"
                  "News stories: 1\n"
                  "Prepared-mission lists: 1\n"
                  "Map: 3 columns x 2 rows, 6 hexes\n"
                  "\n"
                  "Structure:\n"
                  "  no problems\n"
                  "\n"
                  "Consistency:\n" +
                  offset(fixture::objectOffset(example, 11)) +
                  "ship 206 names captain 999, which is no character\n"
                  "\n"
                  "Clean:\n"
                  "  a clean would remove 1 captain, 3 ships and 1 news story, and write the "
                  "object count 17\n"
                  "\n"
                  "1 problem found.\n");
}

// What a clean would remove is not a problem in itself: the report names 3 objects to remove, yet
// the status stays 0 and the last line says that no problems were found.
TEST(HealthCheck, OfTheSinglePlayerExampleFindsNothing) {
    const Checked run = check(fixture::singlePlayerExample().build());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("Structure:\n  no problems\n\nConsistency:\n  no problems\n"
                               "\nClean:\n  a clean would remove 1 captain, 1 ship and 1 news "
                               "story, and write the object count 7\n\nNo problems found.\n"),
              std::string::npos)
        << run.console;
}

// One kind of damage each, and the finding it must give.
struct Damage {
    // Becomes the last part of the test's name through the lambda at the end of the list, so it
    // must be unique there and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // The damaged database and the line(s) the check must print for it.
    std::pair<fixture::Bytes, std::string> (*make)();
};

// Where the map, hex `index` and the political record begin in the file of
// a database whose hexes are given.
std::size_t mapOffset(const fixture::Database& db) {
    // The fixed records follow the header in the order campaign, map, hexes, political record. The
    // campaign is serialized to get its length, because its text makes that length vary.
    return fixture::kHeaderBytes + fixture::serialize(db.campaign).size();
}
// Adds up the map and the hexes before the wanted one, each measured by itself, so a hex with a
// changed tag still counts with its own length. The index may equal the number of hexes, which
// gives the end of the last hex, but must not exceed it.
std::size_t hexOffset(const fixture::Database& db, std::size_t index) {
    std::size_t at = mapOffset(db) + fixture::serialize(db.map).size();
    for (std::size_t i = 0; i < index; ++i) at += fixture::serialize(db.hexes[i]).size();
    return at;
}
// The political record starts where the last hex ends, so this asks for the hex one past the last.
// With an empty hex list it would give the end of the map.
std::size_t politicalOffset(const fixture::Database& db) {
    return hexOffset(db, db.hexes.size());
}

// Lists the four hexes explicitly, as many as the default map declares. The offset helpers above
// walk db.hexes, so a test that uses hexOffset or politicalOffset needs them filled in.
fixture::Database withGrid() {
    fixture::Database db;
    db.hexes = fixture::gridOfHexes(2, 2);
    return db;
}

// Gives the stories the ids 10, 11, 12 and so on. Tests add their damaged object afterwards,
// mostly with id 20, which stays unique while count is at most 10. The added object then has index
// count for objectOffset.
fixture::Database withNews(std::size_t count) {
    fixture::Database db;
    for (std::size_t i = 0; i < count; ++i) {
        fixture::News news;
        news.head.objectId = static_cast<std::int32_t>(10 + i);
        db.add(news);
    }
    return db;
}

// Runs the one test body below once for each Damage in the list further down.
class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsFoundWithItsOffset) {
    // The database and its expected finding come from the same call, so both are computed from one
    // fixture and cannot drift apart.
    const auto [database, finding] = GetParam().make();
    const Checked run = check(database);
    EXPECT_EQ(run.status, 3);
    // Only the one finding is searched for, because a single kind of damage may lead to further
    // lines in the report.
    EXPECT_NE(run.console.find(finding), std::string::npos) << run.console;
    // The ending fits both "1 problem found." and "2 problems found.", but also "No problems
    // found.", which is why the next line rules that one out.
    EXPECT_TRUE(run.console.ends_with(" found.\n")) << run.console;
    EXPECT_EQ(run.console.find("No problems found."), std::string::npos);
}

// The lambdas capture nothing, so they convert to the plain function pointer in Damage. A new case
// must therefore build all it needs inside its own lambda.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDatabase,
    ::testing::Values(
        Damage{"FixedRecordCutOff",
               [] {
                   // The campaign begins at offset 12, right after the header, so a file of 40
                   // bytes holds only its first 28. The number in the message is the size of the
                   // file, not of the part that is left.
                   const fixture::Bytes whole = fixture::Database{}.build();
                   return std::pair{fixture::Bytes(whole.begin(), whole.begin() + 40),
                                    offset(12) +
                                        "the campaign record begins here and is cut off by the "
                                        "end of the file (40 bytes)\n"};
               }},
        Damage{"MapLargerThanTheFile",
               [] {
                   fixture::Database db;
                   // Declares 1000 x 1000 = 1000000 hexes while a single one is stored, so the
                   // finding belongs to the map record and not to some later hex.
                   db.map.columns = 1000;
                   db.map.rows = 1000;
                   db.hexes = fixture::gridOfHexes(1, 1);
                   const std::size_t mapAt = 12 + fixture::serialize(db.campaign).size();
                   return std::pair{db.build(), offset(mapAt) +
                                                    "the map declares 1000 columns by 1000 "
                                                    "rows, more hexes than the file holds\n"};
               }},
        Damage{"SizeWordsDiffer",
               [] {
                   fixture::Database db = withNews(2);
                   fixture::News news;
                   news.head.objectId = 20;
                   // The declared size leaves out the two size words themselves, 4 bytes each,
                   // hence the 8.
                   const auto size = static_cast<std::int64_t>(fixture::serialize(news).size()) - 8;
                   // Only the copy is wrong, by 6, and the finding must name the untouched first
                   // word as the size that reading settles on.
                   news.frame.sizeCopy = size + 6;
                   db.add(news);
                   return std::pair{db.build(),
                                    offset(fixture::objectOffset(db, 2)) +
                                        "the object's size words differ (" + std::to_string(size) +
                                        " and " + std::to_string(size + 6) +
                                        "); reading settles on " + std::to_string(size) + "\n"};
               }},
        Damage{"CampaignSizeWordsOfTheExampleDiffer",
               [] {
                   // The first word's second byte cleared.
                   const fixture::Database example = fixture::multiplayerExample();
                   // Read from the undamaged campaign, because the message must also show the
                   // second size word, which keeps this value.
                   const std::int64_t size =
                       fixture::declaredSize(fixture::serialize(example.campaign));
                   // Clears bits 8 to 15, which are the second byte of the little-endian word. A
                   // size of 564 (0x0234) would become 52 (0x34). The case needs a campaign of at
                   // least 256 bytes, or the two words would still agree.
                   const std::string cleared = std::to_string(size & ~std::int64_t{0xFF00});
                   fixture::Bytes bytes = example.build();
                   // Written into the built bytes, at the second byte of the campaign's first
                   // word. Here the damaged word is the first one, and the finding says that
                   // reading uses it all the same.
                   bytes[fixture::kHeaderBytes + 1] = 0x00;
                   return std::pair{bytes, offset(fixture::kHeaderBytes) +
                                               "the size words of the campaign record differ (" +
                                               cleared + " and " + std::to_string(size) +
                                               "); reading uses " + cleared + "\n"};
               }},
        Damage{"MapSizeWordsDiffer",
               [] {
                   fixture::Database db = withGrid();
                   // Taken before the copy is set to 0, and expected twice in the message: as the
                   // first word and as the size in use.
                   const std::string size =
                       std::to_string(fixture::declaredSize(fixture::serialize(db.map)));
                   db.map.frame.sizeCopy = 0;
                   return std::pair{db.build(), offset(mapOffset(db)) +
                                                    "the size words of the map record differ (" +
                                                    size + " and 0); reading uses " + size + "\n"};
               }},
        Damage{"HexSizeWordsDiffer",
               [] {
                   fixture::Database db = withGrid();
                   // Hexes run row by row, so in the grid of 2 columns index 3 is column 1, row 1,
                   // as 1 * 2 + 1 = 3. The message gives the column first.
                   db.hexes[3].frame.sizeCopy = 1;
                   const std::size_t size = fixture::serialize(db.hexes[3]).size() - 8;
                   return std::pair{db.build(), offset(hexOffset(db, 3)) +
                                                    "the size words of the hex record at (1,1) "
                                                    "differ (" +
                                                    std::to_string(size) +
                                                    " and 1); reading uses " +
                                                    std::to_string(size) + "\n"};
               }},
        Damage{"PoliticalSizeWordsDiffer",
               [] {
                   fixture::Database db = withGrid();
                   // The record lies behind all the hexes, so this also checks that the reported
                   // offset counts every one of them.
                   db.political.frame.sizeCopy = 9000;
                   const std::size_t size = fixture::serialize(db.political).size() - 8;
                   return std::pair{db.build(), offset(politicalOffset(db)) +
                                                    "the size words of the political record "
                                                    "differ (" +
                                                    std::to_string(size) +
                                                    " and 9000); reading uses " +
                                                    std::to_string(size) + "\n"};
               }},
        Damage{"FixedRecordClassTagNotClosed",
               [] {
                   fixture::Database db = withGrid();
                   // The last "@" is replaced by a control byte. The message must show it as the
                   // four characters \x01, which is why the expected text has a doubled backslash.
                   // Index 1 is the hex at column 1, row 0.
                   db.hexes[1].tag = ".?AVtMetaMapHex@\x01";
                   return std::pair{db.build(), offset(hexOffset(db, 1)) +
                                                    "the class tag \".?AVtMetaMapHex@\\x01\" of "
                                                    "the hex record at (1,0) does not close with "
                                                    "\"@@\"\n"};
               }},
        Damage{"ObjectClassTagNotClosed",
               [] {
                   fixture::Database db = withNews(1);
                   fixture::News news;
                   news.head.objectId = 20;
                   // Only the two closing characters differ, so the object is still recognized as
                   // a news story and the finding tells which tag is used for it.
                   news.tag = ".?AVtNewsStory##";
                   db.add(news);
                   return std::pair{db.build(), offset(fixture::objectOffset(db, 1)) +
                                                    "the class tag \".?AVtNewsStory##\" of the "
                                                    "object does not close with \"@@\"; it is "
                                                    "read and written as \".?AVtNewsStory@@\"\n"};
               }},
        Damage{"DangerouslySmallObject",
               [] {
                   fixture::Database db = withNews(1);
                   fixture::News news;
                   news.head.objectId = 20;
                   // Both words get the same small value. If only one were changed, the case would
                   // be about differing size words instead.
                   news.frame.declaredSize = 20;
                   news.frame.sizeCopy = 20;
                   db.add(news);
                   return std::pair{db.build(), offset(fixture::objectOffset(db, 1)) +
                                                    "dangerously small object of 20 bytes\n"};
               }},
        Damage{"ObjectCutOff",
               [] {
                   const fixture::Database db = withNews(3);
                   const fixture::Bytes whole = db.build();
                   // Five bytes less end the file inside the last of the three stories. The
                   // finding gives the offset where that story begins, index 2, and the size of
                   // the shortened file.
                   const fixture::Bytes cut(whole.begin(), whole.end() - 5);
                   return std::pair{cut, offset(fixture::objectOffset(db, 2)) +
                                             "an object begins here and is cut off by the end "
                                             "of the file (" +
                                             std::to_string(cut.size()) + " bytes)\n"};
               }},
        Damage{"UnknownClassTag",
               [] {
                   fixture::Database db = withNews(1);
                   fixture::News odd;
                   // The tag closes properly with "@@", so what is wrong is its name alone. The
                   // control byte in the middle must again be printed as an escape.
                   odd.tag = std::string(".?AVtOdd\x01Thing@@");
                   db.add(odd);
                   return std::pair{db.build(),
                                    offset(fixture::objectOffset(db, 1)) +
                                        "unknown class tag \".?AVtOdd\\x01Thing@@\"; the rest of "
                                        "the file cannot be read\n"};
               }},
        Damage{"BytesAfterTheLastObject",
               [] {
                   fixture::Bytes bytes = withNews(2).build();
                   // Measured before the bytes are added, since the finding points at the first
                   // byte after the last object.
                   const std::size_t end = bytes.size();
                   bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
                   return std::pair{bytes, offset(end) +
                                               "5 bytes after the last object that the header's "
                                               "count does not cover\n"};
               }},
        Damage{"CountLargerThanTheObjects",
               [] {
                   fixture::Database db = withNews(2);
                   // The header counts hexes and fixed records too: 11 less 3 fixed records and 4
                   // hexes declares 4 objects, while the file holds 2. The finding points at
                   // offset 4, where the count lies in the header.
                   db.objectCount = 4 + 4 + 3;  // the default map has 4 hexes
                   return std::pair{db.build(), offset(4) +
                                                    "the header's object count 11 declares 4 "
                                                    "objects, 2 were read\n"};
               }},
        Damage{"CaptainListsAMissingShip",
               [] {
                   fixture::Database db;
                   fixture::Character captain;
                   captain.head.objectId = 5;
                   captain.human = fixture::HumanBlock{};
                   // The second value of the summary is the ship's id. No ship is added to this
                   // database, so 77 leads nowhere.
                   captain.ships = {fixture::ShipSummary{{}, 77}};
                   db.add(captain);
                   return std::pair{db.build(), offset(fixture::objectOffset(db, 0)) +
                                                    "captain 5 lists ship 77, which does not "
                                                    "exist\n"};
               }},
        Damage{"CaptainListsAnotherCaptainsShip",
               [] {
                   fixture::Database db;
                   fixture::Character captain;
                   captain.head.objectId = 5;
                   captain.human = fixture::HumanBlock{};
                   captain.ships = {fixture::ShipSummary{{}, 7}};
                   fixture::Character other = captain;
                   other.head.objectId = 6;
                   // The copy brought the ship list along. Clearing it leaves captain 5 as the
                   // only one that lists ship 7, while the ship itself names captain 6. The
                   // finding is placed at the captain with the list, index 0, not at the ship.
                   other.ships.clear();
                   fixture::Ship ship;
                   ship.head.objectId = 7;
                   ship.captainId = 6;
                   db.add(captain).add(other).add(ship);
                   return std::pair{db.build(), offset(fixture::objectOffset(db, 0)) +
                                                    "captain 5 lists ship 7, whose captain is 6\n"};
               }},
        Damage{"AuctionOfAMissingShip",
               [] {
                   fixture::Database db;
                   fixture::Auction auction;
                   auction.head.objectId = 30;
                   // The database holds nothing but this auction, so the ship it offers cannot be
                   // found.
                   auction.shipId = 31;
                   db.add(auction);
                   return std::pair{db.build(), offset(fixture::objectOffset(db, 0)) +
                                                    "auction 30 offers ship 31, which does not "
                                                    "exist\n"};
               }},
        Damage{"AnIdUsedTwice",
               [] {
                   fixture::Database db;
                   fixture::News news;
                   news.head.objectId = 12;
                   // The same story is added twice. This finding belongs to several places, so it
                   // lists both offsets in its text and does not start with the usual offset
                   // prefix.
                   db.add(news).add(news);
                   return std::pair{db.build(),
                                    "  object id 12 is used by 2 objects, at offsets " +
                                        std::to_string(fixture::objectOffset(db, 0)) + ", " +
                                        std::to_string(fixture::objectOffset(db, 1)) + "\n"};
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit shortens the list but not the count: of 25 findings 20 are printed, one line stands
// for the other 5, and the total still says 25.
TEST(HealthCheck, ShowsAtMostTwentyLinesOfAKind) {
    fixture::Database db;
    // Ids follow the order in the file, so ship 20 is the last one shown and ship 21 the first one
    // left out.
    for (std::int32_t id = 1; id <= 25; ++id) {
        fixture::Ship ship;
        ship.head.objectId = id;
        ship.captainId = 999;
        db.add(ship);
    }
    const Checked run = check(db.build());
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.console.find("ship 20 names captain 999"), std::string::npos);
    EXPECT_EQ(run.console.find("ship 21 names captain 999"), std::string::npos);
    EXPECT_NE(run.console.find("which is no character\n  ... and 5 more\n"), std::string::npos)
        << run.console;
    EXPECT_TRUE(run.console.ends_with("\n25 problems found.\n"));
}

// The word of a built database at `offset`, replaced.
fixture::Bytes withWord(fixture::Bytes file, std::size_t offset, std::uint32_t word) {
    // Stores the word with its lowest byte first: 913 is 0x0391 and becomes 91 03 00 00. The file
    // is a copy, so the caller's bytes stay as they were. Four bytes must exist from the offset
    // on, as nothing checks it. The parameter hides the function offset in here.
    for (std::size_t i = 0; i < 4; ++i)
        file[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
    return file;
}

// Where a ship's hull class lies in it: after the size words, the tag, the
// header and the words and bytes before it.
constexpr std::size_t kShipHullClassAt = 8 + 4 + 11 + 14 + 4 + 5 + 4 + 1 + 4;

TEST(HealthCheck, UnusualValuesAreNotesThatLeaveTheStatusAlone) {
    const fixture::Database example = fixture::singlePlayerExample();
    // The constant adds up to 55 bytes from the start of the object and fits ships only. Index 2
    // is ship 20. The note must give the place of the value itself, not the start of the ship.
    const std::size_t hullClass = fixture::objectOffset(example, 2) + kShipHullClassAt;
    const Checked run = check(withWord(example.build(), hullClass, 913));
    EXPECT_EQ(run.status, 0);
    // Comparing the whole report shows that the section for unusual values stands between
    // Consistency and Clean, and that the note changes neither the status nor the closing line.
    EXPECT_EQ(run.console,
              "Health check of in.sds\n" + fileSizeLine(example.build()) +
                  "Header object count: 10 (5 objects besides the campaign, map and political "
                  "records and 2 hex records)\n"
                  "Objects read: 5\n"
                  "Captains: 1 human, 1 AI (0 holding a base, station, listening post or planet)\n"
                  "Ships: 2 with a captain, 0 in the shipyard\n"
                  "Auctions: 0\n"
                  "News stories: 1\n"
                  "Prepared-mission lists: 0\n"
                  "Map: 2 columns x 1 rows, 2 hexes\n"
                  "\n"
                  "Structure:\n"
                  "  no problems\n"
                  "\n"
                  "Consistency:\n"
                  "  no problems\n"
                  "\n"
                  "Unusual values:\n" +
                  offset(hullClass) +
                  "ship 20: hull_class 913 has no name\n"
                  "\n"
                  "Clean:\n"
                  "  a clean would remove 1 captain, 1 ship and 1 news story, and write the "
                  "object count 7\n"
                  "\n"
                  "No problems found.\n");

    // Beside a problem they leave its count alone too.
    const fixture::Database multiplayer = fixture::multiplayerExample();
    // Index 11 is ship 206 again, which already names a captain that does not exist. One ship thus
    // gives both a problem and a note.
    const std::size_t orphanClass = fixture::objectOffset(multiplayer, 11) + kShipHullClassAt;
    const Checked orphan = check(withWord(multiplayer.build(), orphanClass, 20));
    EXPECT_EQ(orphan.status, 3);
    EXPECT_NE(
        orphan.console.find("which is no character\n\nUnusual values:\n" + offset(orphanClass) +
                            "ship 206: hull_class 20 has no name\n\n"
                            "Clean:\n"),
        std::string::npos)
        << orphan.console;
    // With the note counted this would say 2.
    EXPECT_TRUE(orphan.console.ends_with("\n1 problem found.\n")) << orphan.console;
}

TEST(HealthCheck, ShowsAtMostTwentyUnusualValues) {
    fixture::Database db;
    for (std::int32_t id = 1; id <= 25; ++id) {
        fixture::Ship ship;  // in the shipyard
        ship.head.objectId = id;
        // A race without a name gives only a note, so 25 such ships still end with status 0. The
        // notes are cut at 20 lines as the problems are.
        ship.race = 99;
        db.add(ship);
    }
    const Checked run = check(db.build());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("ship 20: race 99 has no name\n  ... and 5 more\n\nClean:"),
              std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find("ship 21: race"), std::string::npos);
    EXPECT_TRUE(run.console.ends_with("\nNo problems found.\n"));
}

// An unknown tag stops the reading, so there is no complete set of objects from which a clean
// could be worked out, and the report says so in place of numbers.
TEST(HealthCheck, ADatabaseThatCannotBeReadIsNotCleaned) {
    fixture::Database db = withNews(1);
    fixture::News odd;
    odd.tag = ".?AVtOddThing@@";
    db.add(odd);
    const Checked run = check(db.build());
    EXPECT_NE(run.console.find("Clean:\n  a clean would write nothing: the database cannot be "
                               "read completely\n"),
              std::string::npos)
        << run.console;
}

TEST(HealthCheck, WithoutADatabaseEndsWithStatus2) {
    TempDir dir;
    const auto missing = runDbmaintExe(dir, {"--check", "missing.sds"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.console, "Unable to open input file missing.sds,   terminating program\n");
    // The text handed to this run names a database, but the name has to come from the arguments:
    // the run must end with its message instead of taking in.sds from there.
    const auto none = runDbmaintExe(dir, {"--check"}, "in.sds\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.console, "--check needs the name of the database to check\n");
    // Neither failed run may leave a file behind. The folder was given no input, so anything found
    // in it would come from the program.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
