// Whole runs of the cleaner in-process, with the files held in memory.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <new>
#include <sstream>

#include "cleaner.h"
#include "database_builder.h"
#include "memory_files.h"
#include "transcripts.h"

namespace dbclean {
namespace {

using testing::bannerText;
using testing::Captain;
using testing::cleaningText;
using testing::CompleteRun;
using testing::completeTranscript;
using testing::countingText;
using testing::DatabaseBuilder;
using testing::keyPromptText;
using testing::MemoryFiles;
using testing::sortingText;

// What a run shows apart from the files, which stay with the caller in MemoryFiles.
struct RunResult {
    int status = 0;
    std::string transcript;
    int keyWaits = 0;
};

RunResult runWith(MemoryFiles& files) {
    std::ostringstream console;
    RunResult result;
    // The callback counts key waits instead of blocking for one. It captures result by reference,
    // so result has to outlive the run.
    CleanerIo io{console, files, [&result] { ++result.keyWaits; }};
    result.status = runCleaner(io);
    result.transcript = console.str();
    return result;
}

// The caller owns files, so it can arrange a failure before the run and inspect the output and
// write count afterwards. The name must match the one the cleaner looks for.
RunResult runOn(const Bytes& database, MemoryFiles& files) {
    files.files["Qrv7Spd.sds"] = database;
    return runWith(files);
}

// A database with something of every kind to remove and to keep.
struct MixedDatabase {
    DatabaseBuilder db{3};
    // Piece indices as returned by the builder, in the form expectedOutput takes. Piece 0 is the
    // header; with 3 hexes the first added record is piece 7, so this set ends up as {8, 10, 12,
    // 15}.
    std::set<std::size_t> removed;

    // Three single records, 3 hexes, 2 characters, 4 ships, 1 news, 2 auctions and 1 prepared
    // missions make 16 objects; four are removed and 12 stay. The transcript tests use these
    // numbers, so adding a record here means updating them and transcriptUpToFirstPass.
    MixedDatabase() {
        db.character(10, Captain::Human);
        removed.insert(db.character(11, Captain::Ai));
        db.ship(20, 10);                  // owned by a human captain
        removed.insert(db.ship(21, 11));  // owned by an AI captain
        db.ship(22, 11);                  // AI captain's, but offered
        removed.insert(db.ship(23, 0));   // shipyard vessel nobody offers
        db.news(40);
        // This valid auction is what keeps ship 22, although its captain is removed.
        db.auction(30, 22);
        removed.insert(db.auction(31, 99));  // ship 99 does not exist
        db.preparedMissions(50);
    }
};

TEST(CleanerRun, RemovesAiCaptainsOrphanedShipsAndInvalidAuctions) {
    MixedDatabase mixed;
    const Bytes input = mixed.db.build();
    MemoryFiles files;
    const RunResult result = runOn(input, files);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.transcript,
              completeTranscript(
                  {.objectCount = 16, .hexes = 3, .auctionValid = {true, false}, .newCount = 12}));
    EXPECT_EQ(files.files["Qrv7Spd.out"], mixed.db.expectedOutput(mixed.removed));
    EXPECT_EQ(files.files["Qrv7Spd.sds"], input);
    // One write for each pass: the first stores the kept bytes, the second stores them again with
    // the new object count.
    EXPECT_EQ(files.writes, 2);
    EXPECT_EQ(result.keyWaits, 1);
}

// The header from build() already holds the right count, 3 + 2 hexes + 3 added records = 8, so
// rewriting it changes no byte and the output equals the input.
TEST(CleanerRun, NothingToRemoveGivesTheInputBack) {
    DatabaseBuilder db;
    db.character(10, Captain::Human);
    db.ship(20, 10);
    db.news(40);
    const Bytes input = db.build();
    MemoryFiles files;
    const RunResult result = runOn(input, files);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.transcript,
        completeTranscript({.objectCount = 8, .hexes = 2, .auctionValid = {}, .newCount = 8}));
    EXPECT_EQ(files.files["Qrv7Spd.out"], input);
}

// Calls runWith directly so that no input file exists. Even this early exit waits for a key once,
// and the error text names the file and the directory searched.
TEST(CleanerRun, MissingInputStopsAfterTheBanner) {
    MemoryFiles files;
    const RunResult result = runWith(files);
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.transcript, bannerText() +
                                     "Fatal:  Couldn't open file!\n"
                                     "        Looked for Qrv7Spd.sds in /memory\n"
                                     "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                     keyPromptText());
    // count() looks without inserting, while operator[] would create the very entry whose absence
    // is tested.
    EXPECT_TRUE(files.files.count("Qrv7Spd.out") == 0);
    EXPECT_EQ(result.keyWaits, 1);
}

// The object count occupies bytes 4 to 7, so 8 bytes are the minimum. Length 7 is the closest
// miss, with three of the four count bytes present.
class TooShortTest : public ::testing::TestWithParam<int> {};

TEST_P(TooShortTest, DatabaseWithoutACompleteCountStops) {
    MemoryFiles files;
    const RunResult result = runOn(Bytes(static_cast<std::size_t>(GetParam()), 0x01), files);
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.transcript, bannerText() +
                                     "Info:   Database opened.\n"
                                     "Info:   Reading database into the buffer...\n"
                                     "Fatal:  The database is too short to hold an object count.\n"
                                     "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                     keyPromptText());
    EXPECT_EQ(files.files.count("Qrv7Spd.out"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TooShortTest, ::testing::Values(0, 1, 7),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

// Status -4 instead of -1 shows that the length check passed, and so did the count check, as 0
// markers match a count of 0. The run then stops at the census with 0 - 3 = -3.
TEST(CleanerRun, EightBytesAreEnoughForTheCount) {
    MemoryFiles files;
    // Count 0, no markers: the census then misses the three single records.
    const RunResult result = runOn(Bytes{'S', 'V', '0', '5', 0, 0, 0, 0}, files);
    EXPECT_EQ(result.status, -4);
}

// The markers are 3 single records, 2 hexes and 1 ship. The transcript is compared byte for byte,
// and the closing line has two spaces before "Shutting" for statuses -3 and -4 but one space for
// -1 and -6.
TEST(CleanerRun, CountMismatchNamesBothCounts) {
    DatabaseBuilder db;
    db.ship(20, 0);
    db.objectCount(7);  // one more than the six markers
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, -3);
    EXPECT_EQ(result.transcript,
              bannerText() + countingText(7, 6) +
                  "Fatal:  The number of objects found was 6, but\n"
                  "        according to the database, there should be 7 objects.\n"
                  "        The object count will have to be changed to 6 before the\n"
                  "        database is useable.\n"
                  "        (The object count is hex pairs 5,6,7,8 -- pairs read in reverse)\n"
                  "\n"
                  "Fatal:  Error (-3) encountered.  Shutting down.\n" +
                  keyPromptText());
    EXPECT_EQ(files.files.count("Qrv7Spd.out"), 0u);
}

// 0xFFFFFFFE is -2 as a signed 32-bit number. It cannot match a marker count, so the run ends as a
// mismatch, and both places that print the count must treat it as signed.
TEST(CleanerRun, NegativeHeaderCountIsPrintedSigned) {
    DatabaseBuilder db;
    db.objectCount(0xFFFFFFFE);
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, -3);
    EXPECT_NE(result.transcript.find("Info:   Database object count: -2\n"), std::string::npos);
    EXPECT_NE(result.transcript.find("there should be -2 objects.\n"), std::string::npos);
}

// extraUncountedRecords is used just when withSingleRecords is true. unaccounted is the signed
// number expected in the message.
struct UnaccountedCase {
    const char* name;
    int extraUncountedRecords;
    bool withSingleRecords;
    long long unaccounted;
};

class UnaccountedTest : public ::testing::TestWithParam<UnaccountedCase> {};

// In both branches the header count equals the number of markers, so the run gets past the count
// check and reaches the census, which is what has to stop it.
TEST_P(UnaccountedTest, StopsBeforeWritingAnything) {
    Bytes input;
    int markers = 0;
    if (GetParam().withSingleRecords) {
        // A second campaign object is a surplus because the census allows for a single one. With
        // one extra record there are 6 markers: 6 - 1 hex - 1 ship - 3 = 1.
        DatabaseBuilder db(1);
        for (int i = 0; i < GetParam().extraUncountedRecords; ++i)
            db.record({".?AVtCampaignObject@@", 70 + static_cast<std::uint32_t>(i), {}});
        db.ship(20, 0);
        input = db.build();
        markers = db.classMarkers();
    } else {
        // The header and one ship, without campaign, map and political records.
        input = testing::bytesOf("SV05");
        // Assembled by hand because DatabaseBuilder's constructor adds the single records itself.
        // The header is 12 bytes: the four letters, an object count of 1 and the last object id.
        testing::appendU32(input, 1);
        testing::appendU32(input, 20);
        const Bytes ship = testing::frameRecord({".?AVtShip@@", 20, Bytes(20, 0)});
        input.insert(input.end(), ship.begin(), ship.end());
        markers = 1;
    }
    MemoryFiles files;
    const RunResult result = runOn(input, files);
    const auto u = std::to_string(GetParam().unaccounted);
    EXPECT_EQ(result.status, -4);
    EXPECT_EQ(result.transcript,
              bannerText() + countingText(markers, markers) +
                  sortingText(GetParam().withSingleRecords ? 1 : 0) + "Fatal:  " + u +
                  " objects unaccounted for during sort process.\n"
                  "        This should not have happened.  Please send me a copy of your "
                  "database \n"
                  "        so I can update the program.\n"
                  "Fatal:  Error (-4) encountered.  Shutting down.\n" +
                  keyPromptText());
    EXPECT_EQ(files.files.count("Qrv7Spd.out"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Census, UnaccountedTest,
                         ::testing::Values(UnaccountedCase{"OneExtraRecord", 1, true, 1},
                                           UnaccountedCase{"TwoExtraRecords", 2, true, 2},
                                           UnaccountedCase{"NoSingleRecords", 0, false, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text a MixedDatabase run prints before its first write: header count and markers both 16, 3
// hexes, first auction valid and second invalid. The failure tests append their own endings to it.
std::string transcriptUpToFirstPass() {
    return bannerText() + countingText(16, 16) + sortingText(3) + cleaningText({true, false});
}

// The first pass has no output to read back, so the error follows directly on the auction results
// and no new count is printed.
TEST(CleanerRun, FailedFirstWriteIsReported) {
    MixedDatabase mixed;
    MemoryFiles files;
    files.failWriteNumber = 1;
    const RunResult result = runOn(mixed.db.build(), files);
    EXPECT_EQ(result.status, -6);
    EXPECT_EQ(result.transcript, transcriptUpToFirstPass() +
                                     "Fatal:  Couldn't write file!\n"
                                     "Fatal:  Error (-6) encountered. Shutting down.\n" +
                                     keyPromptText());
    EXPECT_EQ(result.keyWaits, 1);
}

// By now the first file has been written, read back and counted, so the new count of 12 appears
// before the error.
TEST(CleanerRun, FailedSecondWriteIsReported) {
    MixedDatabase mixed;
    MemoryFiles files;
    files.failWriteNumber = 2;
    const RunResult result = runOn(mixed.db.build(), files);
    EXPECT_EQ(result.status, -6);
    EXPECT_EQ(result.transcript, transcriptUpToFirstPass() +
                                     "Info:   Getting new object count...\n"
                                     "Info:   New object count is: 12\n"
                                     "Info:   Starting second pass...\n"
                                     "Fatal:  Couldn't write file!\n"
                                     "Fatal:  Error (-6) encountered. Shutting down.\n" +
                                     keyPromptText());
}

// The write itself reports no failure; the loss is noticed when the file read back is shorter than
// what was written. That is reported as a file that cannot be opened, before any new count is
// printed.
TEST(CleanerRun, ShortReadBackCannotBeOpened) {
    MixedDatabase mixed;
    MemoryFiles files;
    files.truncateWrites = true;
    const RunResult result = runOn(mixed.db.build(), files);
    EXPECT_EQ(result.status, -6);
    EXPECT_EQ(result.transcript, transcriptUpToFirstPass() +
                                     "Fatal:  Couldn't open file!\n"
                                     "Fatal:  Error (-6) encountered. Shutting down.\n" +
                                     keyPromptText());
}

// Running out of memory at any point after the input is read ends the run with status -1.
class OutOfMemoryTest : public ::testing::TestWithParam<int> {};

TEST_P(OutOfMemoryTest, EndsWithStatusMinusOne) {
    MixedDatabase mixed;
    MemoryFiles files;
    files.outOfMemoryCall = GetParam();
    const RunResult result = runOn(mixed.db.build(), files);
    EXPECT_EQ(result.status, -1);
    // Just the two ends are compared, because the middle depends on the operation that fails: by
    // the second pass's write, the new count has already been printed.
    EXPECT_TRUE(result.transcript.starts_with(transcriptUpToFirstPass())) << result.transcript;
    EXPECT_TRUE(
        result.transcript.ends_with("Fatal:  There is not enough memory to clean the database.\n"
                                    "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                    keyPromptText()))
        << result.transcript;
    EXPECT_EQ(result.keyWaits, 1);
}

// 1: the first pass's write, 2: the read-back, 3: the second pass's write.
std::string fileOperationName(const ::testing::TestParamInfo<int>& info) {
    // The order must follow the operation numbers, which start at 1. at() throws if a parameter is
    // added without a name here.
    constexpr std::array<const char*, 3> kOperations = {"FirstPassWrite", "ReadBack",
                                                        "SecondPassWrite"};
    return kOperations.at(static_cast<std::size_t>(info.param - 1));
}

INSTANTIATE_TEST_SUITE_P(FileOperations, OutOfMemoryTest, ::testing::Values(1, 2, 3),
                         fileOperationName);

// The expected bytes come back just if the second pass writes the whole kept content again;
// replacing the four count bytes alone would leave the altered byte content in place.
TEST(CleanerRun, SecondPassRewritesAFileThatDiffersFromTheFirstPass) {
    MixedDatabase mixed;
    MemoryFiles files;
    files.corruptFirstWrite = true;
    const RunResult result = runOn(mixed.db.build(), files);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(files.files["Qrv7Spd.out"], mixed.db.expectedOutput(mixed.removed));
}

// Numbers start at 0 and include the auctions thrown out, so the valid one is object 1. With 2
// hexes the header and fixed records are pieces 0 to 5 and the ship is piece 6.
TEST(CleanerRun, AuctionResultsAreNumberedInFileOrder) {
    DatabaseBuilder db;
    db.ship(20, 0);
    db.auction(30, 99);                     // piece 7
    db.auction(31, 20);                     // piece 8
    db.auction(32, 20, /*shipMarkers=*/1);  // piece 9: falls back to the first four bytes
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.transcript.find("Info:   ?AVtAuctionItem object 0 is invalid and will be "
                                     "thrown out!\n"
                                     "Info:   ?AVtAuctionItem object 1 is OK.\n"
                                     "Info:   ?AVtAuctionItem object 2 is invalid and will be "
                                     "thrown out!\n"),
              std::string::npos);
    EXPECT_EQ(files.files["Qrv7Spd.out"], db.expectedOutput({7, 9}));
}

// The match keeps two objects: the auction has a ship to sell, and the ship, which has no captain,
// counts as offered. Nothing is removed, so the expected set is empty.
TEST(CleanerRun, FirstFourBytesCanNameAnExistingShip) {
    // The fallback identifier is the database's first four bytes ("SV05").
    constexpr std::uint32_t kFirstFour = 0x35305653;
    DatabaseBuilder db;
    db.ship(kFirstFour, 0);
    db.auction(30, 0, /*shipMarkers=*/0);
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(files.files["Qrv7Spd.out"], db.expectedOutput({}));
}

TEST(CleanerRun, OverlappingObjectsRemoveEachByteOnce) {
    // An AI captain whose declared size swallows the ship after it: the ship's bytes are
    // covered twice but leave the output once, and the read-back takes the whole output.
    DatabaseBuilder db;
    // The captain's own fields take 48 bytes after the size words; it claims 10 more.
    const std::size_t ai = db.record({".?AVtServCharacter@@", 11, Bytes(10, 0), 48 + 10});
    // The captain's extent of 58 + 8 = 66 bytes reaches 10 bytes into this 60-byte record. The
    // extents add up to 126, yet 116 distinct bytes leave the file; an output length based on the
    // sum would come out 10 bytes short.
    const std::size_t ship = db.ship(21, 0);
    db.news(40);
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(files.files["Qrv7Spd.out"], db.expectedOutput({ai, ship}));
    // Eight markers before (3 single, 2 hexes, captain, ship, news), less the captain and the
    // ship.
    EXPECT_NE(result.transcript.find("Info:   New object count is: 6\n"), std::string::npos);
}

TEST(CleanerRun, ObjectRunningPastTheEndIsCutAtTheEnd) {
    DatabaseBuilder db;
    db.news(40);
    // Added last, so cutting its extent at the end of the file removes exactly this record and
    // leaves the pieces before it whole.
    const std::size_t ai = db.record({".?AVtServCharacter@@", 11, Bytes(10, 0), 100000});
    MemoryFiles files;
    const RunResult result = runOn(db.build(), files);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(files.files["Qrv7Spd.out"], db.expectedOutput({ai}));
}

TEST(CleanerRun, MarkerNearTheStartRemovesOnlyBytesInsideTheFile) {
    // A ship marker right after the count field: its object would begin 5 bytes before the
    // file, its size word reads as 0, so it covers the first 3 bytes of the file.
    Bytes input{'S', 'V', '0', '5', 4, 0, 0, 0};
    // Four markers match the header count of 4, and one ship plus the three single records leaves
    // nothing unaccounted for, so the run goes on to the removal. The ship goes because no captain
    // and no auction here claims it.
    const std::string markers = "?AVtShip@@ ?AVtCampaignObject@@ ?AVtMapObject@@ ?AVtPolitical@@";
    input.insert(input.end(), markers.begin(), markers.end());
    MemoryFiles files;
    const RunResult result = runOn(input, files);
    EXPECT_EQ(result.status, 0);
    Bytes expected(input.begin() + 3, input.end());
    // The count of the markers left (all four: only "SV0" went) lands at offsets 4 to 7 of
    // the shorter output.
    expected[4] = 4;
    // Offsets 5 to 7 of the output held "?AV", the start of the ship marker at input offsets 8 to
    // 10. The markers therefore have to be counted before the count is stored, or the result would
    // be 3.
    expected[5] = 0;
    expected[6] = 0;
    expected[7] = 0;
    EXPECT_EQ(files.files["Qrv7Spd.out"], expected);
}

}  // namespace
}  // namespace dbclean
