// Runs the real dbclean executable in a fresh directory and compares what the operator sees,
// the exit status and the files it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    Outcome run(std::optional<std::string> input = std::string(),
                std::vector<std::string> args = {}) const {
        const ProgramResult result = runProgram({.program = DBCLEAN_EXECUTABLE,
                                                 .args = std::move(args),
                                                 .directory = dir_.path(),
                                                 .input = std::move(input),
                                                 .timeoutSeconds = 60});
        EXPECT_FALSE(result.hung) << "dbclean did not finish";
        return {fromNativeText(result.output), shellStatus(result.status), result.inputRead};
    }

    bool exists(const std::string& name) const { return fs::exists(dir_.path() / name); }

    // What a run that cannot open the database prints: the banner, the reason with the folder
    // it looked in (checked to be this one, however the system spells it), the key prompt.
    void expectCannotOpen(const Outcome& outcome) const {
        EXPECT_EQ(outcome.status, shellStatus(-1));
        const std::string looked =
            "Fatal:  Couldn't open file!\n        Looked for Qrv7Spd.sds in ";
        const std::string tail =
            "\nFatal:  Error (-1) encountered. Shutting down.\n" + keyPromptText();
        const std::string& text = outcome.transcript;
        ASSERT_TRUE(text.starts_with(bannerText() + looked)) << text;
        ASSERT_TRUE(text.ends_with(tail)) << text;
        const std::size_t from = bannerText().size() + looked.size();
        const std::string folder = text.substr(from, text.size() - tail.size() - from);
        EXPECT_TRUE(fs::path(folder).is_absolute()) << folder;
        EXPECT_TRUE(fs::equivalent(folder, dir_.path())) << folder;
        EXPECT_FALSE(exists("Qrv7Spd.out"));
    }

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
    expectCannotOpen(run());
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
    expectCannotOpen(run());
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

// An output name taken by a named pipe is refused like any file that cannot be written: opening
// the pipe would wait for a reader forever.
TEST_F(DbcleanExecutable, AnOutputThatIsANamedPipeIsNotWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    DatabaseBuilder db;
    db.ship(20, 0);
    writeInput(db.build());
    ASSERT_EQ(mkfifo((dir_.path() / "Qrv7Spd.out").c_str(), 0600), 0);
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, shellStatus(-6));
    EXPECT_NE(outcome.transcript.find("Fatal:  Couldn't write file!\n"), std::string::npos)
        << outcome.transcript;
    EXPECT_EQ(fs::status(dir_.path() / "Qrv7Spd.out").type(), fs::file_type::fifo);
#endif
}

// A read-only Qrv7Spd.out is kept: the operator marked it so. The run fails as for a file that
// cannot be opened for writing, and no temporary file is left beside it.
TEST_F(DbcleanExecutable, AReadOnlyOutputIsLeftAsItWas) {
    DatabaseBuilder db;
    db.ship(20, 0);
    writeInput(db.build());
    const fs::path output = dir_.path() / "Qrv7Spd.out";
    std::ofstream(output, std::ios::binary) << "kept";
    fs::permissions(output,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Outcome outcome = run();
    fs::permissions(output, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(outcome.status, shellStatus(-6));
    EXPECT_NE(outcome.transcript.find("Fatal:  Couldn't write file!\n"), std::string::npos)
        << outcome.transcript;
    std::ifstream in(output, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator{}), 2);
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

bool contains(const Bytes& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// The shipped example, cleaned byte by byte: the human captains hold the run of 0xFF that marks
// them, so they stay, as they do when dbmaint cleans the example. The AI captains go with their
// ships (the one holding a starbase too, which dbmaint would keep); the offered ship stays.
TEST_F(DbcleanExecutable, TheShippedExampleKeepsItsHumanCaptains) {
    std::ifstream example(DBCLEAN_EXAMPLES_DIR "/multiplayer.sds", std::ios::binary);
    const Bytes input(std::istreambuf_iterator<char>(example), {});
    ASSERT_FALSE(input.empty());
    writeInput(input);
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.transcript.find("Info:   File object count: 22\n"), std::string::npos);
    EXPECT_NE(outcome.transcript.find("Info:   ?AVtAuctionItem object 0 is OK.\n"),
              std::string::npos);
    EXPECT_NE(outcome.transcript.find("Info:   New object count is: 16\n"), std::string::npos);
    const Bytes output = readFile("Qrv7Spd.out");
    for (const char* kept : {"Alice", "Zed the Unusually Long Named", "Valiant", "For Sale"}) {
        EXPECT_TRUE(contains(output, kept)) << kept;
    }
    for (const char* removed : {"Kor", "Drone Master", "Outpost Kel", "Hive", "Derelict"}) {
        EXPECT_FALSE(contains(output, removed)) << removed;
    }
}

// dbclean always works on the database of the current directory, so a name on its command line
// would clean another file than the one named: it is refused before any file is touched.
class CommandLine : public DbcleanExecutable,
                    public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(CommandLine, WithANameIsRefused) {
    DatabaseBuilder db;
    const Bytes input = db.build();
    writeInput(input);
    const Outcome outcome = run("x", GetParam());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.transcript.starts_with(
        "dbclean takes no file names; it works on Qrv7Spd.sds in the current directory.\n\n"
        "Usage: dbclean\n"))
        << outcome.transcript;
    EXPECT_FALSE(exists("Qrv7Spd.out"));
    EXPECT_EQ(readFile("Qrv7Spd.sds"), input);
    EXPECT_EQ(outcome.inputRead, 0u) << "no key is waited for";
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(std::vector<std::string>{"mydb.sds"},
                                           std::vector<std::string>{"Qrv7Spd.sds"},
                                           std::vector<std::string>{"-x"},
                                           std::vector<std::string>{"--", "--help"},
                                           std::vector<std::string>{"--help", "mydb.sds"}),
                         [](const auto& info) {
                             std::string name;
                             for (const std::string& arg : info.param) {
                                 for (const char c : arg) {
                                     if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                         name += c;
                                     }
                                 }
                                 name += '_';
                             }
                             return name + std::to_string(info.index);
                         });

TEST_F(DbcleanExecutable, HelpAndVersionTouchNothing) {
    writeInput(DatabaseBuilder().build());
    struct Case {
        std::vector<std::string> args;
        std::string begins;
    };
    for (const Case& c : {Case{{"--help"}, "Usage: dbclean\n"}, Case{{"-h"}, "Usage: dbclean\n"},
                          Case{{"/?"}, "Usage: dbclean\n"},
                          Case{{"--version"}, std::string("dbclean ") + SDS_VERSION + "\n"}}) {
        const Outcome outcome = run("x", c.args);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.transcript.starts_with(c.begins)) << outcome.transcript;
        EXPECT_FALSE(exists("Qrv7Spd.out"));
        EXPECT_EQ(outcome.inputRead, 0u);
    }
}

TEST_F(DbcleanExecutable, ADoubleDashAloneStillCleans) {
    writeInput(DatabaseBuilder().build());
    const Outcome outcome = run("x", {"--"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(exists("Qrv7Spd.out"));
}

}  // namespace
}  // namespace dbclean
