// A run interrupted by Ctrl-C, a kill or a closed terminal while it writes an
// output: the staged temporary file is removed, every target stays as it was,
// one line says so, and the program ends by the signal, as a shell expects.
// POSIX signals; on Windows the console's events take their place.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "example_databases.h"
#include "folder_contents.h"
#include "interrupted_run.h"
#include "sds_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::contentsOf;
using testing_support::TempDir;

// Large enough that writing any output of it takes a while: the example's
// objects on a map of 200,000 hexes (about 30 MB).
const std::string& largeDatabase() {
    static const std::string bytes = [] {
        fixture::Database db = fixture::multiplayerExample();
        db.map.columns = 500;
        db.map.rows = 400;
        db.hexes = fixture::gridOfHexes(db.map.columns, db.map.rows);
        const fixture::Bytes built = db.build();
        return std::string(built.begin(), built.end());
    }();
    return bytes;
}

testing_support::InterruptedRun dbmaintRun(const TempDir& dir, std::vector<std::string> args,
                                           std::string input) {
    testing_support::InterruptedRun run;
    run.program = DBMAINT_EXE;
    run.args = std::move(args);
    run.directory = dir.path();
    run.input = std::move(input);
    return run;
}

struct Interruption {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int signal;
    std::string target;  // the output being written when the signal comes
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class WhileWriting : public ::testing::TestWithParam<Interruption> {};

TEST_P(WhileWriting, LeavesNoTemporaryAndEndsByTheSignal) {
    const Interruption& interruption = GetParam();
    TempDir dir;
    const testing_support::FolderContents before = {
        {"in.sds", largeDatabase()},
        {"out.sds", "the previous output"},
        {"camp.info", "the previous camp.info"},
        {"version.info", "the previous version.info"},
        {"report.txt", "the previous report"},
        {"map.svg", "the previous picture"},
    };
    testing_support::fill(dir.path(), before);

    // The output is named before the database is read, and a first file is
    // made beside it then, to see that it can be; the second is the output.
    testing_support::InterruptedRun run = dbmaintRun(dir, interruption.args, interruption.input);
    run.signal = interruption.signal;
    run.temporaryPrefix = interruption.target + ".dbmaint-";
    run.creation = 2;
    const auto result = testing_support::runAndInterrupt(run);

    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_TRUE(result.temporary.ends_with(".tmp")) << result.temporary;
    EXPECT_EQ(result.endingSignal, interruption.signal) << result.output;
    EXPECT_TRUE(result.output.ends_with("Interrupted; no file was changed\n")) << result.output;
    EXPECT_TRUE(contentsOf(dir.path()) == before) << "a file was left behind or changed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WhileWriting,
    ::testing::Values(
        Interruption{"Clean", {"in.sds", "r", "out.sds"}, "C\n", SIGINT, "out.sds"},
        Interruption{"CleanOverTheInput", {"in.sds", "r", "in.sds"}, "C\n", SIGTERM, "in.sds"},
        Interruption{"Edit", {"in.sds", "r", "out.sds"}, "E\nQ\n", SIGHUP, "out.sds"},
        Interruption{"Report", {"in.sds", "report.txt"}, "R\n15000\n", SIGINT, "report.txt"},
        Interruption{"Map", {"--map", "in.sds", "map.svg"}, "", SIGTERM, "map.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// At a prompt no file is being written: the run ends at once, and says so.
TEST(AtAPrompt, ARunEndsWithoutWriting) {
    TempDir dir;
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), input);
    testing_support::InterruptedRun run = dbmaintRun(dir, {"in.sds", "r", "out.sds"}, "E\n");
    run.signal = SIGINT;
    run.printed = "so MAKE BACKUPS";
    const auto result = testing_support::runAndInterrupt(run);
    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_EQ(result.endingSignal, SIGINT);
    EXPECT_TRUE(result.output.ends_with("Interrupted; no file was changed\n")) << result.output;
    EXPECT_EQ(contentsOf(dir.path()).size(), 1U);
}

}  // namespace

#endif
