// dbmaint --salvage: whole runs of the real executable on damaged copies of
// the multiplayer example, with the exact lines they print, the status they
// end with and the bytes of every file they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

const std::string kWritingLines =
    "Producing an updated camp.info file\n"
    "Producing an updated version.info file\n";

// The example with its objects at hand: where each begins in the built file.
struct Example {
    fixture::Database db = fixture::multiplayerExample();

    fixture::Bytes bytes() const { return db.build(); }
    std::size_t objectsStart() const { return offsetOf(0); }
    std::size_t offsetOf(std::size_t object) const { return fixture::objectOffset(db, object); }
    // The database without the object: what a salvage that lost it writes.
    fixture::Bytes without(std::size_t object) const {
        fixture::Database kept = db;
        kept.objects.erase(kept.objects.begin() + static_cast<std::ptrdiff_t>(object));
        return kept.build();
    }
};

// Where the first record with this class tag begins.
std::size_t recordWithTag(const fixture::Bytes& bytes, const std::string& tag) {
    const auto found = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    return static_cast<std::size_t>(found - bytes.begin()) - 12;
}

void setWord(fixture::Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Salvaged {
    int status = -1;
    std::string console;
    testing_support::FolderContents folder;  // everything in the folder afterwards
};

// Runs dbmaint --salvage [OPTION] damaged.sds out.sds [older.sds] in a
// folder of its own.
Salvaged salvage(const fixture::Bytes& damaged, const fixture::Bytes* older = nullptr,
                 const std::string& option = {}) {
    TempDir dir;
    fixture::writeFile(dir.file("damaged.sds"), damaged);
    std::vector<std::string> args{"--salvage", "damaged.sds", "out.sds"};
    if (!option.empty()) args.insert(args.begin() + 1, option);
    if (older != nullptr) {
        fixture::writeFile(dir.file("older.sds"), *older);
        args.emplace_back("older.sds");
    }
    const auto run = runDbmaintExe(dir, args, "");
    return {run.status, run.console, testing_support::contentsOf(dir.path())};
}

std::string asText(const fixture::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string lostLines(const std::string& lines) {
    return "Salvaging damaged.sds into out.sds\n" + lines;
}

std::string writtenLines(std::size_t records, const std::string& summary) {
    return kWritingLines + "Wrote " + std::to_string(records) + " objects\n" + summary +
           "\nPart of damaged.sds was left out: run dbmaint --check out.sds, then clean it, "
           "before the server loads it\n";
}

// A count of bytes as the summary gives it: 1,564.
std::string grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

constexpr std::size_t kBlock = 512;  // a block of disk

// An object as the salvage names it: its name, where it begins and its size.
std::string objectAt(const Example& example, const std::string& name, std::size_t object) {
    return name + " at offset " + std::to_string(example.offsetOf(object)) + ", " +
           std::to_string(example.db.objects[object].size()) + " bytes";
}

// The records a database of the example with `objects` objects writes after
// its header: the campaign, map and political records, 6 hexes, the objects.
std::size_t recordsWith(std::size_t objects) {
    return objects + 6 + 3;
}

TEST(SalvageRun, AnUndamagedFileIsWrittenAsAnEditThatChangesNothingWritesIt) {
    const Example example;
    const Salvaged run = salvage(example.bytes());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "Salvaging damaged.sds into out.sds\n" + kWritingLines +
                               "Wrote 22 objects\n"
                               "Salvaged 13 of 13 objects; nothing left out\n"
                               "damaged.sds read completely: out.sds is what an edit that "
                               "changes nothing writes\n");
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.bytes()));
    EXPECT_EQ(run.folder.count("camp.info"), 1U);
    EXPECT_EQ(run.folder.count("version.info"), 1U);
}

// Every object's size copy differs and its declared size is the right one:
// read as every mode reads it, each object is kept with the size corrected.
TEST(SalvageRun, SizeCopiesThatDifferAreCorrectedAsAnEditCorrectsThem) {
    const Example example;
    fixture::Bytes damaged = example.bytes();
    for (std::size_t i = 0; i < example.db.objects.size(); ++i) {
        setWord(damaged, example.offsetOf(i) + 4, 5000);
    }
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "Salvaging damaged.sds into out.sds\n" + kWritingLines +
                               "Wrote 22 objects\n"
                               "Salvaged 13 of 13 objects; nothing left out\n"
                               "damaged.sds read completely: out.sds is what an edit that "
                               "changes nothing writes\n");
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.bytes()));
}

TEST(SalvageRun, AFileCutOffInItsLastObjectKeepsEveryObjectBeforeIt) {
    const Example example;
    const std::size_t last = example.db.objects.size() - 1;
    const std::size_t lastStart = example.offsetOf(last);
    fixture::Bytes damaged = example.bytes();
    damaged.resize(lastStart + 50);
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              lostLines("Left out: offset " + std::to_string(lastStart) +
                        ", 50 bytes: auction 300, cut off by the end of the file\n") +
                  writtenLines(recordsWith(12),
                               "Salvaged 12 of 13 objects; 1 range of 50 bytes left out"));
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.without(last)));
}

TEST(SalvageRun, AnUnknownTagInTheMiddleLosesOnlyItsObject) {
    Example example;
    const std::size_t news = 5;  // the news story 160, between the captains and the ships
    fixture::News renamed;
    renamed.head.objectId = 160;
    renamed.tag = ".?AVtGizmo@@";
    const fixture::Bytes gizmo = fixture::serialize(renamed);
    fixture::Database damagedDb = example.db;
    damagedDb.objects[news] = gizmo;
    const Salvaged run = salvage(damagedDb.build());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.console,
        lostLines("Left out: offset " + std::to_string(example.offsetOf(news)) + ", " +
                  std::to_string(gizmo.size()) +
                  " bytes: an object of the unknown class tag \".?AVtGizmo@@\"\n") +
            writtenLines(recordsWith(12), "Salvaged 12 of 13 objects; 1 range of " +
                                              std::to_string(gizmo.size()) + " bytes left out"));
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.without(news)));
}

// Garbage between two objects is left out whole, with what inside it still
// frames like an object; every object around it comes back. The ship before
// it ends in zero bytes (its empty fighter bays), the garbage begins with
// more: the damage may have begun inside the ship, which is written but
// named.
TEST(SalvageRun, AnInsertedRunOfGarbageIsLeftOutWithTheObjectsItSeemsToHold) {
    const Example example;
    const std::size_t ship = 7;  // before ship 202
    fixture::Blob garbage;
    garbage.fill(20, 0);
    // A ship's framing with too few bytes to hold a ship.
    garbage.u32(40).u32(40).str(".?AVtShip@@").u32(0x11).fill(6, 0).u32(777).fill(10, 0xEE);
    fixture::Bytes damaged = example.bytes();
    const std::size_t at = example.offsetOf(ship);
    damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), garbage.bytes().begin(),
                   garbage.bytes().end());
    const std::size_t length = garbage.bytes().size();
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    const std::size_t block = at / 512 * 512;
    const std::size_t zerosBefore = 48;
    EXPECT_EQ(run.console,
              lostLines("Suspect, written: ship 201 at offset " +
                        std::to_string(example.offsetOf(ship - 1)) + ", " +
                        std::to_string(example.db.objects[ship - 1].size()) + " bytes: its last " +
                        std::to_string(at - block) + " bytes lie in the damage from offset " +
                        std::to_string(block) + "\nLeft out: offset " + std::to_string(block) +
                        ", " + std::to_string(at + length - block) +
                        " bytes: damage from the 512-byte block at offset " +
                        std::to_string(block) + " (a run of " + std::to_string(zerosBefore + 20) +
                        " bytes 0x00 from offset " + std::to_string(at - zerosBefore) +
                        "), then bytes that frame no object at offset " + std::to_string(at) +
                        "; inside it: ship 777\n") +
                  writtenLines(recordsWith(13),
                               "Salvaged 13 of 13 objects, 1 of them suspect; "
                               "1 range of " +
                                   std::to_string(length) + " bytes left out"));
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.bytes()));
}

// Damage inside one object that loses that object and no other: the search
// begins at the start of the object read just before the damage, so that the
// objects a damaged size ran into are found whole, and an object whose fields
// run past its size into the next object is left out.
struct OneObjectLost {
    const char* what;
    std::size_t object;  // its place among the example's objects
    void (*damage)(fixture::Bytes& bytes, std::size_t at, std::size_t size);
    const char* reason;  // what the range's line says of the object
};

const OneObjectLost kOneObjectLost[] = {
    {"a size word that runs into the next object", 6,  // ship 201, before five ships more
     [](fixture::Bytes& bytes, std::size_t at, std::size_t size) {
         setWord(bytes, at, static_cast<std::uint32_t>(size - 8 + 128));
     },
     "ship 201, whose size runs into the next object"},
    // Both size words damaged alike look whole.
    {"both size words running into the next object", 7,
     [](fixture::Bytes& bytes, std::size_t at, std::size_t size) {
         setWord(bytes, at, static_cast<std::uint32_t>(size - 8 + 100));
         setWord(bytes, at + 4, static_cast<std::uint32_t>(size - 8 + 100));
     },
     "ship 202, whose size runs into the next object"},
    {"a string that runs past its object", 5,
     [](fixture::Bytes& bytes, std::size_t at, std::size_t /*size*/) {
         // size words, tag, header word, header bytes, object id, word, 3 bytes;
         // the story holds 29 bytes
         setWord(bytes, at + 8 + 4 + 16 + 4 + 6 + 4 + 4 + 3, 29 + 40);
     },
     "news story 160, whose fields run past its size"},
};

// A declared size smaller than the captain's fields, its copy whole: every
// mode reads on where its fields end, with the declared size, so the captain
// is written so, in both size words, and named; the objects after it read on.
TEST(SalvageRun, ACaptainWhoseFieldsRunPastItsDeclaredSizeIsWrittenAsReadAndNamed) {
    const Example example;
    const std::size_t captain = 1;  // captain 101
    const std::size_t at = example.offsetOf(captain);
    const std::size_t size = example.db.objects[captain].size();
    const std::uint32_t declared = 100;
    ASSERT_LT(declared + 8, size);
    fixture::Bytes damaged = example.bytes();
    setWord(damaged, at, declared);
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              "Salvaging damaged.sds into out.sds\n"
              "Suspect, written: captain 101 at offset " +
                  std::to_string(at) + ", " + std::to_string(size) + " bytes: its fields run " +
                  std::to_string(size - 8 - declared) + " bytes past its declared size of " +
                  std::to_string(declared) + "\n" + kWritingLines +
                  "Wrote 22 objects\n"
                  "Salvaged 13 of 13 objects, 1 of them suspect; nothing left out\n"
                  "Objects of damaged.sds may be damaged: run dbmaint --check out.sds, then "
                  "clean it, before the server loads it\n");
    fixture::Bytes written = damaged;
    setWord(written, at + 4, declared);
    EXPECT_EQ(run.folder.at("out.sds"), asText(written));
}

// Both size words of the prepared-mission list one smaller: it reads whole,
// and the byte after it frames nothing. It may be whole or not: it is written
// and named on its own line.
TEST(SalvageRun, AnObjectThatEndsWhereBytesThatFrameNothingBeginIsNamed) {
    const Example example;
    const std::size_t missions = 4;  // the prepared-mission list 150
    const std::size_t at = example.offsetOf(missions);
    const std::size_t size = example.db.objects[missions].size();
    fixture::Bytes damaged = example.bytes();
    setWord(damaged, at, static_cast<std::uint32_t>(size - 9));
    setWord(damaged, at + 4, static_cast<std::uint32_t>(size - 9));
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              lostLines("Suspect, written: prepared-mission list 150 at offset " +
                        std::to_string(at) + ", " + std::to_string(size - 1) +
                        " bytes: it ends where bytes that frame no object begin, at offset " +
                        std::to_string(at + size - 1) + "\nLeft out: offset " +
                        std::to_string(at + size - 1) + ", 1 byte: bytes that frame no object\n") +
                  writtenLines(recordsWith(13),
                               "Salvaged 13 of 13 objects, 1 of them suspect; "
                               "1 range of 1 byte left out"));
}

// A block of zeros as a disk returns a lost sector: the ship whose last
// bytes it took reads whole all the same. Every object the zeros may have
// reached is named, and left out as asked.
TEST(SalvageRun, ObjectsTheZeroedBlockMayReachAreNamedAndLeftOutAsAsked) {
    const Example example;
    const std::size_t captain = 3;  // captain 103, then the list 150, news 160 and ship 201
    const std::size_t framing = 7;  // ship 202, whose size words the zeros take
    const std::size_t zeroed = 7 * kBlock;
    ASSERT_LT(example.offsetOf(captain), zeroed);
    ASSERT_GT(example.offsetOf(framing), zeroed);
    ASSERT_LT(example.offsetOf(framing), zeroed + kBlock);
    fixture::Bytes damaged = example.bytes();
    std::fill(damaged.begin() + zeroed, damaged.begin() + zeroed + kBlock, 0);
    // The zeros run on from the bytes of the example before the block, and
    // the damage is told from the start of the block they begin in.
    std::size_t zeros = zeroed;
    while (damaged[zeros - 1] == 0) --zeros;
    const std::size_t damage = zeros / kBlock * kBlock;
    const std::size_t readable = example.offsetOf(framing + 1);
    const std::string from = " the damage from offset " + std::to_string(damage) + "\n";
    const auto wholly = [&](const std::string& name, std::size_t object) {
        return "Suspect, left out: " + objectAt(example, name, object) + ": it lies wholly in" +
               from;
    };
    const std::string lost =
        "Suspect, left out: " + objectAt(example, "captain 103", captain) + ": its last " +
        std::to_string(example.offsetOf(captain + 1) - damage) + " bytes lie in" + from +
        "Left out: offset " + std::to_string(damage) + ", " + std::to_string(readable - damage) +
        " bytes: damage from the 512-byte block at offset " + std::to_string(damage) +
        " (a run of " + std::to_string(zeroed + kBlock - zeros) + " bytes 0x00 from offset " +
        std::to_string(zeros) + "), then bytes that frame no object at offset " +
        std::to_string(example.offsetOf(framing)) + "\n" +
        wholly("prepared-mission list 150", captain + 1) + wholly("news story 160", captain + 2) +
        wholly("ship 201", captain + 3);
    const Salvaged run = salvage(damaged, nullptr, "--without-suspects");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              lostLines(lost) + writtenLines(recordsWith(8),
                                             "Salvaged 8 of 13 objects; 4 suspect objects left "
                                             "out; 5 ranges of " +
                                                 grouped(readable - example.offsetOf(captain)) +
                                                 " bytes left out"));
    fixture::Database kept = example.db;
    kept.objects.erase(kept.objects.begin() + captain, kept.objects.begin() + framing + 1);
    EXPECT_EQ(run.folder.at("out.sds"), asText(kept.build()));
}

// A block of 0xFF inside a ship, as a disk returns a sector it lost: every
// field still reads, and nothing else in the file is amiss. The ship is
// written and named, and the run ends with status 1.
TEST(SalvageRun, AShipThatHoldsALostSectorIsNamed) {
    const Example example;
    const std::size_t ship = 7;  // ship 202, which holds the block at 4096 whole
    ASSERT_LE(example.offsetOf(ship), 4096U);
    ASSERT_GE(example.offsetOf(ship + 1), 4096U + 512);
    fixture::Bytes damaged = example.bytes();
    std::fill(damaged.begin() + 4096, damaged.begin() + 4096 + 512, 0xFF);
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              "Salvaging damaged.sds into out.sds\n"
              "Suspect, written: ship 202 at offset " +
                  std::to_string(example.offsetOf(ship)) + ", " +
                  std::to_string(example.db.objects[ship].size()) +
                  " bytes: the 512-byte block of disk at offset 4096 inside it holds one byte "
                  "value only, as a lost sector reads\n" +
                  kWritingLines +
                  "Wrote 22 objects\n"
                  "Salvaged 13 of 13 objects, 1 of them suspect; nothing left out\n"
                  "Objects of damaged.sds may be damaged: run dbmaint --check out.sds, then "
                  "clean it, before the server loads it\n");
}

// A block of disk written twice: the first copy of the object it splits is
// lost and its second copy whole, and the objects the block holds whole are
// not written a second time.
TEST(SalvageRun, ABlockWrittenTwiceWritesEachObjectOnce) {
    const Example example;
    const std::size_t missions = 4;  // the list 150, then news 160 and ship 201, which it splits
    const std::size_t ship = 6;
    const std::size_t again = 7 * kBlock;  // where the block from one before is written again
    ASSERT_GT(example.offsetOf(missions), again - kBlock);
    ASSERT_LT(example.offsetOf(ship), again);
    ASSERT_GT(example.offsetOf(ship + 1), again);
    const fixture::Bytes intact = example.bytes();
    fixture::Bytes damaged(intact.begin(), intact.begin() + again);
    damaged.insert(damaged.end(), intact.begin() + (again - kBlock), intact.end());
    const std::size_t secondCopies = example.offsetOf(missions) + kBlock;
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              lostLines("Left out: offset " + std::to_string(example.offsetOf(ship)) + ", " +
                        std::to_string(secondCopies - example.offsetOf(ship)) +
                        " bytes: ship 201, whose fields run past its size\nLeft out: offset " +
                        std::to_string(secondCopies) + ", " +
                        std::to_string(example.offsetOf(ship) - example.offsetOf(missions)) +
                        " bytes: second copies of objects read before: prepared-mission list "
                        "150, news story 160\n") +
                  writtenLines(recordsWith(13),
                               "Salvaged 13 of 13 objects; 2 ranges of 512 bytes left out"));
    EXPECT_TRUE(run.folder.at("out.sds") == asText(intact));
}

TEST(SalvageRun, DamageInsideOneObjectLosesOnlyThatObject) {
    const Example example;
    for (const OneObjectLost& c : kOneObjectLost) {
        const std::size_t at = example.offsetOf(c.object);
        const std::size_t size = example.db.objects[c.object].size();
        fixture::Bytes damaged = example.bytes();
        c.damage(damaged, at, size);
        const Salvaged run = salvage(damaged);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.console,
                  lostLines("Left out: offset " + std::to_string(at) + ", " + std::to_string(size) +
                            " bytes: " + c.reason + "\n") +
                      writtenLines(recordsWith(12), "Salvaged 12 of 13 objects; 1 range of " +
                                                        std::to_string(size) + " bytes left out"))
            << c.what;
        EXPECT_EQ(run.folder.at("out.sds"), asText(example.without(c.object))) << c.what;
    }
}

// A fixed record whose size words differ and whose size runs into the first
// object: reading went astray there, and the fixed records cannot be read.
TEST(SalvageRun, AFixedRecordThatRunsIntoTheObjectsCannotBeRead) {
    const Example example;
    fixture::Bytes damaged = example.bytes();
    const std::size_t political = recordWithTag(damaged, ".?AVtPoliticalObject@@");
    setWord(damaged, political,
            static_cast<std::uint32_t>(example.objectsStart() - political - 8 + 60));
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console,
              lostLines("The fixed records of damaged.sds cannot be read: the political record "
                        "does not end where its size words say, at offset " +
                        std::to_string(political) +
                        "\nThey cannot be rebuilt from nothing: name an older save of the same "
                        "campaign third to take them from it; nothing was written\n"));
    EXPECT_EQ(run.folder.size(), 1U) << "only damaged.sds";
}

// The first hex record's declared size runs past the end of the file.
fixture::Bytes withDamagedHexRecord(const fixture::Bytes& intact) {
    fixture::Bytes damaged = intact;
    setWord(damaged, recordWithTag(damaged, ".?AVtMetaMapHex@@"), 0x7FFFFFFF);
    return damaged;
}

std::string fixedPartLine(const fixture::Bytes& damaged) {
    return "The fixed records of damaged.sds cannot be read: the file ends inside the hex "
           "records, at offset " +
           std::to_string(recordWithTag(damaged, ".?AVtMetaMapHex@@")) + "\n";
}

TEST(SalvageRun, DamagedFixedRecordsWithoutAnOlderSaveWriteNothing) {
    const fixture::Bytes damaged = withDamagedHexRecord(Example{}.bytes());
    const Salvaged run = salvage(damaged);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console, lostLines(fixedPartLine(damaged) +
                                     "They cannot be rebuilt from nothing: name an older save "
                                     "of the same campaign third to take them from it; nothing "
                                     "was written\n"));
    EXPECT_EQ(run.folder.size(), 1U) << "only damaged.sds";
}

TEST(SalvageRun, DamagedFixedRecordsAreTakenFromAnOlderSave) {
    const Example example;
    fixture::Database older = example.db;
    older.campaign.currentTurn = 20;
    older.lastObjectId = 900;
    older.objects.resize(4);  // an older save held fewer objects
    const fixture::Bytes damaged = withDamagedHexRecord(example.bytes());
    const fixture::Bytes olderBytes = older.build();
    const Salvaged run = salvage(damaged, &olderBytes);

    // Every byte of the damaged file before its first object is listed.
    const std::size_t fixedBytes = example.objectsStart();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              lostLines(fixedPartLine(damaged) +
                        "The header, campaign, map, hexes and political record are taken from "
                        "older.sds\n"
                        "Left out: offset 0, " +
                        std::to_string(fixedBytes) +
                        " bytes: the damaged fixed records and what follows them up to the "
                        "first whole object, taken from the older save instead\n") +
                  writtenLines(recordsWith(13), "Salvaged 13 of 13 objects; 1 range of " +
                                                    grouped(fixedBytes) + " bytes left out"));
    // The older save's fixed records, the damaged file's objects and the
    // larger of the two last object ids.
    fixture::Database expected = older;
    expected.objects = example.db.objects;
    expected.lastObjectId = example.db.lastObjectId;
    EXPECT_EQ(run.folder.at("out.sds"), asText(expected.build()));
}

TEST(SalvageRun, AnOlderSaveWhoseFixedRecordsCannotBeReadEitherWritesNothing) {
    const fixture::Bytes damaged = withDamagedHexRecord(Example{}.bytes());
    fixture::Bytes older = Example{}.bytes();
    older.resize(100);
    const Salvaged run = salvage(damaged, &older);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console, lostLines(fixedPartLine(damaged) +
                                     "older.sds cannot give them either: ERROR: the input file "
                                     "ends inside the campaign record, so it cannot be "
                                     "processed; nothing was written\n"));
    EXPECT_EQ(run.folder.size(), 2U) << "only damaged.sds and older.sds";
}

TEST(SalvageRun, AnOlderSaveIsNotUsedWhereTheFixedRecordsReadWhole) {
    const Example example;
    fixture::Bytes damaged = example.bytes();
    damaged.resize(example.offsetOf(12) + 50);
    fixture::Database older = example.db;
    older.campaign.currentTurn = 20;
    const fixture::Bytes olderBytes = older.build();
    const Salvaged run = salvage(damaged, &olderBytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.console.starts_with(
        lostLines("The fixed records of damaged.sds read whole; older.sds is not needed\n"
                  "Left out: offset ")))
        << run.console;
    EXPECT_EQ(run.folder.at("out.sds"), asText(example.without(12)));
}

// The output never replaces an input, under any name; nothing is written.
struct OutputClash {
    const char* name;
    std::vector<std::string> args;
    std::string line;
};

class SalvageOutput : public ::testing::TestWithParam<OutputClash> {};

TEST_P(SalvageOutput, ThatWouldReplaceAnInputIsRefused) {
    TempDir dir;
    const fixture::Bytes damaged = withDamagedHexRecord(Example{}.bytes());
    fixture::writeFile(dir.file("damaged.sds"), damaged);
    fixture::writeFile(dir.file("older.sds"), Example{}.bytes());
    std::error_code linkError;
    fs::create_hard_link(dir.file("older.sds"), dir.file("link.sds"), linkError);
    if (linkError && GetParam().args[2] == "link.sds") {
        GTEST_SKIP() << "this file system makes no hard links";
    }
    const auto before = testing_support::contentsOf(dir.path());
    const auto run = runDbmaintExe(dir, GetParam().args, "");
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.console, GetParam().line + "\n");
    EXPECT_EQ(testing_support::contentsOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Clashes, SalvageOutput,
    ::testing::Values(
        OutputClash{"TheDamagedFile",
                    {"--salvage", "damaged.sds", "damaged.sds"},
                    "The output database damaged.sds would replace the input database "
                    "damaged.sds; give the output a name of its own"},
        OutputClash{"TheOlderSave",
                    {"--salvage", "damaged.sds", "older.sds", "older.sds"},
                    "The output database older.sds would replace the input database "
                    "older.sds; give the output a name of its own"},
        OutputClash{"ALinkToTheOlderSave",
                    {"--salvage", "damaged.sds", "link.sds", "older.sds"},
                    "The output database link.sds would replace the input database "
                    "older.sds; give the output a name of its own"},
        OutputClash{"AnInfoFile",
                    {"--salvage", "damaged.sds", "camp.info", "older.sds"},
                    "The output database camp.info would be the camp.info this run writes "
                    "beside it; give the database another name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
