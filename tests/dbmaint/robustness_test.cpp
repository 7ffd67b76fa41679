// Damaged databases: truncated, bit-flipped and random files never crash,
// hang or read outside the input, and whatever is written holds only bytes
// that were read.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "core/cleaning.h"
#include "core/db_writer.h"
#include "core/save_database.h"
#include "example_databases.h"
#include "test_support.h"

namespace dbmaint {
namespace {

// Reads, cleans and encodes in memory: the whole path a clean run takes.
void readCleanAndEncode(const fixture::Bytes& bytes) {
    SaveDatabase db;
    SessionState session;
    std::ostringstream console;
    const ReadResult result = readSaveDatabase(bytes, session, console, db);
    if (result.outcome == ReadOutcome::FixedPartBroken) return;
    const EncodedDatabase unchanged = encodeDatabase(db);
    // Nothing is invented: the encoding is never longer than the input plus
    // the size words of objects read in full.
    EXPECT_LE(unchanged.bytes.size(), bytes.size());
    cleanDatabase(db, console);
    encodeDatabase(db);
}

TEST(Robustness, EveryTruncationOfTheExamples) {
    for (const fixture::Bytes& whole :
         {fixture::multiplayerExample().build(), fixture::singlePlayerExample().build()}) {
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            readCleanAndEncode(
                fixture::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        }
    }
}

TEST(Robustness, BitFlipsAndBytePatternsThroughoutTheExample) {
    const fixture::Bytes whole = fixture::multiplayerExample().build();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (std::uint8_t pattern : {std::uint8_t{0x80}, std::uint8_t{0x01}, std::uint8_t{0xFF}}) {
            fixture::Bytes damaged = whole;
            damaged[at] ^= pattern;
            readCleanAndEncode(damaged);
        }
        fixture::Bytes ones = whole;  // a word of all ones anywhere
        for (std::size_t k = at; k < at + 4 && k < ones.size(); ++k) ones[k] = 0xFF;
        readCleanAndEncode(ones);
    }
}

TEST(Robustness, RandomFilesAndRandomTails) {
    std::mt19937 random(20261213);
    const fixture::Bytes prefix = fixture::Database{}.build();
    for (int round = 0; round < 2000; ++round) {
        fixture::Bytes bytes = round % 2 == 0 ? fixture::Bytes{} : prefix;
        const std::size_t extra = random() % 600;
        for (std::size_t i = 0; i < extra; ++i)
            bytes.push_back(static_cast<std::uint8_t>(random()));
        readCleanAndEncode(bytes);
    }
}

TEST(Robustness, TheProgramSurvivesDamagedFilesInEveryMode) {
    namespace fs = std::filesystem;
    const fixture::Bytes whole = fixture::multiplayerExample().build();
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        fixture::Bytes damaged = whole;
        for (int flips = 0; flips < 1 + round; ++flips) damaged[random() % damaged.size()] ^= 0x5A;
        if (round % 3 == 2) damaged.resize(random() % damaged.size());
        testing_support::TempDir dir;
        fixture::writeFile(dir.file("in.sds"), damaged);
        for (const std::string answer : {"C\n", "E\nQ\n", "R\n0\n"}) {
            const auto result =
                testing_support::runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, answer);
            EXPECT_TRUE(result.status == 0 || result.status == 3) << result.status << "\n"
                                                                  << result.console;
        }
    }
}

}  // namespace
}  // namespace dbmaint
