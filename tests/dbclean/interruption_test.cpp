// The cleaner interrupted by Ctrl-C, a kill or a closed terminal: while it
// writes Qrv7Spd.out the staged file is removed and an earlier Qrv7Spd.out
// stays as it was; once the output is in place, the line says so. Either way
// the program ends by the signal, as a shell expects.
// POSIX signals; on Windows the console's events take their place.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "database_builder.h"
#include "folder_contents.h"
#include "interrupted_run.h"
#include "temp_dir.h"

namespace dbclean {
namespace {

using testing::Captain;
using testing::DatabaseBuilder;
using testing_support::contentsOf;
using testing_support::TempDir;

// Large enough that writing the output takes a while (about 30 MB).
std::string largeDatabase() {
    DatabaseBuilder builder(250000);
    builder.character(1001, Captain::Human);
    builder.ship(1002, 1001);
    builder.character(1003, Captain::Ai);
    builder.ship(1004, 1003);
    const testing::Bytes bytes = builder.build();
    return {bytes.begin(), bytes.end()};
}

testing_support::InterruptedRun cleanerRun(const TempDir& dir, int signal) {
    testing_support::InterruptedRun run;
    run.program = DBCLEAN_EXECUTABLE;
    run.directory = dir.path();
    run.signal = signal;
    return run;
}

TEST(Interrupted, WhileWritingLeavesNoTemporary) {
    TempDir dir;
    const testing_support::FolderContents before = {{"Qrv7Spd.sds", largeDatabase()},
                                                    {"Qrv7Spd.out", "the previous output"}};
    testing_support::fill(dir.path(), before);
    testing_support::InterruptedRun run = cleanerRun(dir, SIGTERM);
    run.temporaryPrefix = "Qrv7Spd.out.dbclean-";
    const auto result = testing_support::runAndInterrupt(run);

    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_TRUE(result.temporary.ends_with(".tmp")) << result.temporary;
    EXPECT_EQ(result.endingSignal, SIGTERM) << result.output;
    EXPECT_TRUE(result.output.ends_with("Fatal:  Interrupted; no file was changed\n"))
        << result.output;
    EXPECT_TRUE(contentsOf(dir.path()) == before) << "a file was left behind or changed";
}

// The wait for a key at the end comes after the output is in place.
TEST(Interrupted, AfterWritingSaysWhatIsInPlace) {
    TempDir dir;
    DatabaseBuilder builder;
    builder.character(1001, Captain::Human);
    builder.character(1003, Captain::Ai);
    const testing::Bytes database = builder.build();
    testing_support::fill(dir.path(),
                          {{"Qrv7Spd.sds", std::string(database.begin(), database.end())}});
    testing_support::InterruptedRun run = cleanerRun(dir, SIGINT);
    run.printed = "Press any key to exit...";
    const auto result = testing_support::runAndInterrupt(run);

    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_EQ(result.endingSignal, SIGINT) << result.output;
    EXPECT_TRUE(result.output.ends_with(
        "Fatal:  Interrupted; already in place: ./Qrv7Spd.out; no other file was changed\n"))
        << result.output;
    const auto after = contentsOf(dir.path());
    EXPECT_EQ(after.size(), 2U);
    EXPECT_EQ(after.count("Qrv7Spd.out"), 1U);
}

// The wait for a key on a terminal turns its echo off; a kill or a closed
// terminal during the wait puts the settings back as they were.
class AtTheKeyPress : public ::testing::TestWithParam<int> {};

TEST_P(AtTheKeyPress, TheTerminalIsRestored) {
    TempDir dir;
    DatabaseBuilder builder;
    builder.character(1001, Captain::Human);
    const testing::Bytes database = builder.build();
    testing_support::fill(dir.path(),
                          {{"Qrv7Spd.sds", std::string(database.begin(), database.end())}});
    testing_support::InterruptedRun run = cleanerRun(dir, GetParam());
    run.inputIsTerminal = true;
    run.printed = "Press any key to exit...";
    const auto result = testing_support::runAndInterrupt(run);

    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_EQ(result.endingSignal, GetParam()) << result.output;
    EXPECT_TRUE(result.terminalAsBefore) << "the terminal was left without echo";
}

INSTANTIATE_TEST_SUITE_P(Signals, AtTheKeyPress, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace dbclean

#endif
