// Differential runs: the cleaner and the plain token-by-token cleaner of literal_cleaner.h run
// on the same databases and must print the same transcript, end with the same status and
// leave the same output file (or none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cleaner.h"
#include "database_builder.h"
#include "literal_cleaner.h"
#include "memory_files.h"

namespace dbclean {
namespace {

using testing::appendU32;
using testing::bytesOf;
using testing::Captain;
using testing::DatabaseBuilder;
using testing::frameRecord;
using testing::kShipMarkerBytes;
using testing::LiteralRun;
using testing::MemoryFiles;
using testing::RecordFields;
using testing::runLiteralCleaner;

// ---------------------------------------------------------------------------------------------
// Running the cleaner in memory

struct RealRun : LiteralRun {
    // Only the real cleaner can fail this: runReal sets it to false when the input bytes differ
    // after the run, and runsAgree then reports a mismatch even if status, transcript and output
    // agree.
    bool inputKept = true;
};

RealRun runReal(const std::optional<Bytes>& input) {
    MemoryFiles files;
    files.readChunk = 3;
    // With no input the in-memory store stays empty, so the cleaner meets a missing file. An
    // engaged but empty `input` is a different case: a file of zero bytes.
    if (input) files.files[kInputName] = *input;
    std::ostringstream console;
    CleanerIo io{console, files, [] {}};
    RealRun run;
    run.status = runCleaner(io);
    run.transcript = console.str();
    // The output is looked up rather than indexed, because indexing would create an empty file.
    // "No output" and "an output of 0 bytes" must stay apart, since runsAgree compares the
    // optionals.
    if (const auto it = files.files.find(kOutputName); it != files.files.end())
        run.output = it->second;
    // `!input` has to come first: without an input there is no entry for at() to find and nothing
    // that could have been changed.
    run.inputKept = !input || files.files.at(kInputName) == *input;
    return run;
}

std::string hexDump(const Bytes& bytes) {
    std::string text;
    // Room for two hex digits and the terminating zero. "%02X" of a byte never needs more.
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        // A line break precedes every 32nd byte, including byte 0, so a dump starts on its own
        // line under the text before it. Empty input gives an empty string.
        text += (i % 32 == 0 ? "\n  " : " ") + std::string(cell);
    }
    return text;
}

std::string describeOutput(const std::optional<Bytes>& output) {
    if (!output) return "no output file";
    return std::to_string(output->size()) + " bytes:" + hexDump(*output);
}

// Where two transcripts part, with a little of what precedes it.
std::string transcriptDifference(const std::string& model, const std::string& real) {
    // The overload with both end iterators copes with transcripts of different length. If one is a
    // prefix of the other, the mismatch lies at the end of the shorter one.
    const auto split = std::mismatch(model.begin(), model.end(), real.begin(), real.end());
    const auto at = static_cast<std::size_t>(split.first - model.begin());
    // The window starts up to 80 characters before the mismatch. With a mismatch at 500 it shows
    // characters 420 to 619 of each transcript; with one at 30 it starts at 0. `from` never
    // exceeds `at`, so it is within both strings and substr() cannot throw.
    const std::size_t from = at >= 80 ? at - 80 : 0;
    return "transcripts part at character " + std::to_string(at) + "\n  model: [" +
           model.substr(from, 200) + "]\n  real:  [" + real.substr(from, 200) + "]";
}

::testing::AssertionResult runsAgree(const std::optional<Bytes>& input) {
    // Both runs get the same untouched input and share no state, so their order does not matter.
    const LiteralRun model = runLiteralCleaner(input);
    const RealRun real = runReal(input);
    if (model.status == real.status && model.transcript == real.transcript &&
        model.output == real.output && real.inputKept)
        return ::testing::AssertionSuccess();
    // Every difference is collected, not just the first, because a wrong status often explains a
    // wrong transcript or output. The input is dumped too, so that a failing random database can
    // be rebuilt; above 2048 bytes only its size is given.
    auto failure = ::testing::AssertionFailure();
    if (!real.inputKept) failure << "the input file was changed\n";
    failure << "status: model " << model.status << ", real " << real.status << "\n";
    if (model.transcript != real.transcript)
        failure << transcriptDifference(model.transcript, real.transcript) << "\n";
    if (model.output != real.output)
        failure << "output, model: " << describeOutput(model.output)
                << "\noutput, real:  " << describeOutput(real.output) << "\n";
    if (input)
        failure << "input, " << input->size()
                << " bytes:" << (input->size() <= 2048 ? hexDump(*input) : "");
    return failure;
}

// ---------------------------------------------------------------------------------------------
// Objects with the layout the cleaner reads, with an optional wrong declared size

constexpr std::uint32_t kFirstFourBytes = 0x35305653;  // "SV05", the builder's save version

RecordFields characterFields(std::uint32_t id, int ffRun) {
    // The name takes 11 bytes, and the 0xFF run follows it directly. The tests use a run of 12 or
    // more for a human captain and a shorter one for an AI captain. `ffRun` must not be negative,
    // as the cast would turn it into a huge count. With a run of 0 the record is 66 bytes long, so
    // its true declared size is 58.
    Bytes body = bytesOf("CaptainName");
    body.insert(body.end(), static_cast<std::size_t>(ffRun), 0xFF);
    body.insert(body.end(), 9, 0x00);
    return {".?AVtServCharacter@@", id, body};
}

RecordFields shipFields(std::uint32_t id, std::uint32_t captainId) {
    // These nine filler bytes put the owner at offset 46 of the record: 8 bytes of size words, 4
    // of tag length, 11 of tag, 4 + 6 of header, 4 of object id, then 9. The test that cuts a ship
    // inside its owner depends on this offset. The whole record is 60 bytes.
    Bytes body(9, 0x42);
    appendU32(body, captainId);
    body.insert(body.end(), 10, 0x00);
    return {".?AVtShip@@", id, body};
}

// Each auction-ship marker is followed by a value: the offered ship after the second one.
RecordFields auctionFields(std::uint32_t id, std::uint32_t offeredShip, int shipMarkers) {
    Bytes body(5, 0x00);
    for (int i = 0; i < shipMarkers; ++i) {
        body.insert(body.end(), kShipMarkerBytes.begin(), kShipMarkerBytes.end());
        // The first marker gets 0x7777, the second the offered ship, a third 0x7779. With fewer
        // than two markers `offeredShip` is not written at all, so such an auction names no ship.
        appendU32(body, i == 1 ? offeredShip : 0x7777 + static_cast<std::uint32_t>(i));
    }
    body.insert(body.end(), 3, 0x00);
    return {".?AVtAuctionItem@@", id, body};
}

RecordFields sized(RecordFields fields, std::int64_t declaredSize) {
    // Works on its own copy, so the caller's fields keep their true size. A value of -1 means "the
    // true size" to frameRecord; to get a size word with all bits set, pass 0xFFFFFFFF, which is
    // positive in 64 bits.
    fields.declaredSize = declaredSize;
    return fields;
}

// The true declared size of a record (what follows its two size words).
std::int64_t trueSize(const RecordFields& fields) {
    // Measured from the framed bytes, so the result is right even if `fields` already carries a
    // wrong declared size. The 8 are the two size words, which the declared size leaves out.
    return static_cast<std::int64_t>(frameRecord(fields).size()) - 8;
}

void setCount(Bytes& database, std::uint32_t count) {
    // The count is stored little-endian at offsets 4 to 7. In a file shorter than 8 bytes only the
    // bytes that exist are written: 6 bytes take just the low half, and 4 or fewer stay unchanged.
    for (std::size_t k = 0; k < 4 && 4 + k < database.size(); ++k)
        database[4 + k] = static_cast<std::uint8_t>(count >> (8 * k));
}

// The header count that agrees with the class markers of the bytes.
std::uint32_t markerCount(const Bytes& bytes) {
    // After a hit the search goes on one byte later. The marker cannot overlap itself, so no
    // occurrence is missed or counted twice. Tags with the leading dot count as well, since the
    // marker is found inside them.
    const Bytes marker = bytesOf("?AVt");
    std::uint32_t count = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), marker.begin(), marker.end())) != bytes.end(); ++it)
        ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Named databases

struct NamedDatabase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that googletest accepts there.
    const char* name;
    // Called inside the test body, so the databases are not built during static initialisation. An
    // empty optional stands for a missing input file.
    std::function<std::optional<Bytes>()> make;
};

Bytes mixedDatabase() {
    // One object of each kind with both outcomes, as the LiteralModel test lays them down:
    // character 11 goes, and so do its ship 21, the shipyard vessel 23 and auction 31, whose ship
    // 99 does not exist. Ship 22 also belongs to character 11 but stays because auction 30 offers
    // it.
    DatabaseBuilder db(3);
    db.character(10, Captain::Human);
    db.character(11, Captain::Ai);
    db.ship(20, 10);
    db.ship(21, 11);
    db.ship(22, 11);
    db.ship(23, 0);
    db.news(40);
    db.auction(30, 22);
    db.auction(31, 99);
    db.preparedMissions(50);
    return db.build();
}

// A character record whose twelve 0xFF bytes begin `offset` bytes after its last byte (a
// negative offset: inside it).
Bytes humanRunNearTheEnd(int offset) {
    DatabaseBuilder db;
    const RecordFields human = characterFields(10, 12);
    // Size words, tag, header word and bytes, object id, "CaptainName", then the run.
    const std::int64_t runStart = 8 + 4 + 20 + 4 + 6 + 4 + 11;
    // `runStart` adds up to 57. Offset 0 puts the record's last byte at 57, on the first 0xFF;
    // offset -1 at 58, so two 0xFF bytes lie inside; offset 1 at 56, so the run lies wholly
    // outside.
    const std::int64_t lastByte = runStart - offset;
    // `lastByte + 1` is the record's whole extent, and the declared size leaves out the 8 bytes of
    // size words: 50 for offset 0. All bytes of the record are still written, so the rest of the
    // run follows as stray bytes.
    db.record(sized(human, lastByte + 1 - 8));
    db.ship(20, 10);
    db.news(40);
    return db.build();
}

// A class marker `padding` bytes after the count field, so that its object begins before the
// file and the values the cleaner reads lie partly before it.
Bytes markerNearTheStart(std::string_view firstMarker, std::uint32_t firstFour,
                         std::size_t padding) {
    Bytes bytes;
    appendU32(bytes, firstFour);
    appendU32(bytes, 0);
    // An object begins 13 bytes before its marker: two size words, the tag length and the dot. The
    // marker stands at 8 + padding, so the object begins at padding - 5. Padding 0 gives -5, 3
    // gives -2 and 5 gives 0. With 3, file bytes 0 and 1 are the upper half of the size word; with
    // 5, `firstFour` is the whole size word.
    bytes.insert(bytes.end(), padding, 0xFF);
    const Bytes marker = bytesOf(firstMarker);
    bytes.insert(bytes.end(), marker.begin(), marker.end());
    const Bytes rest = bytesOf(" ?AVtCampaignObject@@ ?AVtMapObject@@ ?AVtPoliticalObject@@");
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    // Has to come after the markers are in place, as it counts them. This replaces the 0 written
    // above, so the bytes at offset 4 are 4 in these databases.
    setCount(bytes, markerCount(bytes));
    return bytes;
}

// An AI character at the very start of the file whose declared size leaves only the last
// `kept` bytes: the output can be too short to take the whole count.
Bytes characterCoveringAllBut(std::size_t kept) {
    // Twelve zeros and the dot put the class marker at offset 13, so the object begins exactly at
    // 0. Its size word is then the file's first four bytes, and its size copy coincides with the
    // count field.
    Bytes bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.'};
    const Bytes rest = bytesOf("?AVtServCharacter@@ ?AVtCampaignObject@@ ?AVtMapObject@@ ?AVt");
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    // The text above ends in a bare "?AVt", which makes up the last four bytes; anything kept
    // beyond that is padded with "x". With `kept` 4 the file has 74 bytes and the object covers
    // 70; with 6 the file has 76 and the object still covers 70.
    bytes.insert(bytes.end(), kept > 4 ? kept - 4 : 0, 'x');
    const auto covered = static_cast<std::uint32_t>(bytes.size() - kept);
    // The size word leaves out the 8 bytes of size words, so 70 covered bytes are written as 62.
    // setCount afterwards touches only offsets 4 to 7 and leaves this word alone.
    for (std::size_t k = 0; k < 4; ++k)
        bytes[k] = static_cast<std::uint8_t>((covered - 8) >> (8 * k));
    setCount(bytes, markerCount(bytes));
    return bytes;
}

// A database whose last object is cut off after `kept` bytes, in the middle of a value that
// the cleaner reads.
Bytes endingInACutObject(const RecordFields& last, std::size_t kept) {
    DatabaseBuilder db;
    db.character(10, Captain::Human);
    db.ship(21, 0);
    Bytes bytes = db.build();
    const Bytes cut = frameRecord(last);
    // `kept` must not exceed the length of the framed record, or the copy would read past its end.
    // The record's size words still declare the full length, so the object claims more bytes than
    // the file holds.
    bytes.insert(bytes.end(), cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(kept));
    setCount(bytes, markerCount(bytes));
    return bytes;
}

Bytes manyNews(int news, int aiCaptains) {
    // One hex record and the three single records make 4 markers besides the news and captains.
    // 300 news give 304, which needs a second count byte. 250 news and 10 AI captains give 264,
    // and 254 once the captains are gone, so the second byte of the count must fall to 0.
    DatabaseBuilder db(1);
    for (int i = 0; i < news; ++i) db.news(100 + static_cast<std::uint32_t>(i));
    for (int i = 0; i < aiCaptains; ++i)
        db.character(10 + static_cast<std::uint32_t>(i), Captain::Ai);
    return db.build();
}

const NamedDatabase kNamedDatabases[] = {
    {"NoInputFile", [] { return std::nullopt; }},
    {"OnlyTheSingleRecords", [] { return DatabaseBuilder(0).build(); }},
    {"EveryKindToKeepAndToRemove", [] { return mixedDatabase(); }},
    {"ShipyardVesselOfACharacterWithIdZero",
     [] {
         // Owner 0 otherwise marks a shipyard vessel; here a human captain has that id as well, so
         // both rules apply to ships 20 and 21.
         DatabaseBuilder db;
         db.character(0, Captain::Human);
         db.ship(20, 0);
         db.ship(21, 0);
         db.character(1, Captain::Ai);
         db.ship(22, 1);
         return db.build();
     }},
    {"OwnerWithAllBitsSet",
     [] {
         // As a signed word this owner is -1, a value easily confused with "none". Ship 20 stands
         // before its captain's record and ship 21 after it, so the order of the records is
         // covered too.
         DatabaseBuilder db;
         db.ship(20, 0xFFFFFFFF);
         db.character(0xFFFFFFFF, Captain::Human);
         db.ship(21, 0xFFFFFFFF);
         db.character(0xFFFFFFFE, Captain::Ai);
         db.ship(22, 0xFFFFFFFE);
         return db.build();
     }},
    {"AuctionsWithZeroToThreeShipMarkers",
     [] {
         DatabaseBuilder db;
         db.ship(20, 0);
         db.ship(21, 0);
         // Auctions 30 to 33 offer ship 20 and 40 to 43 offer ship 21, but only those with two or
         // three markers contain that id.
         for (int markers = 0; markers <= 3; ++markers) {
             db.auction(30 + static_cast<std::uint32_t>(markers), 20, markers);
             db.auction(40 + static_cast<std::uint32_t>(markers), 21, markers);
         }
         return db.build();
     }},
    {"FirstFourBytesNameAnExistingShip",
     [] {
         // Neither auction has a second ship marker. A lookup that fell back to the start of the
         // file would read "SV05" as the offered ship, and a ship with just that id exists here so
         // that the result would show it.
         DatabaseBuilder db;
         db.ship(kFirstFourBytes, 0);
         db.auction(30, 0, 1);
         db.auction(31, 0, 0);
         db.ship(0x7777, 0);  // what follows the first marker is not the offered ship
         return db.build();
     }},
    {"ShipOfAnAiCaptainOfferedInAnAuction",
     [] {
         DatabaseBuilder db;
         db.character(11, Captain::Ai);
         db.ship(21, 11);
         db.ship(22, 11);
         db.auction(30, 21);
         db.auction(31, 99);
         return db.build();
     }},
    {"DuplicateIdentifiers",
     [] {
         DatabaseBuilder db;
         // Character 10 is AI in one record and human in the other, ship 20 has two different
         // owners, and auction 30 occurs twice with the same offer. No character has id 11.
         db.character(10, Captain::Ai);
         db.character(10, Captain::Human);
         db.ship(20, 10);
         db.ship(20, 11);
         db.ship(21, 11);
         db.auction(30, 21);
         db.auction(30, 21);
         return db.build();
     }},
    {"AiCaptainSwallowsTheNextShip",
     [] {
         DatabaseBuilder db;
         const RecordFields ai = characterFields(11, 0);
         // Ten bytes too many cover the ship's two size words and half of its tag length. The
         // ship's marker, 13 bytes into its record, stays outside the captain's extent.
         db.record(sized(ai, trueSize(ai) + 10));
         db.ship(21, 10);
         db.character(10, Captain::Human);
         db.news(40);
         return db.build();
     }},
    {"InvalidAuctionSwallowsAHumanCaptainAndItsShip",
     [] {
         DatabaseBuilder db;
         const RecordFields auction = auctionFields(30, 99, 2);
         // The 60 extra bytes reach past the next record's class marker and object id, which end
         // 46 bytes into it. No ship 99 exists, so the auction is one to be removed.
         db.record(sized(auction, trueSize(auction) + 60));
         db.character(10, Captain::Human);
         db.ship(20, 10);
         return db.build();
     }},
    {"RemovedShipsOverlapEachOther",
     [] {
         DatabaseBuilder db;
         const RecordFields first = shipFields(20, 0);
         const RecordFields second = shipFields(21, 0);
         // Ship 20 reaches 20 bytes into ship 21, beyond that record's class marker, and ship 21
         // reaches 5 bytes into ship 22, which auction 30 offers.
         db.record(sized(first, trueSize(first) + 20));
         db.record(sized(second, trueSize(second) + 5));
         db.ship(22, 0);
         db.auction(30, 22);
         return db.build();
     }},
    {"ClassMarkerFormedWhereAnObjectIsCutOut",
     [] {
         DatabaseBuilder db;
         // Cutting out the captain joins the two pieces to "x?AVt!", so a marker appears that was
         // in neither the input nor its count.
         db.raw(bytesOf("x?A"));
         db.character(11, Captain::Ai);
         db.raw(bytesOf("Vt!"));
         return db.build();
     }},
    {"ClassMarkerCutByAnOverlongObject",
     [] {
         DatabaseBuilder db;
         const RecordFields ai = characterFields(11, 0);
         db.record(sized(ai, trueSize(ai) + 14));  // up to the "?" of the news marker
         db.news(40);
         db.news(41);
         return db.build();
     }},
    {"ObjectsRunningPastTheEnd",
     [] {
         DatabaseBuilder db;
         db.news(40);
         // Adding the 8 bytes of size words to 0x7FFFFFFF overflows a signed 32-bit sum. The
         // 100000 of the next record lies past the end without any overflow.
         db.record(sized(shipFields(21, 0), 0x7FFFFFFF));
         db.record(sized(characterFields(11, 0), 100000));
         return db.build();
     }},
    {"NegativeAndTinyDeclaredSizes",
     [] {
         DatabaseBuilder db;
         db.record(sized(shipFields(20, 0), 0xFFFFFFF0));  // extent below 0
         db.record(sized(shipFields(21, 0), 0xFFFFFFFB));  // extent 3
         db.record(sized(shipFields(22, 0), 0x80000000));
         // All these sizes are positive 64-bit values that become negative only as 32-bit words.
         // Here the word is -1 and the extent 7. The captain below declares 4, an extent of 12,
         // which ends before its own class marker.
         db.record(sized(auctionFields(30, 22, 2), 0xFFFFFFFF));
         db.record(sized(characterFields(11, 0), 4));
         return db.build();
     }},
    {"SecondShipMarkerOnTheAuctionsLastByte",
     [] {
         DatabaseBuilder db;
         db.ship(20, 0);
         const RecordFields auction = auctionFields(30, 20, 2);
         // The second marker and its value take the body's last 11 bytes but three: cut by 10,
         // the object ends on the marker's first byte; cut by 11, just before it.
         db.record(sized(auction, trueSize(auction) - 10));
         const RecordFields cut = auctionFields(31, 20, 2);
         db.record(sized(cut, trueSize(cut) - 11));
         return db.build();
     }},
    // The offered ship 21 after the second auction-ship marker: only its low two bytes remain
    // (44 bytes of frame and fields, 5 zeros, the first marker and its value, the second).
    {"AuctionCutInsideTheOfferedShip",
     [] { return endingInACutObject(auctionFields(30, 21, 2), 44 + 5 + 8 + 4 + 2); }},
    // The owner 10 at offset 46 of the ship: only its low two bytes remain.
    {"ShipCutInsideItsOwner", [] { return endingInACutObject(shipFields(22, 10), 48); }},
    {"ShipMarkerRightAfterTheCount", [] { return markerNearTheStart("?AVtShip@@", 4, 0); }},
    {"ShipObjectBeginningTwoBytesBeforeTheFile",
     [] { return markerNearTheStart("?AVtShip@@", 0, 3); }},
    {"ShipObjectWhoseSizeWordIsHalfInTheFile",
     [] { return markerNearTheStart("?AVtShip@@", 0x0100, 3); }},
    {"AuctionMarkerRightAfterTheCount",
     [] { return markerNearTheStart("?AVtAuctionItem@@", 0x100, 0); }},
    {"AuctionObjectBeginningAtTheFirstByte",
     [] { return markerNearTheStart("?AVtAuctionItem@@", 40, 5); }},
    {"CharacterMarkerRightAfterTheCount",
     [] { return markerNearTheStart("?AVtServCharacter@@", 0x20, 0); }},
    {"CharacterObjectBeginningBeforeTheFile",
     [] { return markerNearTheStart("?AVtServCharacter@@", 30, 4); }},
    {"AiCaptainCoversTheWholeFile", [] { return characterCoveringAllBut(0); }},
    {"AiCaptainLeavesFourBytes", [] { return characterCoveringAllBut(4); }},
    {"AiCaptainLeavesSixBytes", [] { return characterCoveringAllBut(6); }},
    {"AiCaptainLeavesEightBytes", [] { return characterCoveringAllBut(8); }},
    {"HumanRunBeginsOnTheLastByte", [] { return humanRunNearTheEnd(0); }},
    {"HumanRunBeginsOneBeforeTheLastByte", [] { return humanRunNearTheEnd(-1); }},
    {"HumanRunBeginsJustAfterTheLastByte", [] { return humanRunNearTheEnd(1); }},
    {"ShipMarkerEndsTheFile",
     [] {
         Bytes bytes = DatabaseBuilder(1).build();
         // The explicit length is needed because the zeros of the tag length would end the string
         // early: 4 bytes of length and 11 of tag. The file stops right there, so the ship has
         // neither an id nor an owner, although its size words declare 60.
         const Bytes marker = bytesOf(std::string_view("\x0b\0\0\0.?AVtShip@@", 15));
         bytes.insert(bytes.end(), {60, 0, 0, 0, 60, 0, 0, 0});
         bytes.insert(bytes.end(), marker.begin(), marker.end());
         setCount(bytes, markerCount(bytes));
         return bytes;
     }},
    {"CountAbove255", [] { return manyNews(300, 0); }},
    {"CountFallsBelow256", [] { return manyNews(250, 10); }},
    {"CountOneMoreThanTheMarkers",
     [] {
         DatabaseBuilder db;
         db.ship(20, 0);
         // Three single records, two hexes and the ship make 6 markers, so 7 is one too many; the
         // 5 in the next database is one too few.
         db.objectCount(7);
         return db.build();
     }},
    {"CountOneLessThanTheMarkers",
     [] {
         DatabaseBuilder db;
         db.ship(20, 0);
         db.objectCount(5);
         return db.build();
     }},
    {"NegativeHeaderCount",
     [] {
         DatabaseBuilder db;
         db.objectCount(0xFFFFFFFE);
         return db.build();
     }},
    {"AnUnknownClassMarker",
     [] {
         DatabaseBuilder db;
         // The builder already writes one campaign record, so this is a second object of that
         // class, with an empty body.
         db.record({".?AVtCampaignObject@@", 70, {}});
         db.ship(20, 0);
         return db.build();
     }},
    {"NoSingleRecords",
     [] {
         // Written by hand because DatabaseBuilder puts the campaign, map and political records
         // into every database.
         Bytes bytes = bytesOf("SV05");
         appendU32(bytes, 1);
         appendU32(bytes, 20);
         const Bytes ship = frameRecord(shipFields(20, 0));
         bytes.insert(bytes.end(), ship.begin(), ship.end());
         return bytes;
     }},
    {"MarkerAcrossTheCountField",
     [] {
         // "?AVt" at offsets 2 to 5 spans the count field, which the cleaner reads first.
         Bytes bytes = bytesOf("SV?A");
         bytes.insert(bytes.end(), {'V', 't', 0, 0});
         const Bytes rest = bytesOf("?AVtA ?AVtB ?AVtC");
         bytes.insert(bytes.end(), rest.begin(), rest.end());
         // Little-endian 0x7456 is the bytes 0x56 0x74 0 0, the same four that are already there,
         // so the marker survives and the count is a large number that does not match the markers.
         setCount(bytes, 0x7456);  // reads "Vt\0\0"
         return bytes;
     }},
};

// googletest finds this by argument-dependent lookup when it prints a parameter; without it, it
// would fall back to a dump of the struct's raw bytes.
void PrintTo(const NamedDatabase& database, std::ostream* out) {
    *out << database.name;
}

class NamedDatabaseTest : public ::testing::TestWithParam<NamedDatabase> {};

TEST_P(NamedDatabaseTest, CleanerAgreesWithTheLiteralModel) {
    EXPECT_TRUE(runsAgree(GetParam().make()));
}

INSTANTIATE_TEST_SUITE_P(Differential, NamedDatabaseTest, ::testing::ValuesIn(kNamedDatabases),
                         [](const auto& info) { return std::string(info.param.name); });

// The model itself, anchored on a database whose result is known piece by piece.
TEST(LiteralModel, RemovesWhatTheFormatSays) {
    DatabaseBuilder db(3);
    db.character(10, Captain::Human);
    const std::size_t ai = db.character(11, Captain::Ai);
    db.ship(20, 10);
    const std::size_t aiShip = db.ship(21, 11);
    db.ship(22, 11);
    const std::size_t shipyard = db.ship(23, 0);
    db.auction(30, 22);
    const std::size_t invalid = db.auction(31, 99);
    const LiteralRun run = runLiteralCleaner(db.build());
    EXPECT_EQ(run.status, 0);
    // The adders' return values are piece indices, not object ids, so the set names exactly the
    // pieces that have to go.
    EXPECT_EQ(run.output, db.expectedOutput({ai, aiShip, shipyard, invalid}));
    // The transcript numbers auctions from 0 in file order, not by their ids 30 and 31. Searching
    // for both lines as one string also checks that they follow each other directly.
    EXPECT_NE(run.transcript.find("Info:   ?AVtAuctionItem object 0 is OK.\n"
                                  "Info:   ?AVtAuctionItem object 1 is invalid and will be "
                                  "thrown out!\n"),
              std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Files too short for a header, and the few bytes after it

TEST(Differential, FilesOfUpToTwelveBytes) {
    // Each fill maps an offset to a byte. The last three literals have exactly 12 characters, so a
    // longer maximum length below needs longer literals. Their count fields hold 1, 0 and -3,
    // followed by one marker that is complete only at length 12.
    const std::vector<std::function<std::uint8_t(std::size_t)>> fills = {
        [](std::size_t) { return std::uint8_t{0}; },
        [](std::size_t) { return std::uint8_t{0xFF}; },
        [](std::size_t i) { return static_cast<std::uint8_t>("?AVt"[i % 4]); },
        [](std::size_t i) { return static_cast<std::uint8_t>("SV05\1\0\0\0?AVt"[i]); },
        [](std::size_t i) { return static_cast<std::uint8_t>("SV05\0\0\0\0?AVt"[i]); },
        [](std::size_t i) { return static_cast<std::uint8_t>("SV05\xfd\xff\xff\xff?AVt"[i]); },
    };
    // Length 0 is an existing but empty file, unlike the NoInputFile database. Lengths 4 to 7 end
    // within the count field.
    for (std::size_t length = 0; length <= 12; ++length) {
        for (std::size_t f = 0; f < fills.size(); ++f) {
            Bytes bytes(length);
            for (std::size_t i = 0; i < length; ++i) bytes[i] = fills[f](i);
            EXPECT_TRUE(runsAgree(bytes)) << "length " << length << ", fill " << f;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Random databases

using Random = std::mt19937;

// The engine's raw output, so that a seed gives the same databases with every library.
int pick(Random& random, int low, int high) {
    // Both bounds are included and `high` must not be below `low`: pick(random, 1, 6) takes the
    // remainder of 6 and adds 1. Each call uses up one engine output.
    return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
}

bool chance(Random& random, int percent) {
    // 0 percent is never true and 100 always is. A number is drawn in either case, so changing a
    // percentage does not shift the draws by itself.
    return pick(random, 0, 99) < percent;
}

// A declared size that disagrees with the record: a little short or long, so that it overlaps
// the neighbours, far past the end, or below 0.
std::int64_t wrongSize(Random& random, std::int64_t size) {
    switch (pick(random, 0, 5)) {
        case 0:
            // The lower bound of 0 matters: a result of -1 would be taken by frameRecord as a
            // request for the true size.
            return std::max<std::int64_t>(0, size - pick(random, 1, 40));
        case 1:
            return size + pick(random, 1, 80);
        case 2:
            return pick(random, 0, 1) == 0 ? 0x7FFFFFFF : 5000;
        case 3:
            // Gives the size words -1 to -20 as positive 64-bit values. With the 8 bytes of size
            // words added, the extents run from 7 down to -12.
            return 0x100000000LL - pick(random, 1, 20);
        case 4:
            // Always too small: the shortest record made here, an auction without ship markers,
            // has a true size of 44.
            return pick(random, 0, 40);
        default:
            return 0x80000000LL;
    }
}

// A database laid out as the server writes it, of a random shape; now and then one record has
// a wrong declared size.
Bytes randomDatabase(Random& random, int wrongSizePercent) {
    DatabaseBuilder db(pick(random, 0, 4));
    // The id ranges are narrow on purpose of overlap: with nine character ids and eleven ship ids,
    // owners and offers often hit an existing object, and duplicates occur too.
    const auto characterId = [&] { return static_cast<std::uint32_t>(pick(random, 0, 8)); };
    const auto shipId = [&] { return static_cast<std::uint32_t>(pick(random, 20, 30)); };
    const int objects = pick(random, 0, 14);
    for (int i = 0; i < objects; ++i) {
        RecordFields fields;
        switch (pick(random, 0, 9)) {
            case 0:
            case 1:
                // Half the captains have a run of 12 to 15 bytes, the others 0 to 11, so both
                // sides of the limit at 12 come up.
                fields = characterFields(characterId(), chance(random, 50) ? 12 + pick(random, 0, 3)
                                                                           : pick(random, 0, 11));
                break;
            case 2:
            case 3:
            case 4: {
                std::uint32_t owner = characterId();
                if (chance(random, 20)) owner = 0;
                if (chance(random, 10)) owner = 0xFFFFFFFF;
                fields = shipFields(chance(random, 5) ? kFirstFourBytes : shipId(), owner);
                break;
            }
            case 5:
            case 6: {
                const int markers = chance(random, 70) ? 2 : pick(random, 0, 3);
                std::uint32_t offered = shipId();
                if (chance(random, 10)) offered = kFirstFourBytes;
                fields = auctionFields(static_cast<std::uint32_t>(pick(random, 30, 40)), offered,
                                       markers);
                break;
            }
            case 7:
                db.news(static_cast<std::uint32_t>(pick(random, 50, 60)));
                // Leaves the switch and goes on with the next object. The piece is already added,
                // and falling out of the switch would add the empty `fields` as a record as well.
                continue;
            case 8:
                db.preparedMissions(static_cast<std::uint32_t>(pick(random, 60, 70)));
                continue;
            default: {
                // Bytes between objects, with the patterns the cleaner scans objects for.
                Bytes bytes(static_cast<std::size_t>(pick(random, 0, 6)), 0x00);
                // These bytes hold no class marker, so the header count stays right. They matter
                // when an object before them declares too large a size: a captain then takes in a
                // run that looks human, and an auction a further ship marker with a ship id.
                if (chance(random, 50)) bytes.insert(bytes.end(), 12, 0xFF);
                if (chance(random, 50)) {
                    bytes.insert(bytes.end(), kShipMarkerBytes.begin(), kShipMarkerBytes.end());
                    appendU32(bytes, shipId());
                }
                db.raw(bytes);
                continue;
            }
        }
        if (chance(random, wrongSizePercent))
            fields.declaredSize = wrongSize(random, trueSize(fields));
        db.record(fields);
    }
    if (chance(random, 5)) db.objectCount(static_cast<std::uint32_t>(db.classMarkers() + 1));
    return db.build();
}

// Class markers with and without a full name, one with an unknown name, then the auction-ship
// marker and the run of twelve 0xFF bytes. No pattern contains a zero byte, which would end its
// string_view early.
const std::vector<std::string_view> kInsertedPatterns = {
    "?AVtShip@@",         "?AVtServCharacter@@",
    "?AVtAuctionItem@@",  "?AVtNewsStory@@",
    "?AVtMetaMapHex@@",   "?AVtPreparedMissions@@",
    "?AVtSomethingNew@@", "?AVt",
    "\xb0\xda\x64\x2b",   "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff",
};

// Bit flips, cuts, deleted and inserted runs, inserted markers and odd 32-bit values; the
// header count is then mostly made to agree again, so that the run goes on past the check.
Bytes mutate(Random& random, Bytes bytes) {
    const int mutations = pick(random, 1, 4);
    for (int m = 0; m < mutations; ++m) {
        // Uses the current size at each call, since earlier mutations change it. The result may
        // equal the size, which is a valid place to insert or cut but not a valid index, so each
        // case below has to deal with it.
        const auto at = [&] {
            return static_cast<std::size_t>(pick(random, 0, static_cast<int>(bytes.size())));
        };
        switch (pick(random, 0, 5)) {
            case 0:
                for (int flips = pick(random, 1, 6); flips > 0 && !bytes.empty(); --flips) {
                    // The remainder turns a position at the end into index 0; the loop condition
                    // keeps an empty file from dividing by zero.
                    const std::size_t pos = at() % bytes.size();
                    bytes[pos] ^= static_cast<std::uint8_t>(1u << pick(random, 0, 7));
                }
                break;
            case 1:
                bytes.resize(at());
                break;
            case 2: {
                const std::size_t from = at();
                // Clamped to the end, so a deletion near it is shorter than drawn, and one that
                // starts at the end removes nothing.
                const std::size_t to = std::min(bytes.size(), from + pick(random, 1, 30));
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            bytes.begin() + static_cast<std::ptrdiff_t>(to));
                break;
            }
            case 3: {
                const std::string_view pattern = kInsertedPatterns[static_cast<std::size_t>(
                    pick(random, 0, static_cast<int>(kInsertedPatterns.size()) - 1))];
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at()), pattern.begin(),
                             pattern.end());
                break;
            }
            case 4: {
                // A complete record dropped at an arbitrary position, often inside another object.
                // Runs of 10 to 12 lie on both sides of the human limit.
                const Bytes record = frameRecord(
                    chance(random, 50)
                        ? shipFields(static_cast<std::uint32_t>(pick(random, 20, 30)),
                                     static_cast<std::uint32_t>(pick(random, 0, 8)))
                        : characterFields(static_cast<std::uint32_t>(pick(random, 0, 8)),
                                          pick(random, 10, 12)));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at()), record.begin(),
                             record.end());
                break;
            }
            default: {
                // Extremes for whatever field they land on: as a declared size, 0xFFFFFFF8 is -8
                // and gives an extent of 0, while 20 is also a possible ship id. The upper bound
                // of the pick below must be the last index of this array.
                static constexpr std::uint32_t kValues[] = {
                    0, 1, 20, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF8};
                const std::size_t pos = at();
                Bytes value;
                appendU32(value, kValues[pick(random, 0, 6)]);
                for (std::size_t k = 0; k < 4 && pos + k < bytes.size(); ++k)
                    bytes[pos + k] = value[k];
                break;
            }
        }
    }
    if (chance(random, 80)) setCount(bytes, markerCount(bytes));
    return bytes;
}

TEST(Differential, RandomDatabases) {
    Random random(20040416);
    for (int round = 0; round < 200; ++round) {
        // Even rounds have only true sizes, odd rounds a wrong one in about a quarter of the
        // eligible records. The engine runs on between rounds, so a failing round can be repeated
        // only by generating all rounds before it.
        const Bytes database = randomDatabase(random, round % 2 == 0 ? 0 : 25);
        ASSERT_TRUE(runsAgree(database)) << "round " << round;
    }
}

TEST(Differential, RandomlyDamagedDatabases) {
    Random random(105);
    for (int round = 0; round < 300; ++round) {
        const Bytes database = mutate(random, randomDatabase(random, 10));
        ASSERT_TRUE(runsAgree(database)) << "round " << round;
    }
}

}  // namespace
}  // namespace dbclean
