// Runs the real dbclean executable in a fresh directory and compares what the operator sees,
// the exit status and the files it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database_builder.h"
#include "transcripts.h"

namespace dbclean {
namespace {

namespace fs = std::filesystem;
using testing::bannerText;
using testing::Bytes;
using testing::Captain;
using testing::DatabaseBuilder;
using testing::keyPromptText;

struct Outcome {
    std::string transcript;
    int status = -1000;  // as the shell sees it
};

class DbcleanExecutable : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dbclean-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeInput(const Bytes& bytes) {
        std::ofstream out(dir_ / "Qrv7Spd.sds", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    Bytes readFile(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Standard input comes from `feed` (a command piped in) or `redirect`.
    Outcome run(const std::string& redirect = "< /dev/null", const std::string& feed = "") const {
        const std::string command = "cd '" + dir_.string() + "' && " + feed +
                                    "'" DBCLEAN_EXECUTABLE "' extra arguments " + redirect;
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return outcome;
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            outcome.transcript.append(buffer, got);
        const int raw = pclose(pipe);
        if (WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
        return outcome;
    }

    fs::path dir_;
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
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.transcript, bannerText() +
                                      "Fatal:  Couldn't open file!\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                      keyPromptText());
    EXPECT_FALSE(fs::exists(dir_ / "Qrv7Spd.out"));
}

// Only a regular file is read as the database; anything else under its name cannot be opened
// (and must not make the run wait: the run is stopped after 20 seconds).
struct NotAFile {
    const char* name;
    void (*make)(const fs::path& path);
};

class DatabaseThatIsNotAFile : public DbcleanExecutable,
                               public ::testing::WithParamInterface<NotAFile> {};

TEST_P(DatabaseThatIsNotAFile, CannotBeOpened) {
    GetParam().make(dir_ / "Qrv7Spd.sds");
    const Outcome outcome = run("< /dev/null", "timeout 20 ");
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.transcript, bannerText() +
                                      "Fatal:  Couldn't open file!\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n" +
                                      keyPromptText());
    EXPECT_FALSE(fs::exists(dir_ / "Qrv7Spd.out"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DatabaseThatIsNotAFile,
    ::testing::Values(
        NotAFile{"Directory", [](const fs::path& path) { fs::create_directory(path); }},
        NotAFile{"NamedPipe",
                 [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        NotAFile{"LinkToADirectory",
                 [](const fs::path& path) {
                     fs::create_directory(path.parent_path() / "elsewhere");
                     fs::create_directory_symlink(path.parent_path() / "elsewhere", path);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbcleanExecutable, ShortDatabaseEndsWithStatusMinusOne) {
    writeInput(Bytes{'S', 'V', '0', '5', 3});
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 255);
    EXPECT_NE(outcome.transcript.find("Fatal:  The database is too short to hold an object count.\n"
                                      "Fatal:  Error (-1) encountered. Shutting down.\n"),
              std::string::npos);
}

TEST_F(DbcleanExecutable, CountMismatchEndsWithStatusMinusThree) {
    DatabaseBuilder db;
    db.objectCount(4);
    writeInput(db.build());
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 253);
    EXPECT_NE(outcome.transcript.find("Fatal:  Error (-3) encountered.  Shutting down.\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "Qrv7Spd.out"));
}

TEST_F(DbcleanExecutable, UnaccountedObjectsEndWithStatusMinusFour) {
    DatabaseBuilder db;
    db.record({".?AVtCampaignObject@@", 77, {}});
    writeInput(db.build());
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 252);
    EXPECT_NE(outcome.transcript.find("Fatal:  1 objects unaccounted for during sort process.\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "Qrv7Spd.out"));
}

TEST_F(DbcleanExecutable, UnwritableOutputEndsWithStatusMinusSix) {
    DatabaseBuilder db;
    db.ship(20, 0);
    writeInput(db.build());
    fs::create_directory(dir_ / "Qrv7Spd.out");  // no file can be created under that name
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 250);
    EXPECT_TRUE(
        outcome.transcript.ends_with("Info:   Starting first pass...                   \n"
                                     "Fatal:  Couldn't write file!\n"
                                     "Fatal:  Error (-6) encountered. Shutting down.\n"
                                     "\nPress any key to exit..."))
        << outcome.transcript;
}

// The key wait takes one byte from a pipe and returns at once on a closed input, so the run
// ends either way.
struct StandardInput {
    const char* redirect;
    const char* feed;
};

class KeyWaitInput : public DbcleanExecutable,
                     public ::testing::WithParamInterface<StandardInput> {};

TEST_P(KeyWaitInput, RunEndsWithoutAKeyboard) {
    DatabaseBuilder db;
    writeInput(db.build());
    const Outcome outcome = run(GetParam().redirect, GetParam().feed);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.transcript.ends_with("\nPress any key to exit..."));
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeyWaitInput,
                         ::testing::Values(StandardInput{"< /dev/null", ""},
                                           StandardInput{"<&-", ""},
                                           StandardInput{"", "printf xyz | "}));

// The key wait takes one byte and leaves the rest of the pipe to the next reader.
TEST_F(DbcleanExecutable, KeyWaitTakesOneByteFromAPipe) {
    DatabaseBuilder db;
    writeInput(db.build());
    const std::string command = "cd '" + dir_.string() +
                                "' && printf xyz | { '" DBCLEAN_EXECUTABLE
                                "' > /dev/null; echo \" status $?\"; cat; }";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
    EXPECT_EQ(output, " status 0\nyz");
}

}  // namespace
}  // namespace dbclean
