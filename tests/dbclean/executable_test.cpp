// Runs the real dbclean executable in a fresh directory and compares what the operator sees,
// the exit status and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "database_builder.h"
#include "native_text.h"
#include "program_runner.h"
#include "temp_dir.h"
#include "transcripts.h"

namespace dbclean {
namespace {

namespace fs = std::filesystem;
using testing::bannerText;
using testing::Bytes;
using testing::Captain;
using testing::DatabaseBuilder;
using testing::keyPromptText;
using testing_support::fromNativeText;
using testing_support::ProgramResult;
using testing_support::runProgram;
using testing_support::shellStatus;
using testing_support::TempDir;

struct Outcome {
    std::string transcript;  // with LF line ends
    int status = -1000;      // as the shell shows it
    std::size_t inputRead = 0;
};

class DbcleanExecutable : public ::testing::Test {
  protected:
    void writeInput(const Bytes& bytes) {
        std::ofstream out(dir_.path() / "Qrv7Spd.sds", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    Bytes readFile(const std::string& name) const {
        std::ifstream in(dir_.path() / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Standard input holds `input`, or there is none at all.
    Outcome run(std::optional<std::string> input = std::string()) const {
        const ProgramResult result = runProgram({.program = DBCLEAN_EXECUTABLE,
                                                 .args = {},
                                                 .directory = dir_.path(),
                                                 .input = std::move(input),
                                                 .timeoutSeconds = 20});
        EXPECT_FALSE(result.hung) << "dbclean did not finish";
        return {fromNativeText(result.output), shellStatus(result.status), result.inputRead};
    }

    bool exists(const std::string& name) const { return fs::exists(dir_.path() / name); }

    TempDir dir_;
};

TEST_F(DbcleanExecutable, CleansTheDatabaseInTheCurrentDirectory) {
    DatabaseBuilder db;
    db.character(10, Captain::Human);
    const auto ai = db.character(11, Captain::Ai);
    db.ship(20, 10);
    const auto orphan = db.ship(21, 11);
    db.ship(22, 11);
    db.auction(30, 22);
    const auto invalid = db.auction(31, 23);
    const Bytes input = db.build();
    writeInput(input);

    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.transcript,
              testing::completeTranscript(
                  {.objectCount = 12, .hexes = 2, .auctionValid = {true, false}, .newCount = 9}));
    EXPECT_EQ(readFile("Qrv7Spd.out"), db.expectedOutput({ai, orphan, invalid}));
    EXPECT_EQ(readFile("Qrv7Spd.sds"), input);
}

TEST_F(DbcleanExecutable, MissingDatabaseEndsWithStatusMinusOne) {
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-1));
    EXPECT_EQ(outcome.transcript, bannerText() +
                                      "Fatal:  Couldn't open file!\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                      keyPromptText());
    EXPECT_FALSE(exists("Qrv7Spd.out"));
}

// Only a regular file is read as the database; anything else under its name cannot be opened
// (and must not make the run wait).
struct NotAFile {
    const char* name;
    // Makes the thing at `path`; the reason the system cannot, or nothing.
    const char* (*make)(const fs::path& path);
};

class DatabaseThatIsNotAFile : public DbcleanExecutable,
                               public ::testing::WithParamInterface<NotAFile> {};

TEST_P(DatabaseThatIsNotAFile, CannotBeOpened) {
    if (const char* lacking = GetParam().make(dir_.path() / "Qrv7Spd.sds")) GTEST_SKIP() << lacking;
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-1));
    EXPECT_EQ(outcome.transcript, bannerText() +
                                      "Fatal:  Couldn't open file!\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                      keyPromptText());
    EXPECT_FALSE(exists("Qrv7Spd.out"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DatabaseThatIsNotAFile,
    ::testing::Values(NotAFile{"Directory",
                               [](const fs::path& path) -> const char* {
                                   fs::create_directory(path);
                                   return nullptr;
                               }},
                      NotAFile{"NamedPipe",
                               [](const fs::path& path) -> const char* {
#ifdef _WIN32
                                   (void)path;
                                   return "Windows has no named pipes in the file system";
#else
                                   EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                                   return nullptr;
#endif
                               }},
                      NotAFile{"LinkToADirectory",
                               [](const fs::path& path) -> const char* {
                                   fs::create_directory(path.parent_path() / "elsewhere");
                                   std::error_code error;
                                   fs::create_directory_symlink(path.parent_path() / "elsewhere",
                                                                path, error);
                                   return error ? "this system cannot make symbolic links"
                                                : nullptr;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbcleanExecutable, ShortDatabaseEndsWithStatusMinusOne) {
    writeInput(Bytes{'S', 'V', '0', '5', 3});
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-1));
    EXPECT_NE(outcome.transcript.find("Fatal:  The database is too short to hold an object count.\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n"),
              std::string::npos);
}

TEST_F(DbcleanExecutable, CountMismatchEndsWithStatusMinusThree) {
    DatabaseBuilder db;
    db.objectCount(4);
    writeInput(db.build());
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-3));
    EXPECT_NE(outcome.transcript.find("Fatal:  Error (-3) encountered.  Shutting down.\n"),
              std::string::npos);
    EXPECT_FALSE(exists("Qrv7Spd.out"));
}

TEST_F(DbcleanExecutable, UnaccountedObjectsEndWithStatusMinusFour) {
    DatabaseBuilder db;
    db.record({".?AVtCampaignObject@@", 77, {}});
    writeInput(db.build());
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-4));
    EXPECT_NE(outcome.transcript.find("Fatal:  1 objects unaccounted for during sort process.\n"),
              std::string::npos);
    EXPECT_FALSE(exists("Qrv7Spd.out"));
}

TEST_F(DbcleanExecutable, UnwritableOutputEndsWithStatusMinusSix) {
    DatabaseBuilder db;
    db.ship(20, 0);
    writeInput(db.build());
    fs::create_directory(dir_.path() / "Qrv7Spd.out");  // no file can be created under that name
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-6));
    EXPECT_TRUE(
        outcome.transcript.ends_with("Info:   Starting first pass...                   \n"
                                     "Fatal:  Couldn't write file!\n"
                                     "Fatal:  Error (-6) encountered. Shutting down.\n"
                                     "\nPress any key to exit..."))
        << outcome.transcript;
}

// The key wait takes one byte of standard input and returns at once when there is none, so the
// run ends either way without a keyboard.
struct StandardInput {
    const char* name;
    std::optional<std::string> input;
};

class KeyWaitInput : public DbcleanExecutable,
                     public ::testing::WithParamInterface<StandardInput> {};

TEST_P(KeyWaitInput, RunEndsWithoutAKeyboard) {
    DatabaseBuilder db;
    writeInput(db.build());
    const Outcome outcome = run(GetParam().input);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.transcript.ends_with("\nPress any key to exit..."));
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeyWaitInput,
                         ::testing::Values(StandardInput{"Empty", std::string()},
                                           StandardInput{"Closed", std::nullopt},
                                           StandardInput{"ThreeBytes", std::string("xyz")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key wait takes one byte and leaves the rest to the next reader.
TEST_F(DbcleanExecutable, KeyWaitTakesOneByteOfItsInput) {
    DatabaseBuilder db;
    writeInput(db.build());
    const Outcome outcome = run("xyz");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.inputRead, 1u);
}

}  // namespace
}  // namespace dbclean
